// What a new player met in the first minutes on the islands, played through the driver: the
// landing choice at the wind farm in the tutorial, a choice carried across the sea, a recovery
// that crashed again at once, and a hand landing with the stick held forward.
#include "TutorialFixture.h"

#include <algorithm>

namespace sky::test {
namespace {

constexpr float kWindX = -380.0f, kWindZ = -200.0f;
constexpr float kHospitalX = 180.0f, kHospitalZ = -200.0f;

struct FirstMinutes : TutorialRun {
  // The first run played as tutorial_first_run_test does, up to the take-off from the hospital
  // with the wind farm's order accepted.
  void PlayToTheWindFarmLeg() {
    BuildAndTakeOff();
    OnApproach("to the hospital", kHospitalX, kHospitalZ);
    AutoLand("hospital", "Hospital");
    PressWhenReady("order", "Canvas/Flight/OrderBtn", 15.0);
    AdvanceUntil("radio call", "callUiHandler.gameObject.active", false, 40.0);
    Press("order screen", "Canvas/Flight/OrdersBtn");
    Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
    Slider("take-off again", "SimpleAirPlaneController.throttleSlider", 1.0f);
    AdvanceUntil("take-off again", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  }
  bool PopUpShown(const std::string& checkpoint) {
    return Get(checkpoint, "GameManager.landingPOpUp.gameObject.active") == true;
  }
  // Whether a tap on the popup's button could reach it now.
  bool Pressable(const std::string& button) {
    const Json a = driver->Execute(R"({"cmd":"press","target":"GameManager.landingPOpUp.)" + button + R"("})");
    return a.value("ok", false);
  }
  float Height(const std::string& checkpoint) {
    return Get(checkpoint, "SimpleAirPlaneController.transform.position")[1].get<float>();
  }
};

// The tutorial lands only by its own approach, so its choice offers that one alone; flown past
// unanswered, the choice and its ring go, and the runway waits for the plane to come back.
TEST(FlightFirstMinutes, TheTutorialsWindFarmOffersTheLandingThatWorks) {
  FirstMinutes r;
  r.PlayToTheWindFarmLeg();
  r.OnApproach("to the wind farm", kWindX, kWindZ);
  ASSERT_TRUE(r.AdvanceUntil("choice", "GameManager.landingPOpUp.gameObject.active", true, 5.0));
  EXPECT_EQ(r.MarkedControl("choice"), "Auto");
  EXPECT_FALSE(r.Shown("choice", "GameManager.landingPOpUp.Manual.gameObject"));
  EXPECT_FALSE(r.Pressable("Manual"));

  // Flown on past the island without an answer.
  r.Place("past the island", kWindX - 400.0f, 30.0f, kWindZ, -90.0f);
  r.Advance("past the island", 0.5);
  EXPECT_FALSE(r.PopUpShown("past the island"));
  EXPECT_FALSE(r.MarkerShown("past the island")) << "the ring on Auto is left floating";
  EXPECT_EQ(r.Get("past the island", "Runway[runwayName=Wind_Turbine].gameObject.activeSelf"), true);

  // Round again: offered again, and the automatic landing brings the tutorial on.
  r.OnApproach("to the wind farm again", kWindX, kWindZ);
  r.AutoLand("wind farm", "Wind_Turbine");
  r.Advance("pick-up", 0.5);
  EXPECT_EQ(r.Get("pick-up", "TutorialManager.heighlightSteps"), 1);
  EXPECT_EQ(r.MarkedControl("pick-up"), "CargoBtn");
}

// A choice opened on one approach and left unanswered closes as the plane leaves it; at the
// next island the choice offered there lands there.
TEST(FlightFirstMinutes, TheLandingChoiceBelongsToItsApproach) {
  FirstMinutes r;
  r.LeaveTheFirstRun();
  r.OnApproach("hospital approach", kHospitalX, kHospitalZ);
  ASSERT_TRUE(r.AdvanceUntil("offered", "GameManager.landingPOpUp.gameObject.active", true, 5.0));
  EXPECT_TRUE(r.Shown("offered", "GameManager.landingPOpUp.Manual.gameObject"));

  // Away across the sea: out of the hospital's approach, short of the wind farm's.
  r.Place("across the sea", -60.0f, 40.0f, -200.0f, -90.0f);
  r.Advance("across the sea", 0.5);
  EXPECT_FALSE(r.PopUpShown("across the sea"));
  EXPECT_FALSE(r.Pressable("Auto"));
  r.Advance("across the sea", 2.0);
  EXPECT_FALSE(r.Get("across the sea", "GameManager.IsAutoLanding").get<bool>());

  r.OnApproach("wind farm approach", kWindX, kWindZ);
  ASSERT_TRUE(r.AdvanceUntil("offered there", "GameManager.landingPOpUp.gameObject.active", true, 5.0));
  r.PressField("automatic landing", "GameManager.landingPOpUp.Auto");
  ASSERT_TRUE(r.AdvanceUntil("landed", "Runway[runwayName=Wind_Turbine].landingCompleted", true, 30.0));
  EXPECT_EQ(r.Get("landed", "Runway[runwayName=Hospital].landingCompleted"), false);
}

// The stick held fully forward through a registered hand landing: the plane ends on its
// wheels on the runway, not nose first into it.
TEST(FlightFirstMinutes, AHandLandingEndsOnTheWheelsWhateverTheStickDoes) {
  FirstMinutes r;
  r.LeaveTheFirstRun();
  r.OnApproach("wind farm approach", kWindX, kWindZ);
  r.Throttle("wind farm approach", 1.0f);
  ASSERT_TRUE(r.AdvanceUntil("registered", "Runway[runwayName=Wind_Turbine].landingStarted", true, 12.0));
  r.Stick("stick forward", 0.0f, -1.0f);
  ASSERT_TRUE(r.AdvanceUntil("landed", "Runway[runwayName=Wind_Turbine].landingCompleted", true, 8.0));
  EXPECT_EQ(r.Get("landed", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(r.Get("landed", "SimpleAirPlaneController.airplaneState"), "Landing");
  EXPECT_FALSE(r.Shown("landed", "GameManager.CrashPopUp"));
  EXPECT_NEAR(r.Height("landed"), 6.5f, 0.01f);
  // The status line says what starts the take-off.
  r.Frames("status", 1);
  EXPECT_EQ(r.Get("landed", "RunwayUIManager[runway.runwayName=Wind_Turbine].debugText"),
            "Raise the throttle to take off");
}

// A crash at the wind farm, recovered by a rewarded ad: the plane is back in the
// air and stays there, and the crash popup does not come back.
TEST(FlightFirstMinutes, ARecoveryPaidWithAnAdIsNotWasted) {
  FirstMinutes r;
  r.LeaveTheFirstRun();
  // Into the middle wind turbine beside the runway, with the throttle then closed: the wreck
  // falls onto the hill below and touches it.
  r.Place("at the turbines", kWindX + 12.0f, 20.0f, kWindZ + 44.0f, -90.0f);
  r.Throttle("at the turbines", 1.0f);
  ASSERT_TRUE(r.AdvanceUntil("crashed", "SimpleAirPlaneController.planeIsDead", true, 5.0));
  r.Throttle("wreck", 0.0f);
  const float wreckHeight = r.Height("wreck");
  ASSERT_TRUE(r.AdvanceUntil("crash popup", "GameManager.CrashPopUp.active", true, 2.0));
  r.Advance("the wreck lies there", 2.0);
  ASSERT_LT(r.Height("wreck settled"), wreckHeight - 5.0f) << "the wreck did not fall";
  // The wreck goes on touching things while it lies there (a runway that still eases it, a
  // tween turning it): its sensors say so.
  r.Set("the wreck's contacts", "SimpleAirPlaneCollider.collideSometing", "true");

  r.Do("ads", R"({"cmd":"ads","rewarded":"fill"})");
  r.Press("watch", "Canvas/CrashPopUp/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  r.Do("watched", R"({"cmd":"ad_finish","reward":true})");
  for (int i = 0; i < 4 * 60; ++i) {
    r.Frames("recovered", 1);
    ASSERT_EQ(r.Get("recovered", "SimpleAirPlaneController.planeIsDead"), false)
        << "crashed again after " << i << " frames";
  }
  EXPECT_FALSE(r.Shown("recovered", "GameManager.CrashPopUp"));
  EXPECT_GE(r.Height("recovered"), 20.0f);
}

// A shielded plane with no order (no arrow to dodge toward) dives at the sea: the sea holds it
// at its surface.
TEST(FlightFirstMinutes, TheSeaStaysTheSeaForAShieldedPlane) {
  FirstMinutes r;
  r.LeaveTheFirstRun();
  r.Set("shield", "SimpleAirPlaneController.isHavingShield", "true");
  r.Place("over the sea", -300.0f, 15.0f, -650.0f, -90.0f);
  r.Throttle("over the sea", 1.0f);
  r.Stick("nose down", 0.0f, -1.0f);
  float lowest = 15.0f;
  for (int i = 0; i < 5 * 60; ++i) {
    r.Frames("diving", 1);
    lowest = std::min(lowest, r.Height("diving"));
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_EQ(r.Get("dived", "SimpleAirPlaneController.planeIsDead"), false);
}

}  // namespace
}  // namespace sky::test
