// The islands scene as built: the default scene of the game, its four airports where the
// world's layout puts them (all taking off towards -x), the plane on the hub runway, the
// cargo loop's managers wired with the authored orders, the cash counter, and a panel layout
// whose buttons a finger can reach on desktop and phone screens.
#include "IslandsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/spline/BezierSpline.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "game/cargo/OrderBook.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/AnimationPoint.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/IslandsScene.h"

#include <optional>

namespace sky::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(IslandsScene, IsTheGamesDefaultScene) {
  ASSERT_FALSE(SceneCatalog().empty());
  EXPECT_EQ(SceneCatalog().front().name, "islands");
}

struct Site {
  RunWayName name;
  Vec3 centre;
  std::vector<ItemName> store;
};

TEST(IslandsScene, AirportsSitWhereTheLayoutPutsThemAndTakeOffTowardsMinusX) {
  IslandsScene f;
  ASSERT_TRUE(f.built);
  const std::vector<Site> sites = {
      {RunWayName::Island_Hub, {-105.8f, 5.0f, -480.0f}, {ItemName::Tools, ItemName::Food}},
      {RunWayName::Hospital, {180.0f, 5.0f, -200.0f}, {ItemName::Medicine}},
      {RunWayName::Wind_Turbine, {-380.0f, 5.0f, -200.0f}, {ItemName::Batteries, ItemName::Tools}},
      {RunWayName::Foggy_Island, {-100.0f, 5.0f, 100.0f}, {ItemName::Lumber, ItemName::Food}},
  };
  ASSERT_EQ(f.runways.size(), sites.size());
  ASSERT_EQ(f.gm->AllRunways.size(), sites.size());
  std::vector<Bounds> guides;
  for (const Site& s : sites) {
    const std::string name = ToString(s.name);
    Runway* r = f.runways[s.name];
    ASSERT_NE(r, nullptr) << name;
    ExpectNear(r->transform().position(), s.centre, 1e-3f, name + " centre");
    ExpectNear(r->transform().forward(), Vec3(-1.0f, 0.0f, 0.0f), 1e-4f, name + " heading");
    EXPECT_EQ(r->mystoreItems, s.store) << name;
    EXPECT_EQ(r->airportRequestHandler.Get(), f.handler) << name;
    // The body is 160 long along x, 20 wide, its top at the runway's height.
    const Bounds body = r->gameObject().GetComponent<Collider>()->bounds();
    EXPECT_NEAR(body.size.x, 160.0f, 1e-2f) << name;
    EXPECT_NEAR(body.size.z, 20.0f, 1e-2f) << name;
    EXPECT_NEAR(body.max().y, s.centre.y, 1e-3f) << name;
    // The art's runway strip lies on the body.
    bool artFound = false;
    for (Transform* t : f.scene->Find("World")->transform().children())
      if (t->gameObject().name == "Runway" && Math::Distance(t->position(), s.centre) < 1e-3f) artFound = true;
    EXPECT_TRUE(artFound) << name;

    // The landing area hangs over the approach end (planes land flying -x, so from +x).
    LandingArea* area = nullptr;
    for (LandingArea* a : f.scene->FindObjectsOfType<LandingArea>())
      if (a->runway.Get() == r) area = a;
    ASSERT_NE(area, nullptr) << name;
    const Bounds over = area->gameObject().GetComponent<Collider>()->bounds();
    EXPECT_TRUE(over.Contains(s.centre + Vec3(80.0f, 5.0f, 0.0f))) << name << ": approach end";
    EXPECT_FALSE(over.Contains(s.centre + Vec3(-80.0f, 5.0f, 0.0f))) << name << ": far end";
    // Two seconds at cruising speed (10 to 20 units a second) fit in it.
    EXPECT_GE(over.size.x, 40.0f) << name;

    // The approach guide holds the runway (a plane standing there is inside), reaches out in
    // front of the approach end and has its two authored paths ending on the parking spot.
    DecreaseThrotal* guide = r->d.Get();
    ASSERT_NE(guide, nullptr) << name;
    const Bounds g = guide->gameObject().GetComponent<Collider>()->bounds();
    EXPECT_TRUE(g.Contains(s.centre + Vec3(0.0f, 2.0f, 0.0f))) << name;
    EXPECT_GT(g.max().x, s.centre.x + 200.0f) << name;
    guides.push_back(g);
    ASSERT_EQ(guide->animationPoints.size(), 2u) << name;
    EXPECT_NE(guide->animationPoints[0].isFront, guide->animationPoints[1].isFront) << name;
    for (const custScenePoint& p : guide->animationPoints) {
      ASSERT_TRUE(p.animationPoint) << name;
      BezierSpline* path = p.animationPoint->targetPos->gameObject().GetComponent<BezierSpline>();
      ASSERT_NE(path, nullptr) << name;
      ExpectNear(path->Evaluate(1.0f), r->landingfinalPos->position(), 1e-2f, name + " path end");
      if (p.isFront) {
        EXPECT_GT(path->Evaluate(0.0f).x, s.centre.x + 100.0f) << name << ": the front path starts out in front";
      }
    }
  }
  // No guide reaches another airport's runway or guide: each offers only its own landing.
  for (size_t i = 0; i < guides.size(); ++i)
    for (size_t j = 0; j < guides.size(); ++j) {
      if (i == j) continue;
      EXPECT_FALSE(guides[i].Contains(sites[j].centre)) << ToString(sites[i].name) << " / " << ToString(sites[j].name);
      const bool apart = guides[i].max().x < guides[j].min().x || guides[j].max().x < guides[i].min().x ||
                         guides[i].max().z < guides[j].min().z || guides[j].max().z < guides[i].min().z;
      EXPECT_TRUE(apart) << ToString(sites[i].name) << " / " << ToString(sites[j].name);
    }
}

