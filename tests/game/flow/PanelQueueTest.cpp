// The panel queue: one blocking panel at a time in priority order, the rest waiting their
// turn; mode-bound panels only in their mode; a shown panel drawn and tapped above the others.
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelQueue.h"
#include "game/flow/QueuedPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky {
namespace {

namespace P = PanelPriority;

// Panels under test on a bare canvas. Switching a panel's object on or off is the request, the
// queue settles who gets the screen, and Shown, Waiting and Visible read the outcome. Nothing here
// ticks the scene, so each answer has to be settled inside the SetActive call itself.
struct QueueScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  GameManager* gm = nullptr;
  PanelQueue* queue = nullptr;
  Transform* canvas = nullptr;
  GameObject* editUi = nullptr;
  std::map<std::string, GameObject*> panels;

  QueueScene() {
    GameObject* managers = scene->CreateGameObject("Managers");
    managers->SetActive(false);  // the queue answers its panels without being awake
    gm = managers->AddComponent<GameManager>();
    queue = managers->AddComponent<PanelQueue>();
    queue->gameManager = Ref<GameManager>(gm);
    GameObject* root = scene->CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    canvas = &root->transform();
    editUi = Box("EditPanel", Vec2(600.0f));
    // This box stands for the mode: off means play, on means the hangar. Every test therefore
    // starts in play mode and changes it by switching the box.
    editUi->SetActive(false);
    gm->PlanEditUi = Ref<GameObject>(editUi);
    // The queue must be told to watch the box, since no frame runs in which it could notice the
    // switch by itself.
    queue->WatchModeSwitch(*editUi);
  }
  // A centred box of `size` with a button filling it.
  GameObject* Box(const std::string& name, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = scene->CreateGameObject(name, parent ? parent : canvas);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    return go;
  }
  // The box is switched off before it is registered, so a panel asks for the screen only when a
  // test switches it on. Names have to be unique within a scene, because a repeated one would
  // replace the earlier entry in the map.
  GameObject* Blocking(const std::string& name, int priority, PanelMode mode = PanelMode::Any) {
    GameObject* go = Box(name, Vec2(300.0f));
    go->SetActive(false);
    queue->AddBlocking(*go, priority, mode);
    panels[name] = go;
    return go;
  }
  // Gives an empty string when no panel is up, so a case can expect "" for an empty screen.
  std::string Shown() const {
    QueuedPanel* s = queue->Shown();
    return s ? s->gameObject().name : std::string();
  }
  // Names come in the order the queue holds its panels, not in order of request, and expected
  // lists must follow that. Overlays are left out, as they never block.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> out;
    for (auto& r : queue->panels)
      if (QueuedPanel* p = r.Get(); p && p->blocking && p->Waiting()) out.push_back(p->gameObject().name);
    return out;
  }
  // Only for panels made by Blocking: at() throws on an unknown name, and a plain Box has no
  // QueuedPanel.
  bool Visible(const std::string& name) { return panels.at(name)->GetComponent<QueuedPanel>()->Visible(); }
};

// One request or withdrawal: a panel switched on ("+Name") or off ("-Name").
struct QueueCase {
  const char* what;
  // Applied from left to right; the order decides between panels of equal priority.
  std::vector<std::string> steps;
  std::string shown;
  std::vector<std::string> waiting;
};

TEST(PanelQueue, OnePanelAtATimeInPriorityOrderTheOthersWaitTheirTurn) {
  const QueueCase cases[] = {
      {"a crash comes before the empty tank that was there first",
       {"+OutOfFuel", "+CrashPopUp"},
       "CrashPopUp",
       {"OutOfFuel"}},
      {"an empty tank waits behind the crash", {"+CrashPopUp", "+OutOfFuel"}, "CrashPopUp", {"OutOfFuel"}},
      {"after the crash, the empty tank", {"+CrashPopUp", "+OutOfFuel", "-CrashPopUp"}, "OutOfFuel", {}},
      {"the cash notice over the refuel whose Pay found the cash short",
       {"+OutOfFuel", "+OutOfCash"},
       "OutOfCash",
       {"OutOfFuel"}},
      {"the reward after the panel that earned it", {"+OrderComplete", "+Gift"}, "OrderComplete", {"Gift"}},
      {"the gift once the claim closed", {"+OrderComplete", "+Gift", "-OrderComplete"}, "Gift", {}},
      {"equal priorities in the order asked", {"+Cargo", "+Orders"}, "Cargo", {"Orders"}},
      {"the next of equal priority once the first goes", {"+Cargo", "+Orders", "-Cargo"}, "Orders", {}},
      {"a withdrawn wait is forgotten", {"+CrashPopUp", "+OutOfFuel", "-OutOfFuel", "-CrashPopUp"}, "", {}},
      {"the player's pause over the popup on screen", {"+Cargo", "+Pause"}, "Pause", {"Cargo"}},
      {"the connection gate over everything",
       {"+AdReward", "+CrashPopUp", "+NoInternet"},
       "NoInternet",
       {"AdReward", "CrashPopUp"}},
  };
  for (const QueueCase& c : cases) {
    // A fresh scene for each case, so no request or wait carries over from the one before.
    QueueScene s;
    s.Blocking("NoInternet", P::kNoInternet);
    s.Blocking("Pause", P::kPause);
    s.Blocking("AdReward", P::kAdReward);
    s.Blocking("CrashPopUp", P::kCrash, PanelMode::Play);
    s.Blocking("OutOfCash", P::kOutOfCash);
    s.Blocking("OutOfFuel", P::kOutOfFuel, PanelMode::Play);
    s.Blocking("OrderComplete", P::kOrderComplete, PanelMode::Play);
    s.Blocking("Gift", P::kGift);
    s.Blocking("Cargo", P::kCargo, PanelMode::Play);
    s.Blocking("Orders", P::kOrders, PanelMode::Play);
    // The sign is the first character and the rest is the name: "-CrashPopUp" switches CrashPopUp
    // off.
    for (const std::string& step : c.steps) s.panels.at(step.substr(1))->SetActive(step[0] == '+');
    EXPECT_EQ(s.Shown(), c.shown) << c.what;
    EXPECT_EQ(s.Waiting(), c.waiting) << c.what;
    // Exactly one panel may be visible, and none when the expected name is empty. After "+Cargo",
    // "+Pause" the cargo panel was asked for first, yet it must be hidden while Pause is up.
    for (auto& [name, go] : s.panels) EXPECT_EQ(s.Visible(name), name == c.shown) << c.what << ": " << name;
  }
}

