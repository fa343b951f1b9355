#include "game/scene/FrontBuilder.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/core/Strings.h"
#include "game/economy/DailyRewardManager.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/LanguageSwitch.h"
#include "game/flow/PlayerSettings.h"
#include "game/flow/ResolutionHandler.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StopGame.h"
#include "game/presentation/AIKayakController.h"
#include "game/presentation/BalloonSpawner.h"
#include "game/presentation/BoatController.h"
#include "game/presentation/InteractableTint.h"
#include "game/presentation/MusicTrack.h"
#include "game/presentation/PopOnEnable.h"
#include "game/presentation/PopupUI.h"
#include "game/presentation/ProgressFileButtons.h"
#include "game/presentation/UIAnimator.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/IslandsBuild.h"
#include "game/scene/LanguageRow.h"
#include "game/scene/ScreenLayout.h"
#include "game/scene/WorldArt.h"

namespace sky {

using namespace SceneUi;

namespace {

constexpr int kFrontCanvasOrder = 50;  // over the islands' canvas

// The button must exist, as it is dereferenced unchecked. Handlers outlive the build function, so
// they capture Refs by value and test them at the click.
template <typename F>
void OnClick(Button* b, F fn) {
  b->onClick.AddListener(std::move(fn));
}

// A full-screen popup: a dimmer that takes the taps behind it, and the panel growing in.
struct Popup {
  GameObject* root = nullptr;
  // Parent of the popup's contents: titles, rows and buttons hang under its transform.
  Image* face = nullptr;
  PopupUI* ui = nullptr;
};

Popup MakePopup(Scene& scene, Transform* parent, const std::string& name, Vec2 size, const FrontLook& look,
                bool freezes, float freezeDelay) {
  Popup p;
  RectTransform* root = Stretch(scene, name, parent);
  root->bleed = true;  // the dimmer covers the whole screen; the panel keeps to the safe area
  root->gameObject().AddComponent<Image>()->color = look.dim;
  p.root = &root->gameObject();
  p.face = Panel(scene, "Panel", &root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, Palette::PanelNavy);
  // Hidden before its behaviours are added: they act on each showing, not on being built.
  p.root->SetActive(false);
  p.ui = p.root->AddComponent<PopupUI>();
  p.ui->popupPanel = Ref<RectTransform>(PanelObject(p.face).GetComponent<RectTransform>());
  p.ui->delay = look.popupDelay;
  if (freezes) p.root->AddComponent<StopGame>()->delay1 = freezeDelay;
  return p;
}

// A round icon button for the side column of the screen.
// A side button of the flight panel, where hud.json places it.
Button* SideButton(Scene& scene, Transform* parent, const std::string& name, const UiPlace& at,
                   const std::string& icon) {
  return IconButton(scene, name, parent, at.anchor, at.pos, at.size, "", icon);
}

}  // namespace

// Stops at the first file that fails, with the loader's message in error. When the rewards file is
// the one that fails, out.data is already filled, so callers must go by the result and not by the
// contents.
bool LoadFront(const SceneContext& context, FrontParts& out, std::string& error) {
  if (!FrontData::Load(FrontData::File(context.assetDir), out.data, error)) return false;
  return DailyRewardData::Load(DailyRewardData::File(context.assetDir), out.rewards, error);
}

void BuildFrontManagers(Scene& scene, FrontParts& front) {
  front.canvas = MakeCanvas(scene, "FrontCanvas", kFrontCanvasOrder);
  front.canvas.scaler->minDpPerUnit = front.data.screen.minDpPerUnit;
  front.canvas.scaler->maxDpPerUnit = front.data.screen.maxDpPerUnit;
  GameObject* managers = SceneUi::Make(scene, "FrontManagers", nullptr);
  managers->SetActive(false);
  auto* fit = managers->AddComponent<ResolutionHandler>();
  fit->IpadValue = front.data.screen.ipadValue;
  fit->canvasScalers.emplace_back(front.canvas.scaler);
  // Effects the scene made without a group are effects: the sound switch mutes them all.
  for (AudioSource* a : scene.FindObjectsOfType<AudioSource>(true))
    if (a->gameObject().CompareTag("Untagged")) a->gameObject().tag = SoundManager::kSoundTag;
  GameObject* music = SceneUi::Make(scene, "Music", &managers->transform());
  music->tag = SoundManager::kMusicTag;
  auto* track = music->AddComponent<AudioSource>();
  track->clip = RegisterMusicTrack(front.data.music.Settings());
  track->loop = true;
  track->volume = front.data.music.volume;
  track->playOnAwake = true;
  front.sound = managers->AddComponent<SoundManager>();
  front.player = managers->AddComponent<PlayerSettings>();
  managers->SetActive(true);
}

// Adds what the scene-only overload cannot know: where the side buttons go and which camera the
// screen fit works with. Without a flight panel the side buttons fall back to the canvas root, so
// the popups can still be opened.
void BuildFrontManagers(IslandsBuild& b, FrontParts& front) {
  BuildFrontManagers(b.scene, front);
  front.sideColumn = b.flightPanel ? b.flightPanel : front.canvas.root;
  if (ResolutionHandler* fit = b.scene.FindObjectOfType<ResolutionHandler>(true); fit && b.mainCamera)
    fit->mainCamera = Ref<Camera>(b.mainCamera->GetComponent<Camera>());
}

namespace {

// The upright shape of a popup's plate and its shadow, the shadow `rim` larger all round.
void PlaceUprightFace(ScreenLayout& upright, const Popup& p, Vec2 face, Vec2 rim) {
  RectTransform* plate = p.face->gameObject().GetComponent<RectTransform>();
  if (auto* shadow = PanelObject(p.face).GetComponent<RectTransform>(); shadow != plate)
    upright.Add(*shadow, UiPlace{shadow->anchorMin, shadow->anchoredPosition, face + rim});
  upright.Add(*plate, UiPlace{Vec2(0.5f), plate->anchoredPosition, face});
}

// A button that shows a popup again, from the side column where hud.json places it.
void OpenFromSide(Scene& scene, FrontParts& front, const std::string& name, const UiPlace& at, const std::string& icon,
                  GameObject* popup) {
  Button* open = SideButton(scene, front.sideColumn, name, at, icon);
  Ref<GameObject> rootRef(popup);
  OnClick(open, [rootRef] {
    if (GameObject* g = rootRef.Get()) g->SetActive(true);
  });
}

// Day `i` of `n`: its accent rim while reached or waiting, its box with the day, picture and
// amount, and the tick over it once collected. An upright phone has the days in two rows, four
// over three.
void AddDailySlot(Scene& scene, Transform* face, ScreenLayout& upright, DailyRewardManager& m, const FrontData& d,
                  const RewardSlotData& slot, int i, int n) {
  const DailyRewardLayoutData& at = d.dailyRewardPanel;
  const float step = at.slotStep;
  const float x0 = -step * static_cast<float>(n - 1) * 0.5f;
  m.rewards.push_back({slot.coins, slot.icon});
  // The slot's picture under the name the data gives it: a chest for a name with "chest".
  RegisterIconAs(slot.icon, slot.icon.find("chest") != std::string::npos ? "chest" : "coin",
                 static_cast<int>(at.picture));
  const Vec2 wide(x0 + step * static_cast<float>(i), at.slotY);
  const int first = at.uprightFirstRow;
  const int row = i < first ? 0 : 1, inRow = row == 0 ? std::min(n, first) : n - first;
  const Vec2 atUpright(step * (static_cast<float>(i - row * first) - static_cast<float>(inRow - 1) * 0.5f),
                       row == 0 ? at.uprightRowsY.x : at.uprightRowsY.y);
  const Vec2 rimmed = at.slot + Vec2(at.markRim);
  const std::string day = std::to_string(i + 1);
  // The mark of a reached or waiting day: an accent rim around the slot.
  Image* mark = Panel(scene, "Available" + day, face, {0.5f, 0.5f}, wide, rimmed, Palette::Accent, false);
  mark->raycastTarget = false;
  mark->gameObject().SetActive(false);
  m.currentAvaliable.emplace_back(&mark->gameObject());
  upright.Add(*mark->gameObject().GetComponent<RectTransform>(), UiPlace{Vec2(0.5f), atUpright, rimmed});
  Image* box = Panel(scene, "Day" + day, face, {0.5f, 0.5f}, wide, at.slot, d.look.slot, false);
  upright.Add(*box->gameObject().GetComponent<RectTransform>(), UiPlace{Vec2(0.5f), atUpright, at.slot});
  box->raycastTarget = false;
  Transform* bt = &box->transform();
  Label(scene, "Day", bt, at.day.anchor, at.day.pos, at.day.size, d.texts.daily.day + " " + day, kSmall);
  Image* icon = Icon(scene, "Icon", bt, {0.5f, 0.5f}, {0.0f, at.pictureY}, at.picture, "coin", Palette::Accent);
  m.rewardIcons.emplace_back(icon);
  m.rewardTexts.emplace_back(
      Label(scene, "Amount", bt, at.amount.anchor, at.amount.pos, at.amount.size, "", kBody, true));
  // The tick of a collected day, over the slot.
  Image* tick = Panel(scene, "Claimed", bt, {0.5f, 0.5f}, {0.0f, 0.0f}, at.slot, d.look.dim, false);
  tick->raycastTarget = false;
  Icon(scene, "Check", &tick->transform(), {0.5f, 0.5f}, {0.0f, at.pictureY}, at.tick, "check", d.look.claimed);
  tick->gameObject().SetActive(false);
  m.claimState.emplace_back(&tick->gameObject());
}

// Under the days: the call to collect, the countdown to the next day and the collect button,
// greyed while there is nothing to collect and breathing while the popup is up.
void AddDailyCollect(Scene& scene, const Popup& p, DailyRewardManager& m, const FrontData& d) {
  const DailyRewardLayoutData& at = d.dailyRewardPanel;
  Transform* face = &p.face->transform();
  Text* tap =
      Label(scene, "TapToCollect", face, {0.5f, 0.0f}, {0.0f, at.tapY}, at.tap, d.texts.daily.tapToCollect, kBody);
  tap->color = Palette::Accent;
  m.TapToCollectText = Ref<GameObject>(&tap->gameObject());
  m.nextRewardTimerText =
      Ref<Text>(Label(scene, "NextRewardTimer", face, {0.5f, 0.0f}, {0.0f, at.timerY}, at.timer, "", kSmall));
  Button* collect = IconButton(scene, "CollectBtn", face, {0.5f, 0.0f}, {0.0f, at.collectY}, at.collectButton,
                               d.texts.daily.collect, "coin", kTitle);
  m.collectButton = Ref<Button>(collect);
  if (Transform* collectFace = collect->transform().Find("Face")) {
    auto* tint = collect->gameObject().AddComponent<InteractableTint>();
    tint->control = Ref<Selectable>(collect);
    tint->picture = Ref<Image>(collectFace->gameObject().GetComponent<Image>());
    tint->normalColor = Palette::Accent;
    tint->disabledColor = d.look.off;
  }
  auto* pulse = p.root->AddComponent<UIAnimator>();
  pulse->targets.emplace_back(collect->gameObject().GetComponent<RectTransform>());
  pulse->loop = true;
  pulse->animationDuration = at.pulseSeconds;
  pulse->scaleMultiplier = at.pulseScale;
  pulse->StartDelay = at.pulseDelay;
}

}  // namespace

void BuildDailyRewardPopup(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  const DailyRewardLayoutData& at = d.dailyRewardPanel;
  Popup p = MakePopup(scene, front.canvas.root, "DailyReward", at.size, d.look, false, 0.0f);
  Transform* face = &p.face->transform();
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, at.titleY}, at.title, d.texts.daily.title, kTitle, true);
  // An upright phone is narrower than the row of days: the panel stands taller.
  auto* upright = p.root->AddComponent<ScreenLayout>();
  PlaceUprightFace(*upright, p, d.menu.uprightDailyReward, Vec2(at.shadowRim));

  GameObject* managerGo = SceneUi::Make(scene, "DailyRewardManager", nullptr);
  managerGo->SetActive(false);
  auto* m = managerGo->AddComponent<DailyRewardManager>();
  m->resetHourUTC = front.rewards.resetHourUTC;
  m->PopUp = Ref<GameObject>(p.root);
  const int n = static_cast<int>(front.rewards.slots.size());
  for (int i = 0; i < n; ++i)
    AddDailySlot(scene, face, *upright, *m, d, front.rewards.slots[static_cast<size_t>(i)], i, n);
  AddDailyCollect(scene, p, *m, d);
  Button* close =
      IconButton(scene, "CloseBtn", face, {1.0f, 1.0f}, Vec2(-at.closeInset), Vec2(at.closeButton), "", "cross");
  m->CloseBtn = Ref<GameObject>(&close->gameObject());
  Ref<PopupUI> popupRef(p.ui);
  OnClick(close, [popupRef] {
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  managerGo->SetActive(true);

  // The chest on the side column opens the popup again, to see the countdown.
  OpenFromSide(scene, front, "DailyRewardBtn", b.hud.flightPanel.dailyRewardBtn, "chest", p.root);
}

namespace {

// A switch: the accent "On" face, with the grey "Off" state drawn over it while off.
struct Switch {
  Button* button = nullptr;
  GameObject* onState = nullptr;
  GameObject* offState = nullptr;
};

Switch MakeSwitch(Scene& scene, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const FrontData& d) {
  Switch s;
  s.button = IconButton(scene, "Switch", parent, anchor, pos, size, d.texts.settings.on, "check", kBody);
  Transform* face = s.button->transform().Find("Face");
  s.onState = face ? &face->gameObject() : &s.button->gameObject();
  const SettingsPanelData& at = d.settingsPanel;
  Image* off = Panel(scene, "OffState", &s.onState->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, d.look.off, false);
  off->raycastTarget = false;
  Icon(scene, "Icon", &off->transform(), {0.5f, 0.5f},
       {-size.x * 0.5f + at.switchIconInset + at.switchIcon * 0.5f, 0.0f}, at.switchIcon, "cross", Palette::Text);
  Label(scene, "Label", &off->transform(), {0.5f, 0.5f}, {at.switchWordX, 0.0f}, {size.x - at.switchWordInset, size.y},
        d.texts.settings.off, kBody, true);
  s.offState = &off->gameObject();
  s.offState->SetActive(false);
  return s;
}

// The centre of cell `i` of a grid of `columns`, its first line at `firstY`, filled line by line.
Vec2 CellAt(int i, int columns, float firstY, Vec2 step) {
  const int column = i % columns, line = i / columns;
  return {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * step.x,
          firstY - static_cast<float>(line) * step.y};
}

// An element placed for a wide screen, with its place on an upright one.
void PlaceBoth(ScreenLayout& upright, RectTransform* rt, Vec2 wide, Vec2 tall) {
  rt->anchoredPosition = wide;
  upright.Add(*rt, UiPlace{rt->anchorMin, tall, rt->sizeDelta});
}
void PlaceBoth(ScreenLayout& upright, Component* c, Vec2 wide, Vec2 tall) {
  PlaceBoth(upright, c->gameObject().GetComponent<RectTransform>(), wide, tall);
}

}  // namespace

namespace {

// A wide screen has the cells in a few long lines, an upright phone in more short ones. The
// plate changes its shape with them, so it is a sliced picture: its corners keep their round,
// that of the cells it holds.
ScreenLayout* ShapeSettingsPlate(const Popup& p, const SettingsPanelData& at) {
  ShapeSprites::RegisterHudOnce();
  const float corner = ShapeSprites::RoundedMultiplier(at.cell.y);
  for (Image* plate : {p.face, PanelObject(p.face).GetComponent<Image>()}) {
    if (!plate) continue;
    plate->sprite = ShapeSprites::kRounded;
    plate->type = ImageType::Sliced;
    plate->pixelsPerUnitMultiplier = corner;
  }
  auto* upright = p.root->AddComponent<ScreenLayout>();
  if (auto* shadow = PanelObject(p.face).GetComponent<RectTransform>();
      shadow != p.face->gameObject().GetComponent<RectTransform>())
    upright->Add(*shadow, UiPlace{shadow->anchorMin, shadow->anchoredPosition,
                                  at.upright.size + (shadow->sizeDelta - at.wide.size)});
  upright->Add(*p.face->gameObject().GetComponent<RectTransform>(), UiPlace{Vec2(0.5f), Vec2(0.0f), at.upright.size});
  return upright;
}

// A cell: the setting's icon and name over its control. A switch shows "Off" over its face
// while off; a choice names its present value on its face.
enum class SettingKind { Switch, Choice };
struct SettingCell {
  const char* name;
  const std::string* text;
  const char* icon;
  SettingKind kind;
  std::function<void()> tap;
  std::function<void(const Switch&)> bind;
  std::string choice = {};  // a choice's value until the setting shows its own
};

// A sound switch: its tap toggles the sound manager's setting, which shows it on the switch.
SettingCell SoundCell(const char* name, const std::string& text, const char* icon, SoundManager* sound,
                      void (SoundManager::*toggle)(), Ref<GameObject> SoundManager::*offState,
                      Ref<GameObject> SoundManager::*onState) {
  Ref<SoundManager> soundRef(sound);
  return {name,
          &text,
          icon,
          SettingKind::Switch,
          [soundRef, toggle] {
            if (SoundManager* s = soundRef.Get()) (s->*toggle)();
          },
          [sound, offState, onState](const Switch& sw) {
            if (!sound) return;
            sound->*offState = Ref<GameObject>(sw.offState);
            sound->*onState = Ref<GameObject>(sw.onState);
          }};
}

std::function<void()> PlayerOp(PlayerSettings* player, void (PlayerSettings::*op)()) {
  return [playerRef = Ref<PlayerSettings>(player), op] {
    if (PlayerSettings* s = playerRef.Get()) (s->*op)();
  };
}

std::vector<SettingCell> SettingCells(const SettingsTexts& t, SoundManager* sound, PlayerSettings* player,
                                      LanguageSwitch* language) {
  std::vector<SettingCell> cells;
  cells.push_back(SoundCell("SoundRow", t.sound, "speaker", sound, &SoundManager::ToggleSound,
                            &SoundManager::soundOffState, &SoundManager::soundOnState));
  cells.push_back(SoundCell("MusicRow", t.music, "note", sound, &SoundManager::ToggleMusic,
                            &SoundManager::musicOffState, &SoundManager::musicOnState));
  cells.push_back(SoundCell("VibrationRow", t.vibration, "vibrate", sound, &SoundManager::ToggleVibration,
                            &SoundManager::vibrationOffState, &SoundManager::vibrationOnState));
  cells.push_back({"TextSizeRow", &t.textSize, "textsize", SettingKind::Choice,
                   PlayerOp(player, &PlayerSettings::CycleTextSize),
                   [player](const Switch& sw) {
                     if (player)
                       player->textSizeLabel = Ref<Text>(sw.button->gameObject().GetComponentInChildren<Text>(true));
                   },
                   "100%"});
  cells.push_back({"LeftHandedRow", &t.leftHanded, "hand", SettingKind::Switch,
                   PlayerOp(player, &PlayerSettings::ToggleLeftHanded), [player](const Switch& sw) {
                     if (player) player->leftHandedOffState = Ref<GameObject>(sw.offState);
                   }});
  cells.push_back({"CalmMotionRow", &t.calmMotion, "calm", SettingKind::Switch,
                   PlayerOp(player, &PlayerSettings::ToggleCalmMotion), [player](const Switch& sw) {
                     if (player) player->calmMotionOffState = Ref<GameObject>(sw.offState);
                   }});
  cells.push_back({"LanguageRow", &t.language, "globe", SettingKind::Choice,
                   [languageRef = Ref<LanguageSwitch>(language)] {
                     if (LanguageSwitch* l = languageRef.Get()) l->Next();
                   },
                   [language](const Switch& sw) {
                     if (language)
                       language->label = Ref<Text>(sw.button->gameObject().GetComponentInChildren<Text>(true));
                   },
                   Strings::Text("language.name")});
  return cells;
}

// Cell `i` of the grid, at its place on either shape of screen.
void AddSettingCell(Scene& scene, Transform* face, ScreenLayout& upright, const FrontData& d, const SettingCell& cell,
                    int i) {
  const SettingsPanelData& at = d.settingsPanel;
  const Vec2 wide = CellAt(i, at.wide.columns, at.wide.firstCellY, at.cellStep);
  const Vec2 tall = CellAt(i, at.upright.columns, at.upright.firstCellY, at.cellStep);
  Image* box = Panel(scene, cell.name, face, {0.5f, 0.5f}, wide, at.cell, d.look.slot, false);
  box->raycastTarget = false;
  PlaceBoth(upright, box, wide, tall);
  Transform* bt = &box->transform();
  Icon(scene, "Icon", bt, at.cellIcon.anchor, at.cellIcon.pos, at.cellIcon.size.x, cell.icon, Palette::Text);
  Text* label = Label(scene, "Label", bt, at.cellLabel.anchor, at.cellLabel.pos, at.cellLabel.size, *cell.text, kBody);
  label->alignment = TextAnchor::MiddleLeft;
  const Vec2 controlAt(0.0f, at.controlY);
  Switch sw;
  if (cell.kind == SettingKind::Switch) {
    sw = MakeSwitch(scene, bt, {0.5f, 0.0f}, controlAt, at.control, d);
  } else {
    sw.button = IconButton(scene, "Choice", bt, {0.5f, 0.0f}, controlAt, at.control, cell.choice, cell.icon, kBody);
    sw.onState = &sw.button->gameObject();
  }
  cell.bind(sw);
  OnClick(sw.button, cell.tap);
}

// One of a pair of buttons side by side, `side` -1 for the left one and +1 for the right.
Button* PairButton(Scene& scene, Transform* face, ScreenLayout& upright, const std::string& name, Vec2 wide, Vec2 tall,
                   Vec2 size, float gap, float side, const std::string& text, const std::string& icon, int fontSize) {
  const Vec2 offset((size.x + gap) * 0.5f * side, 0.0f);
  Button* button = IconButton(scene, name, face, {0.5f, 0.5f}, wide, size, text, icon, fontSize);
  PlaceBoth(upright, button, wide + offset, tall + offset);
  return button;
}

// The progress as a file: saved for keeping, or loaded back (the game starts again on it).
void AddProgressFileButtons(Scene& scene, const Popup& p, ScreenLayout& upright, const FrontData& d) {
  const SettingsPanelData& at = d.settingsPanel;
  Transform* face = &p.face->transform();
  auto* files = p.root->AddComponent<ProgressFileButtons>();
  files->choosingText = d.texts.settings.choosing;
  files->loadingText = d.texts.settings.loading;
  Text* status = Label(scene, "FileStatus", face, {0.5f, 0.5f}, {0.0f, at.wide.statusY}, at.status, "", kSmall);
  PlaceBoth(upright, status, {0.0f, at.wide.statusY}, {0.0f, at.upright.statusY});
  files->statusText = Ref<Text>(status);
  Ref<ProgressFileButtons> filesRef(files);
  Button* toFile = PairButton(scene, face, upright, "SaveFileBtn", at.wide.fileButtons, at.upright.fileButtons,
                              at.fileButton, at.fileButtonGap, -1.0f, d.texts.settings.saveToFile, "check", kBody);
  OnClick(toFile, [filesRef] {
    if (ProgressFileButtons* f = filesRef.Get()) f->SaveToFile();
  });
  Button* fromFile = PairButton(scene, face, upright, "LoadFileBtn", at.wide.fileButtons, at.upright.fileButtons,
                                at.fileButton, at.fileButtonGap, 1.0f, d.texts.settings.loadFromFile, "back", kBody);
  OnClick(fromFile, [filesRef] {
    if (ProgressFileButtons* f = filesRef.Get()) f->LoadFromFile();
  });
}

// Save and Cancel keep or undo the sound switches; the player's own settings are kept already.
void AddSaveAndCancel(Scene& scene, const Popup& p, ScreenLayout& upright, const FrontData& d, SoundManager* sound) {
  const SettingsPanelData& at = d.settingsPanel;
  Transform* face = &p.face->transform();
  Ref<SoundManager> soundRef(sound);
  Ref<PopupUI> popupRef(p.ui);
  Button* save = PairButton(scene, face, upright, "SaveBtn", at.wide.saveButtons, at.upright.saveButtons, at.saveButton,
                            at.saveButtonGap, 1.0f, d.texts.settings.save, "check", kBody);
  OnClick(save, [soundRef, popupRef] {
    if (SoundManager* s = soundRef.Get()) s->SaveSettings();
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  Button* cancel = PairButton(scene, face, upright, "CancelBtn", at.wide.saveButtons, at.upright.saveButtons,
                              at.saveButton, at.saveButtonGap, -1.0f, d.texts.settings.cancel, "cross", kBody);
  OnClick(cancel, [soundRef, popupRef] {
    if (SoundManager* s = soundRef.Get()) s->RevertSettings();
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
}

}  // namespace

void BuildSettingsPanel(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  Popup p =
      MakePopup(scene, front.canvas.root, "Settings", d.settingsPanel.wide.size, d.look, true, d.screen.pauseDelay);
  Transform* face = &p.face->transform();
  ScreenLayout* upright = ShapeSettingsPlate(p, d.settingsPanel);
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, d.settingsPanel.titleY}, d.settingsPanel.title,
        d.texts.settings.title, kTitle, true);
  LanguageSwitch* language = PlaceLanguageSwitch(scene);
  int i = 0;
  for (const SettingCell& cell : SettingCells(d.texts.settings, front.sound, front.player, language))
    AddSettingCell(scene, face, *upright, d, cell, i++);
  if (front.sound) front.sound->RefreshUi();
  if (front.player) front.player->RefreshUi();
  AddProgressFileButtons(scene, p, *upright, d);
  AddSaveAndCancel(scene, p, *upright, d, front.sound);
  OpenFromSide(scene, front, "SettingsBtn", b.hud.flightPanel.settingsBtn, "gear", p.root);
  front.settings = p.root;
}

void BuildPausePanel(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  const PausePanelData& at = d.pausePanel;
  Popup p = MakePopup(scene, front.canvas.root, "Pause", at.size, d.look, true, d.screen.pauseDelay);
  Transform* face = &p.face->transform();
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, at.titleY}, at.title, d.texts.pause.title, kTitle, true);
  Icon(scene, "Icon", face, {0.5f, 1.0f}, {0.0f, at.iconY}, at.icon, "pause", Palette::Accent);
  Ref<PopupUI> popupRef(p.ui);
  Button* resume =
      IconButton(scene, "ResumeBtn", face, {0.5f, 0.0f}, {0.0f, at.resumeY}, at.resume, d.texts.pause.resume, "play");
  OnClick(resume, [popupRef] {
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  Button* toSettings = IconButton(scene, "SettingsBtn", face, {0.5f, 0.0f}, {0.0f, at.settingsY}, at.settings,
                                  d.texts.pause.settings, "gear");
  Ref<GameObject> settingsRef(front.settings);
  Ref<GameObject> pauseRef(p.root);
  OnClick(toSettings, [settingsRef, pauseRef] {
    // The settings panel freezes the game itself: the pause panel closes first.
    if (GameObject* g = pauseRef.Get()) g->SetActive(false);
    if (GameObject* g = settingsRef.Get()) g->SetActive(true);
  });
  Button* open = SideButton(scene, front.sideColumn, "PauseBtn", b.hud.flightPanel.pauseBtn, "pause");
  OnClick(open, [pauseRef] {
    if (GameObject* g = pauseRef.Get()) g->SetActive(true);
  });
}

void BuildAmbientWorld(IslandsBuild& b, FrontParts& front) {
  BuildAmbientWorld(b.scene, front, b.plane ? &b.plane->transform() : nullptr);
}

namespace {

// The ambient world's pieces are plain meshes in the world's material, placed under a parent.
struct AmbientKit {
  Scene& scene;
  MaterialPtr mat;
  const AmbientLook& look;
  GameObject* Mesh(const std::string& name, MeshPtr m, Transform* parent, Vec3 pos) const {
    GameObject* go = WorldArt::MakeMeshObject(scene, name, std::move(m), mat, parent, false);
    go->transform().localPosition = pos;
    return go;
  }
};

// Balloons: one template per colour, each released by its own spawner over the hub.
void AddBalloons(const AmbientKit& kit, Transform* root, const BalloonData& d, Transform* player) {
  GameObject* templates = SceneUi::Make(kit.scene, "BalloonTemplates", root);
  const float n = static_cast<float>(d.colors.size());
  for (const Color& c : d.colors) {
    GameObject* balloon = SceneUi::Make(kit.scene, "Balloon", &templates->transform());
    kit.Mesh("Envelope", MeshLibrary::Sphere(3.0f, 8, 12, c), &balloon->transform(), {0, 4.0f, 0});
    kit.Mesh("Basket", MeshLibrary::Box({1.2f, 1.0f, 1.2f}, kit.look.basket), &balloon->transform(), {0, 0, 0});
    balloon->SetActive(false);
    GameObject* sp = SceneUi::Make(kit.scene, "BalloonSpawner", root);
    sp->transform().SetPosition(d.spawnerPosition);
    auto* spawner = sp->AddComponent<BalloonSpawner>();
    spawner->player = Ref<Transform>(player);
    spawner->balloonPrefab = Ref<GameObject>(balloon);
    spawner->spawnRadius = d.spawnRadius;
    // Together the spawners keep the single spawner's pace.
    spawner->minSpawnDelay *= n;
    spawner->maxSpawnDelay *= n;
  }
}

// The boat: hull, cabin and mast, cruising its circle.
void AddBoat(const AmbientKit& kit, Transform* root, const BoatData& d) {
  GameObject* boat = SceneUi::Make(kit.scene, "Boat", root);
  boat->transform().SetPosition(d.position);
  Transform* t = &boat->transform();
  kit.Mesh("Hull", MeshLibrary::Box({3.2f, 1.2f, 8.0f}, kit.look.hull), t, {0, 0.2f, 0});
  kit.Mesh("Stripe", MeshLibrary::Box({3.3f, 0.3f, 8.1f}, kit.look.stripe), t, {0, 0.5f, 0});
  kit.Mesh("Cabin", MeshLibrary::Box({2.4f, 1.4f, 2.6f}, kit.look.cabin), t, {0, 1.5f, -1.0f});
  kit.Mesh("Mast", MeshLibrary::Cylinder(0.12f, 5.0f, 6, kit.look.mast), t, {0, 3.5f, 1.0f});
  auto* cruise = boat->AddComponent<BoatController>();
  cruise->areaRadius = d.areaRadius;
  cruise->moveSpeed = d.moveSpeed;
}

// Kayak number `id`, paddling its route.
void AddKayak(const AmbientKit& kit, Transform* root, const KayakData& d, const std::string& id) {
  GameObject* route = SceneUi::Make(kit.scene, "KayakRoute" + id, root);
  GameObject* kayak = SceneUi::Make(kit.scene, "Kayak" + id, root);
  kayak->transform().SetPosition(d.start);
  Transform* t = &kayak->transform();
  kit.Mesh("Hull", MeshLibrary::Box({0.7f, 0.35f, 3.6f}, d.color), t, {0, 0.15f, 0});
  kit.Mesh("Paddler", MeshLibrary::Capsule(0.25f, 0.9f, 4, 8, kit.look.paddler), t, {0, 0.7f, 0});
  kit.Mesh("Paddle", MeshLibrary::Box({2.4f, 0.06f, 0.2f}, kit.look.paddle), t, {0, 0.8f, 0.2f});
  auto* paddle = kayak->AddComponent<AIKayakController>();
  paddle->moveSpeed = d.moveSpeed;
  paddle->stopDistance = d.stopDistance;
  int w = 0;
  for (const Vec3& point : d.waypoints) {
    GameObject* mark = SceneUi::Make(kit.scene, "Waypoint" + std::to_string(w++), &route->transform());
    mark->transform().SetPosition(point);
    paddle->waypoints.emplace_back(&mark->transform());
  }
}

// A spinner on its post: a windmill's blades about a level axis, or a beacon's lamp.
void AddSpinner(const AmbientKit& kit, Transform* root, const SpinnerData& s) {
  GameObject* post = SceneUi::Make(kit.scene, s.name, root);
  post->transform().SetPosition(s.position);
  kit.Mesh("Post", MeshLibrary::Cylinder(0.3f, 6.0f, 8, kit.look.post), &post->transform(), {0, -3.0f, 0});
  GameObject* head = SceneUi::Make(kit.scene, "Head", &post->transform());
  Transform* t = &head->transform();
  if (s.axis.z != 0.0f) {
    t->localPosition = {0, 0, 0.6f};
    kit.Mesh("BladeA", MeshLibrary::Box({0.6f, 7.0f, 0.15f}, s.color), t, {0, 0, 0});
    kit.Mesh("BladeB", MeshLibrary::Box({7.0f, 0.6f, 0.15f}, s.color), t, {0, 0, 0});
  } else {
    kit.Mesh("Lamp", MeshLibrary::Box({2.6f, 0.5f, 0.5f}, s.color), t, {0, 0.4f, 0});
    kit.Mesh("Cap", MeshLibrary::Cone(0.6f, 0.8f, 8, kit.look.cap), t, {0, 1.0f, 0});
  }
  auto* spin = head->AddComponent<Rotator_3>();
  spin->RotationSpeed = s.speed;
  spin->direction = s.axis;
}

}  // namespace

void BuildAmbientWorld(Scene& scene, FrontParts& front, Transform* player) {
  const AmbientData& d = front.data.ambient;
  GameObject* ambient = SceneUi::Make(scene, "AmbientWorld", nullptr);
  Transform* root = &ambient->transform();
  const AmbientKit kit{scene, WorldArt::WorldMaterial(), d.look};
  AddBalloons(kit, root, d.balloons, player);
  AddBoat(kit, root, d.boat);
  int k = 0;
  for (const KayakData& placement : d.kayaks) AddKayak(kit, root, placement, std::to_string(++k));
  // Spinners: a beacon on the pier, a windmill on the hub's hill.
  for (const SpinnerData& s : d.spinners) AddSpinner(kit, root, s);
}

}  // namespace sky
