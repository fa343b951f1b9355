#include "game/scene/FrontBuilder.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/DailyRewardManager.h"
#include "game/flight/SimpleAirPlaneController.h"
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

using namespace FrontUi;

namespace {

const Color kDim = Color::Hex(0x0B1222, 0.55f);
const Color kSlot = Color::Hex(0x2C3B5E);
const Color kClaimed = Color::Hex(0x5AA64F);
const Color kOff = Color::Hex(0x59627A);

template <typename F>
void OnClick(Button* b, F fn) {
  b->onClick.AddListener(std::move(fn));
}

// A full-screen popup: a dimmer that takes the taps behind it, and the panel growing in.
struct Popup {
  GameObject* root = nullptr;
  Image* face = nullptr;
  PopupUI* ui = nullptr;
};

Popup MakePopup(Scene& scene, Transform* parent, const std::string& name, Vec2 size, bool freezes, float freezeDelay) {
  Popup p;
  RectTransform* root = Stretch(scene, name, parent);
  root->bleed = true;  // the dimmer covers the whole screen; the panel keeps to the safe area
  root->gameObject().AddComponent<Image>()->color = kDim;
  p.root = &root->gameObject();
  p.face = Panel(scene, "Panel", &root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, Palette::PanelNavy);
  // Hidden before its behaviours are added: they act on each showing, not on being built.
  p.root->SetActive(false);
  p.ui = p.root->AddComponent<PopupUI>();
  p.ui->popupPanel = Ref<RectTransform>(PanelObject(p.face).GetComponent<RectTransform>());
  p.ui->delay = 0.05f;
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

bool LoadFront(const SceneContext& context, FrontParts& out, std::string& error) {
  if (!FrontData::Load(FrontData::File(context.assetDir), out.data, error)) return false;
  return DailyRewardData::Load(DailyRewardData::File(context.assetDir), out.rewards, error);
}

void BuildFrontManagers(Scene& scene, FrontParts& front) {
  front.canvas = MakeCanvas(scene, "FrontCanvas", 50);
  front.canvas.scaler->minDpPerUnit = front.data.screen.minDpPerUnit;
  front.canvas.scaler->maxDpPerUnit = front.data.screen.maxDpPerUnit;
  GameObject* managers = SceneBuild::Make(scene, "FrontManagers", nullptr);
  managers->SetActive(false);
  auto* fit = managers->AddComponent<ResolutionHandler>();
  fit->IpadValue = front.data.screen.ipadValue;
  fit->canvasScalers.emplace_back(front.canvas.scaler);
  // Effects the scene made without a group are effects: the sound switch mutes them all.
  for (AudioSource* a : scene.FindObjectsOfType<AudioSource>(true))
    if (a->gameObject().CompareTag("Untagged")) a->gameObject().tag = SoundManager::kSoundTag;
  GameObject* music = SceneBuild::Make(scene, "Music", &managers->transform());
  music->tag = SoundManager::kMusicTag;
  auto* track = music->AddComponent<AudioSource>();
  track->clip = RegisterMusicTrack(front.data.music.Settings());
  track->loop = true;
  track->volume = front.data.music.volume;
  track->playOnAwake = true;
  front.sound = managers->AddComponent<SoundManager>();
  managers->SetActive(true);
}

void BuildFrontManagers(IslandsBuild& b, FrontParts& front) {
  BuildFrontManagers(b.scene, front);
  front.sideColumn = b.flightPanel ? b.flightPanel : front.canvas.root;
  if (ResolutionHandler* fit = b.scene.FindObjectOfType<ResolutionHandler>(true); fit && b.mainCamera)
    fit->mainCamera = Ref<Camera>(b.mainCamera->GetComponent<Camera>());
}

void BuildDailyRewardPopup(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  Popup p = MakePopup(scene, front.canvas.root, "DailyReward", {1000.0f, 560.0f}, false, 0.0f);
  Transform* face = &p.face->transform();
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, -48.0f}, {540.0f, 60.0f}, d.texts.daily.title, kTitle, true);
  // An upright phone is narrower than the row of days: the panel stands taller and the days
  // go in two rows, four over three.
  auto* upright = p.root->AddComponent<ScreenLayout>();
  const Vec2 uprightFace = d.menu.uprightDailyReward;
  if (auto* shadow = PanelObject(p.face).GetComponent<RectTransform>();
      shadow != p.face->gameObject().GetComponent<RectTransform>())
    upright->Add(*shadow, UiPlace{shadow->anchorMin, shadow->anchoredPosition, uprightFace + Vec2(12.0f)});
  upright->Add(*p.face->gameObject().GetComponent<RectTransform>(),
               UiPlace{Vec2(0.5f), p.face->gameObject().GetComponent<RectTransform>()->anchoredPosition, uprightFace});

