// The islands' panel rules: the completion panel's OK closes it and brings the flight panel
// back however often the runway rebinds the button, and the cargo panel opens only while
// the plane stands on a runway.
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/scene/PanelRules.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class PanelRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    std::string error;
    ASSERT_TRUE(BuildScene("islands", scene, SceneContext{test::AssetDir()}, error)) << error;
    test::RunFrames(scene, 2);
    gm = scene.FindObjectOfType<GameManager>();
    plane = scene.FindObjectOfType<SimpleAirPlaneController>();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(plane, nullptr);
  }
  Scene scene{1};
  GameManager* gm = nullptr;
  SimpleAirPlaneController* plane = nullptr;
};

TEST_F(PanelRules, OkClosesTheCompletionPanelAndShowsTheFlightPanelAfterEveryRebinding) {
  GameObject* panel = scene.Find("Canvas/OrderCompletePanel", true);
  ASSERT_NE(panel, nullptr);
  Button* ok = gm->orderComplete.Get();
  ASSERT_NE(ok, nullptr);
  for (int completion = 1; completion <= 3; ++completion) {
    // What the runway does on each completion: its own claim replaces every listener, the
    // flight panel goes, and the panel opens later.
    int claimed = 0;
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener([&claimed] { ++claimed; });
    gm->UI->SetActive(false);
    panel->SetActive(true);
    ok->Click();
    EXPECT_EQ(claimed, 1) << completion;
    EXPECT_FALSE(panel->activeSelf()) << completion;
    EXPECT_TRUE(gm->UI->activeSelf()) << completion;
    // Closed, it leaves only the runway's claim on the button.
    EXPECT_EQ(ok->onClick.listenerCount(), 1u) << completion;
  }
}

TEST_F(PanelRules, TheCargoPanelOpensOnlyWhileThePlaneStands) {
  CargoPanelControl* cargo = scene.FindObjectOfType<CargoPanelControl>(true);
  ASSERT_NE(cargo, nullptr);
  GameObject* panel = &cargo->gameObject();
  struct Case {
    const char* what;
    AirplaneState state;
    float speed;
    bool opens;
  };
  const Case cases[] = {
      {"flying", AirplaneState::Flying, 15.0f, false},
      {"flying slowly", AirplaneState::Flying, 0.0f, false},
      {"rolling for take-off", AirplaneState::Takeoff, 3.0f, false},
      {"standing before take-off", AirplaneState::Takeoff, 0.0f, true},
      {"landed", AirplaneState::Landing, 2.0f, true},
  };
  for (const Case& c : cases) {
    panel->SetActive(false);
    GameObject* popup = &gm->landingPOpUp->gameObject();
    popup->SetActive(true);
    plane->airplaneState = c.state;
    plane->currentSpeed = c.speed;
    EXPECT_EQ(CargoPanelControl::PlaneStands(*plane), c.opens) << c.what;
    EXPECT_EQ(cargo->Open(), c.opens) << c.what;
    EXPECT_EQ(panel->activeSelf(), c.opens) << c.what;
    // Only an opening panel takes the approach's popup away.
    EXPECT_EQ(popup->activeSelf(), !c.opens) << c.what;
  }
}

TEST_F(PanelRules, ClosingTheCargoPanelDropsTheHighlightAndTake) {
  CargoPanelControl* cargo = scene.FindObjectOfType<CargoPanelControl>(true);
  ASSERT_NE(cargo, nullptr);
  plane->airplaneState = AirplaneState::Landing;
  ASSERT_TRUE(cargo->Open());
  Button* take = gm->TakeBtn.Get();
  take->interactable = true;
  GameObject* frame = gm->alLPurchasedAbleItems[0]->HeighLighter.Get();
  frame->SetActive(true);
  MyPurchaseAbleItem1::LastHeighLighter = Ref<GameObject>(frame);
  cargo->Close();
  EXPECT_FALSE(cargo->gameObject().activeSelf());
  EXPECT_FALSE(take->interactable);
  EXPECT_FALSE(frame->activeSelf());
}

}  // namespace
}  // namespace sky