TEST(IslandsScene, PlaneStandsOnTheHubRunwayAndTheCargoLoopIsWired) {
  IslandsScene f;
  ASSERT_TRUE(f.built);
  // A run past the tutorial opens in the hangar: the plane stands on the runway once it is
  // launched from there.
  f.LeaveTheHangar();
  Runway* hub = f.runways[RunWayName::Island_Hub];
  ASSERT_NE(f.plane, nullptr);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Takeoff);
  EXPECT_EQ(f.plane->currentRunway.Get(), hub);
  EXPECT_EQ(f.gm->PlaneController.Get(), f.plane);
  ExpectNear(f.plane->transform().position(), hub->transform().position() + Vec3(0.0f, 1.2f, 0.0f), 1e-4f, "plane");
  ExpectNear(f.plane->transform().forward(), Vec3(-1.0f, 0.0f, 0.0f), 1e-4f, "plane heading");
  EXPECT_FALSE(f.plane->planeIsDead);
  EXPECT_FALSE(TutorialManager::Instance()->isTutorial);

  // The authored orders were loaded from the game's file at start.
  OrderBook book;
  std::string error;
  ASSERT_TRUE(OrderBook::Load(AssetDir() / "data" / "orders.json", book, error)) << error;
  ASSERT_NE(f.handler, nullptr);
  EXPECT_EQ(f.handler->predefinedOrders.size(), book.predefinedOrders.size());
  EXPECT_EQ(f.handler->ThankYoudialogues.size(), book.ThankYoudialogues.size());
  EXPECT_EQ(f.handler->airportID, "Island_Hub");
  EXPECT_EQ(f.handler->currentOrderIndex, 0);
  EXPECT_TRUE(f.handler->callUi);
  // The hub's runway bound the Order button at its start; one pick-up button per kind, one
  // arrow per airport.
  EXPECT_EQ(f.gm->OrderBtn->onClick.listenerCount(), 1u);
  EXPECT_EQ(f.gm->alLPurchasedAbleItems.size(), 5u);
  ASSERT_TRUE(f.gm->TakeBtn);
  EXPECT_FALSE(f.gm->TakeBtn->interactable);
  EXPECT_EQ(f.gm->arrows.size(), 4u);

  // Open water all round: nothing the plane stands on or flies through at start is solid.
  f.Seconds(1.0);
  EXPECT_FALSE(f.plane->planeIsDead);
}

TEST(IslandsScene, AStoredOrderPositionIsWhereTheOrdersGoOn) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  StoredKeys::LastInstructionRun("Island_Hub").Set(*store, 3);
  IslandsScene f(store);
  ASSERT_TRUE(f.built);
  f.LeaveTheHangar();
  EXPECT_EQ(f.handler->currentOrderIndex, 3);
  f.gm->OrderBtn->Click();
  ASSERT_TRUE(f.handler->requestGenerated);
  EXPECT_EQ(f.handler->requests->analyticsEventName, f.handler->predefinedOrders[3].analyticsEventName);
}