TEST(PanelQueue, APanelOfOneModeWaitsInTheOtherAndComesBackWithIt) {
  QueueScene s;
  s.Blocking("OutOfFuel", P::kOutOfFuel, PanelMode::Play);
  s.Blocking("UnlockByAd", P::kHangarNotice, PanelMode::Edit);
  s.panels["OutOfFuel"]->SetActive(true);
  // Both panels are now requested, but they belong to different modes, so the mode decides here
  // and not their priorities.
  s.panels["UnlockByAd"]->SetActive(true);
  EXPECT_EQ(s.Shown(), "OutOfFuel") << "play mode: the hangar's popup waits";
  s.editUi->SetActive(true);  // into the hangar
  EXPECT_EQ(s.Shown(), "UnlockByAd");
  EXPECT_FALSE(s.Visible("OutOfFuel")) << "the empty tank's panel does not follow into the hangar";
  // The fuel panel's request still stands at this point; only its mode keeps it off the screen.
  s.panels["UnlockByAd"]->SetActive(false);
  EXPECT_EQ(s.Shown(), "") << "nothing of play mode fills the gap";
  // The fuel panel returns without being asked for again, because its request outlived the stay in
  // the hangar.
  s.editUi->SetActive(false);  // back to play
  EXPECT_EQ(s.Shown(), "OutOfFuel");
}

TEST(PanelQueue, TheShownPanelDrawsAndTakesTapsAboveOverlaysAndLaterSiblings) {
  QueueScene s;
  GameObject* crash = s.Blocking("CrashPopUp", P::kCrash);
  GameObject* fuel = s.Blocking("OutOfFuel", P::kOutOfFuel);
  // The radio, and a shade made after the panels, both over the middle of the screen.
  GameObject* radio = s.Box("Radio", Vec2(800.0f));
  s.queue->AddOverlay(*radio, PanelMode::Play);
  GameObject* shade = s.Box("Shade", Vec2(900.0f));
  // The shade takes no taps, so it tests the drawing order alone, while the radio beneath the
  // popup tests the taps.
  shade->GetComponent<Image>()->raycastTarget = false;
  fuel->SetActive(true);
  // The crash popup is requested second and still takes the screen, which leaves the fuel panel
  // waiting for the checks below.
  crash->SetActive(true);
  const std::vector<UiDrawItem> drawn = UiDrawList(*s.scene);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(&drawn.back().graphic->gameObject(), crash) << "the crash popup is drawn last";
  for (const UiDrawItem& d : drawn) EXPECT_NE(&d.graphic->gameObject(), fuel) << "the waiting panel is not drawn";
  // This point lies inside all the boxes, so only their stacking decides which one the tap
  // reaches.
  const Vec2 middle = crash->GetComponent<RectTransform>()->ScreenRect().center();
  EXPECT_EQ(UiHitTest(*s.scene, middle).gameObject, crash);
  // The two refusals differ: a waiting panel counts as not active although it was switched on,
  // while the radio is still active and merely covered.
  EXPECT_EQ(PressButton(*s.scene, *fuel->GetComponent<Button>()), "not active");
  EXPECT_EQ(PressButton(*s.scene, *radio->GetComponent<Button>()), "not interactable") << "covered by the popup";
  // The crash popup was registered for any mode, but the radio for play only, so its refusal
  // changes from covered to not active.
  s.editUi->SetActive(true);
  EXPECT_EQ(PressButton(*s.scene, *radio->GetComponent<Button>()), "not active") << "no radio in the hangar";
}

}  // namespace
}  // namespace sky