  GameObject* managerGo = SceneBuild::Make(scene, "DailyRewardManager", nullptr);
  managerGo->SetActive(false);
  auto* m = managerGo->AddComponent<DailyRewardManager>();
  m->resetHourUTC = front.rewards.resetHourUTC;
  m->PopUp = Ref<GameObject>(p.root);

  const int n = static_cast<int>(front.rewards.slots.size());
  const float slotW = 124.0f, slotH = 178.0f, step = 136.0f;
  const float x0 = -step * static_cast<float>(n - 1) * 0.5f;
  for (int i = 0; i < n; ++i) {
    const auto& slot = front.rewards.slots[static_cast<size_t>(i)];
    m->rewards.push_back({slot.coins, slot.icon});
    // The slot's picture under the name the data gives it: a chest for a name with "chest".
    RegisterIconAs(slot.icon, slot.icon.find("chest") != std::string::npos ? "chest" : "coin", 64);
    const Vec2 at(x0 + step * static_cast<float>(i), 40.0f);
    const int row = i < 4 ? 0 : 1, inRow = row == 0 ? std::min(n, 4) : n - 4;
    const Vec2 atUpright(step * (static_cast<float>(i - row * 4) - static_cast<float>(inRow - 1) * 0.5f),
                         row == 0 ? 170.0f : -50.0f);
    const std::string day = std::to_string(i + 1);
    // The mark of a reached or waiting day: an accent rim around the slot.
    Image* mark =
        Panel(scene, "Available" + day, face, {0.5f, 0.5f}, at, {slotW + 14.0f, slotH + 14.0f}, Palette::Accent, false);
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);
    m->currentAvaliable.emplace_back(&mark->gameObject());
    upright->Add(*mark->gameObject().GetComponent<RectTransform>(),
                 UiPlace{Vec2(0.5f), atUpright, Vec2(slotW + 14.0f, slotH + 14.0f)});
    Image* box = Panel(scene, "Day" + day, face, {0.5f, 0.5f}, at, {slotW, slotH}, kSlot, false);
    upright->Add(*box->gameObject().GetComponent<RectTransform>(), UiPlace{Vec2(0.5f), atUpright, Vec2(slotW, slotH)});
    box->raycastTarget = false;
    Transform* bt = &box->transform();
    Label(scene, "Day", bt, {0.5f, 1.0f}, {0.0f, -24.0f}, {slotW, 30.0f}, d.texts.daily.day + " " + day, kSmall);
    Image* icon = Icon(scene, "Icon", bt, {0.5f, 0.5f}, {0.0f, 6.0f}, 64.0f, "coin", Palette::Accent);
    m->rewardIcons.emplace_back(icon);
    m->rewardTexts.emplace_back(
        Label(scene, "Amount", bt, {0.5f, 0.0f}, {0.0f, 30.0f}, {slotW, 36.0f}, "", kBody, true));
    // The tick of a collected day, over the slot.
    Image* tick =
        Panel(scene, "Claimed", bt, {0.5f, 0.5f}, {0.0f, 0.0f}, {slotW, slotH}, Color::Hex(0x0B1222, 0.55f), false);
    tick->raycastTarget = false;
    Icon(scene, "Check", &tick->transform(), {0.5f, 0.5f}, {0.0f, 6.0f}, 76.0f, "check", kClaimed);
    tick->gameObject().SetActive(false);
    m->claimState.emplace_back(&tick->gameObject());
  }

  Text* tap = Label(scene, "TapToCollect", face, {0.5f, 0.0f}, {0.0f, 172.0f}, {540.0f, 40.0f},
                    d.texts.daily.tapToCollect, kBody);
  tap->color = Palette::Accent;
  m->TapToCollectText = Ref<GameObject>(&tap->gameObject());
  m->nextRewardTimerText =
      Ref<Text>(Label(scene, "NextRewardTimer", face, {0.5f, 0.0f}, {0.0f, 134.0f}, {540.0f, 36.0f}, "", kSmall));
  Button* collect = IconButton(scene, "CollectBtn", face, {0.5f, 0.0f}, {0.0f, 68.0f}, {300.0f, 84.0f},
                               d.texts.daily.collect, "coin", kTitle);
  m->collectButton = Ref<Button>(collect);
  if (Transform* collectFace = collect->transform().Find("Face")) {
    auto* tint = collect->gameObject().AddComponent<InteractableTint>();
    tint->control = Ref<Selectable>(collect);
    tint->picture = Ref<Image>(collectFace->gameObject().GetComponent<Image>());
    tint->normalColor = Palette::Accent;
    tint->disabledColor = kOff;
  }
  // The collect button breathes while the popup is up.
  auto* pulse = p.root->AddComponent<UIAnimator>();
  pulse->targets.emplace_back(collect->gameObject().GetComponent<RectTransform>());
  pulse->loop = true;
  pulse->animationDuration = 1.0f;
  pulse->scaleMultiplier = 1.07f;
  pulse->StartDelay = 0.5f;
  Button* close = IconButton(scene, "CloseBtn", face, {1.0f, 1.0f}, {-46.0f, -46.0f}, {64.0f, 64.0f}, "", "cross");
  m->CloseBtn = Ref<GameObject>(&close->gameObject());
  Ref<PopupUI> popupRef(p.ui);
  OnClick(close, [popupRef] {
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  managerGo->SetActive(true);

  // The chest on the side column opens the popup again, to see the countdown.
  Button* open = SideButton(scene, front.sideColumn, "DailyRewardBtn", b.hud.flightPanel.dailyRewardBtn, "chest");
  Ref<GameObject> rootRef(p.root);
  OnClick(open, [rootRef] {
    if (GameObject* g = rootRef.Get()) g->SetActive(true);
  });
}

namespace {

// A switch: the accent "On" face, with the grey "Off" state drawn over it while off.
struct Switch {
  Button* button = nullptr;
  GameObject* onState = nullptr;
  GameObject* offState = nullptr;
};

Switch MakeSwitch(Scene& scene, Transform* parent, Vec2 pos, const FrontData& d) {
  Switch s;
  const Vec2 size(170.0f, 64.0f);
  s.button = IconButton(scene, "Switch", parent, {1.0f, 0.5f}, pos, size, d.texts.settings.on, "check", kBody);
  Transform* face = s.button->transform().Find("Face");
  s.onState = face ? &face->gameObject() : &s.button->gameObject();
  Image* off = Panel(scene, "OffState", &s.onState->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, kOff, false);
  off->raycastTarget = false;
  Icon(scene, "Icon", &off->transform(), {0.5f, 0.5f}, {-size.x * 0.5f + 18.0f + 18.0f, 0.0f}, 36.0f, "cross",
       Palette::Text);
  Label(scene, "Label", &off->transform(), {0.5f, 0.5f}, {27.0f, 0.0f}, {size.x - 72.0f, size.y}, d.texts.settings.off,
        kBody, true);
  s.offState = &off->gameObject();
  s.offState->SetActive(false);
  return s;
}

}  // namespace

void BuildSettingsPanel(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  const SettingsPanelData& at = d.settingsPanel;
  Popup p = MakePopup(scene, front.canvas.root, "Settings", at.size, true, d.screen.pauseDelay);
  Transform* face = &p.face->transform();
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, -48.0f}, {560.0f, 60.0f}, d.texts.settings.title, kTitle, true);
  SoundManager* sound = front.sound;
  Ref<SoundManager> soundRef(sound);
  struct Row {
    const char* name;
    const std::string* text;
    const char* icon;
    void (SoundManager::*toggle)();
    Ref<GameObject> SoundManager::*offState;
    Ref<GameObject> SoundManager::*onState;
    // A row with its own control in place of the switch (the language chooser).
    void (*control)(Scene&, Transform* row, const FrontData&) = nullptr;
  };
  const Row rows[] = {
      {"SoundRow", &d.texts.settings.sound, "speaker", &SoundManager::ToggleSound, &SoundManager::soundOffState,
       &SoundManager::soundOnState},
      {"MusicRow", &d.texts.settings.music, "note", &SoundManager::ToggleMusic, &SoundManager::musicOffState,
       &SoundManager::musicOnState},
      {"VibrationRow", &d.texts.settings.vibration, "vibrate", &SoundManager::ToggleVibration,
       &SoundManager::vibrationOffState, &SoundManager::vibrationOnState},
      {"LanguageRow", &d.texts.settings.language, "globe", nullptr, nullptr, nullptr, &BuildLanguageChooser}};
  float y = at.firstRowY;
  for (const Row& row : rows) {
    Image* rowPanel = Panel(scene, row.name, face, {0.5f, 0.5f}, {0.0f, y}, {580.0f, 88.0f}, kSlot, false);
    rowPanel->raycastTarget = false;
    Transform* rt = &rowPanel->transform();
    Icon(scene, "Icon", rt, {0.0f, 0.5f}, {48.0f, 0.0f}, 48.0f, row.icon, Palette::Text);
    Text* label = Label(scene, "Label", rt, {0.0f, 0.5f}, {210.0f, 0.0f}, {230.0f, 50.0f}, *row.text, kBody);
    label->alignment = TextAnchor::MiddleLeft;
    if (row.control) {
      row.control(scene, rt, d);
      y -= at.rowStep;
      continue;
    }
    Switch sw = MakeSwitch(scene, rt, {-104.0f, 0.0f}, d);
    if (sound) {
      sound->*row.offState = Ref<GameObject>(sw.offState);
      sound->*row.onState = Ref<GameObject>(sw.onState);
    }
    auto toggle = row.toggle;
    OnClick(sw.button, [soundRef, toggle] {
      if (SoundManager* s = soundRef.Get()) (s->*toggle)();
    });
    y -= at.rowStep;
  }
  if (sound) sound->RefreshUi();
  // The progress as a file: saved for keeping, or loaded back (the game starts again on it).
  auto* files = p.root->AddComponent<ProgressFileButtons>();
  files->choosingText = d.texts.settings.choosing;
  files->loadingText = d.texts.settings.loading;
  Text* status = Label(scene, "FileStatus", face, {0.5f, 0.5f}, {0.0f, at.statusY}, at.status, "", kSmall);
  files->statusText = Ref<Text>(status);
  const float half = (at.fileButton.x + at.fileButtonGap) * 0.5f;
  Ref<ProgressFileButtons> filesRef(files);
  Button* toFile = IconButton(scene, "SaveFileBtn", face, {0.5f, 0.5f}, {-half, at.fileButtonsY}, at.fileButton,
                              d.texts.settings.saveToFile, "check", kBody);
  OnClick(toFile, [filesRef] {
    if (ProgressFileButtons* f = filesRef.Get()) f->SaveToFile();
  });
  Button* fromFile = IconButton(scene, "LoadFileBtn", face, {0.5f, 0.5f}, {half, at.fileButtonsY}, at.fileButton,
                                d.texts.settings.loadFromFile, "back", kBody);
  OnClick(fromFile, [filesRef] {
    if (ProgressFileButtons* f = filesRef.Get()) f->LoadFromFile();
  });
  Ref<PopupUI> popupRef(p.ui);
  Button* save = IconButton(scene, "SaveBtn", face, {0.5f, 0.0f}, {140.0f, 64.0f}, {240.0f, 80.0f},
                            d.texts.settings.save, "check");
  OnClick(save, [soundRef, popupRef] {
    if (SoundManager* s = soundRef.Get()) s->SaveSettings();
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  Button* cancel = IconButton(scene, "CancelBtn", face, {0.5f, 0.0f}, {-140.0f, 64.0f}, {240.0f, 80.0f},
                              d.texts.settings.cancel, "cross");
  OnClick(cancel, [soundRef, popupRef] {
    if (SoundManager* s = soundRef.Get()) s->RevertSettings();
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });

  Button* open = SideButton(scene, front.sideColumn, "SettingsBtn", b.hud.flightPanel.settingsBtn, "gear");
  Ref<GameObject> rootRef(p.root);
  OnClick(open, [rootRef] {
    if (GameObject* g = rootRef.Get()) g->SetActive(true);
  });
  front.settings = p.root;
}

void BuildPausePanel(IslandsBuild& b, FrontParts& front) {
  Scene& scene = b.scene;
  const FrontData& d = front.data;
  Popup p = MakePopup(scene, front.canvas.root, "Pause", {520.0f, 400.0f}, true, d.screen.pauseDelay);
  Transform* face = &p.face->transform();
  Label(scene, "Title", face, {0.5f, 1.0f}, {0.0f, -56.0f}, {460.0f, 60.0f}, d.texts.pause.title, kTitle, true);
  Icon(scene, "Icon", face, {0.5f, 1.0f}, {0.0f, -120.0f}, 56.0f, "pause", Palette::Accent);
  Ref<PopupUI> popupRef(p.ui);
  Button* resume =
      IconButton(scene, "ResumeBtn", face, {0.5f, 0.0f}, {0.0f, 168.0f}, {320.0f, 84.0f}, d.texts.pause.resume, "play");
  OnClick(resume, [popupRef] {
    if (PopupUI* u = popupRef.Get()) u->HidePopup();
  });
  Button* toSettings = IconButton(scene, "SettingsBtn", face, {0.5f, 0.0f}, {0.0f, 66.0f}, {320.0f, 76.0f},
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

void BuildAmbientWorld(Scene& scene, FrontParts& front, Transform* player) {
  const FrontData& d = front.data;
  GameObject* ambient = SceneBuild::Make(scene, "AmbientWorld", nullptr);
  Transform* root = &ambient->transform();
  MaterialPtr mat = WorldArt::WorldMaterial();
  auto mesh = [&](const std::string& name, MeshPtr m, Transform* parent, Vec3 pos) {
    GameObject* go = WorldArt::MakeMeshObject(scene, name, std::move(m), mat, parent, false);
    go->transform().localPosition = pos;
    return go;
  };

  // Balloons: one template per colour, each released by its own spawner over the hub.
  GameObject* templates = SceneBuild::Make(scene, "BalloonTemplates", root);
  const float n = static_cast<float>(d.ambient.balloons.colors.size());
  for (const Color& c : d.ambient.balloons.colors) {
    GameObject* balloon = SceneBuild::Make(scene, "Balloon", &templates->transform());
    mesh("Envelope", MeshLibrary::Sphere(3.0f, 8, 12, c), &balloon->transform(), {0, 4.0f, 0});
    mesh("Basket", MeshLibrary::Box({1.2f, 1.0f, 1.2f}, Color::Hex(0x9C7A55)), &balloon->transform(), {0, 0, 0});
    balloon->SetActive(false);
    GameObject* sp = SceneBuild::Make(scene, "BalloonSpawner", root);
    sp->transform().SetPosition(d.ambient.balloons.spawnerPosition);
    auto* spawner = sp->AddComponent<BalloonSpawner>();
    spawner->player = Ref<Transform>(player);
    spawner->balloonPrefab = Ref<GameObject>(balloon);
    spawner->spawnRadius = d.ambient.balloons.spawnRadius;
    // Together the spawners keep the single spawner's pace.
    spawner->minSpawnDelay *= n;
    spawner->maxSpawnDelay *= n;
  }

  // The boat: hull, cabin and mast, cruising its circle.
  GameObject* boat = SceneBuild::Make(scene, "Boat", root);
  boat->transform().SetPosition(d.ambient.boat.position);
  mesh("Hull", MeshLibrary::Box({3.2f, 1.2f, 8.0f}, Color::Hex(0xF7F7F7)), &boat->transform(), {0, 0.2f, 0});
  mesh("Stripe", MeshLibrary::Box({3.3f, 0.3f, 8.1f}, Color::Hex(0x3F7CC0)), &boat->transform(), {0, 0.5f, 0});
  mesh("Cabin", MeshLibrary::Box({2.4f, 1.4f, 2.6f}, Color::Hex(0xEADBC8)), &boat->transform(), {0, 1.5f, -1.0f});
  mesh("Mast", MeshLibrary::Cylinder(0.12f, 5.0f, 6, Color::Hex(0x9C7A55)), &boat->transform(), {0, 3.5f, 1.0f});
  auto* cruise = boat->AddComponent<BoatController>();
  cruise->areaRadius = d.ambient.boat.areaRadius;
  cruise->moveSpeed = d.ambient.boat.moveSpeed;

  // Kayaks with their routes.
  int k = 0;
  for (const KayakData& placement : d.ambient.kayaks) {
    const std::string id = std::to_string(++k);
    GameObject* route = SceneBuild::Make(scene, "KayakRoute" + id, root);
    GameObject* kayak = SceneBuild::Make(scene, "Kayak" + id, root);
    kayak->transform().SetPosition(placement.start);
    mesh("Hull", MeshLibrary::Box({0.7f, 0.35f, 3.6f}, placement.color), &kayak->transform(), {0, 0.15f, 0});
    mesh("Paddler", MeshLibrary::Capsule(0.25f, 0.9f, 4, 8, Color::Hex(0x3F7CC0)), &kayak->transform(), {0, 0.7f, 0});
    mesh("Paddle", MeshLibrary::Box({2.4f, 0.06f, 0.2f}, Color::Hex(0x4A4E57)), &kayak->transform(), {0, 0.8f, 0.2f});
    auto* paddle = kayak->AddComponent<AIKayakController>();
    paddle->moveSpeed = 4.0f;
    paddle->stopDistance = 2.0f;
    int w = 0;
    for (const Vec3& point : placement.waypoints) {
      GameObject* mark = SceneBuild::Make(scene, "Waypoint" + std::to_string(w++), &route->transform());
      mark->transform().SetPosition(point);
      paddle->waypoints.emplace_back(&mark->transform());
    }
  }

  // Spinners: a beacon on the pier, a windmill on the hub's hill.
  for (const SpinnerData& s : d.ambient.spinners) {
    GameObject* post = SceneBuild::Make(scene, s.name, root);
    post->transform().SetPosition(s.position);
    mesh("Post", MeshLibrary::Cylinder(0.3f, 6.0f, 8, Color::Hex(0xF7F7F7)), &post->transform(), {0, -3.0f, 0});
    GameObject* head = SceneBuild::Make(scene, "Head", &post->transform());
    if (s.axis.z != 0.0f) {
      head->transform().localPosition = {0, 0, 0.6f};
      mesh("BladeA", MeshLibrary::Box({0.6f, 7.0f, 0.15f}, s.color), &head->transform(), {0, 0, 0});
      mesh("BladeB", MeshLibrary::Box({7.0f, 0.6f, 0.15f}, s.color), &head->transform(), {0, 0, 0});
    } else {
      mesh("Lamp", MeshLibrary::Box({2.6f, 0.5f, 0.5f}, s.color), &head->transform(), {0, 0.4f, 0});
      mesh("Cap", MeshLibrary::Cone(0.6f, 0.8f, 8, Color::Hex(0xD9534F)), &head->transform(), {0, 1.0f, 0});
    }
    auto* spin = head->AddComponent<Rotator_3>();
    spin->RotationSpeed = s.speed;
    spin->direction = s.axis;
  }
}

}  // namespace sky