struct CashCase {
  const char* what;
  std::optional<int> tutorialCompleted;
  std::optional<float> storedCash;
  const char* shown;
};

TEST(IslandsScene, CashCounterShowsTheBalance) {
  const CashCase cases[] = {
      {"first start: the tutorial's cash", std::nullopt, std::nullopt, "500"},
      {"tutorial not done: 500 again", 0, 1234.0f, "500"},
      {"tutorial done: the stored balance", 1, 1234.0f, "1234"},
      {"tutorial done, nothing stored: the default", 1, std::nullopt, "100"},
  };
  for (const CashCase& c : cases) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    if (c.tutorialCompleted) StoredKeys::TutorialCompleted.Set(*store, *c.tutorialCompleted == 1);
    if (c.storedCash) StoredKeys::PlayerCash.Set(*store, *c.storedCash);
    IslandsScene f(store, /*pastTutorial=*/c.tutorialCompleted.has_value());
    ASSERT_TRUE(f.built);
    f.Seconds(2.5);  // the counter counts for 1 s after a delay of 1 s
    CurrencyManager* cash = CurrencyManager::Instance();
    ASSERT_NE(cash, nullptr) << c.what;
    ASSERT_TRUE(cash->cashText) << c.what;
    EXPECT_EQ(cash->cashText->text, c.shown) << c.what;
    EXPECT_TRUE(cash->_cashAnimation) << c.what;
  }
}

// Every button of a panel must be on the screen and not covered by anything at its centre.
void ExpectTappable(Scene& scene, const std::string& panelPath, Vec2 screen) {
  GameObject* panel = scene.Find(panelPath, true);
  ASSERT_NE(panel, nullptr) << panelPath;
  for (Button* b : panel->GetComponentsInChildren<Button>(false)) {
    const std::string what = panelPath + "/" + b->gameObject().name + " at " + std::to_string(int(screen.x)) + "x" +
                             std::to_string(int(screen.y));
    const Rect r = b->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 0.0f) << what;
    EXPECT_GE(r.y, 0.0f) << what;
    EXPECT_LE(r.x + r.width, screen.x + 0.5f) << what;
    EXPECT_LE(r.y + r.height, screen.y + 0.5f) << what;
    // Finger-sized: at least about 7 mm on a phone of 400 dpi.
    EXPECT_GE(std::min(r.width, r.height), 0.06f * screen.y) << what;
    const UiHit hit = UiHitTest(scene, r.center());
    EXPECT_EQ(hit.control, b) << what << " is covered by " << (hit ? hit.gameObject->name : std::string("nothing"));
  }
}

TEST(IslandsScene, ButtonsCanBeReachedOnDesktopAndPhoneScreens) {
  IslandsScene f;
  ASSERT_TRUE(f.built);
  // The flight panel's buttons, as a player meets them: past the day's reward and the hangar.
  f.LeaveTheHangar();
  Scene& s = *f.scene;
  // Show everything that can be on screen together while standing: the radio call, the hold
  // list, the new-order mark, the instruction bar and every pick-up button.
  f.gm->OrderBtn->Click();
  s.Find("Canvas/Instruction", true)->SetActive(true);
  for (auto& b : f.gm->alLPurchasedAbleItems) b->gameObject().SetActive(true);
  const std::vector<Vec2> screens = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1334, 750}, {2048, 1536}};
  for (Vec2 screen : screens) {
    s.System<Screen>().SetSize(screen.x, screen.y);
    s.Find("Canvas/CargoPanel", true)->SetActive(false);
    ExpectTappable(s, "Canvas/Flight", screen);
    // One popup at a time over the flight panel.
    for (const char* popup :
         {"Canvas/CargoPanel", "Canvas/LandingPopUp", "Canvas/OrderCompletePanel", "Canvas/OutOfCash"}) {
      GameObject* p = s.Find(popup, true);
      p->SetActive(true);
      ExpectTappable(s, popup, screen);
      p->SetActive(false);
    }
  }
}

}  // namespace
}  // namespace sky::test
