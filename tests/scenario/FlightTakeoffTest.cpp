// The plane's take-off roll from the hub runway in the flight-test scene.
#include "FlightFixture.h"

#include "engine/ui/Text.h"
#include "game/flow/TutorialManager.h"

namespace sky::test {
namespace {

TEST(FlightTakeoff, RollEndsThirtyUnitsFromTheRunway) {
  FlightScene f;
  ASSERT_NE(f.plane, nullptr);
  f.Frames(2);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Takeoff);
  EXPECT_EQ(f.plane->currentRunway.Get(), f.hub);
  EXPECT_EQ(f.plane->priviousRunWAY.Get(), f.hub);

  // Throttle closed: the plane stands.
  f.Seconds(1.0);
  EXPECT_FLOAT_EQ(f.plane->currentSpeed, 0.0f);
  EXPECT_NEAR(Math::Distance(f.plane->transform().position(), f.hub->transform().position()), 1.2f, 1e-4f);

  f.Throttle(1.0f);
  // Accelerates at 2 x accelerating (20 per second) toward turboSpeed x throttle.
  f.Seconds(0.5);
  EXPECT_NEAR(f.plane->currentSpeed, 10.0f, 0.5f);
  const double t = f.Until([&] { return f.plane->airplaneState == AirplaneState::Flying; }, 10.0);
  EXPECT_LT(t, 10.0);
  const float d = Math::Distance(f.plane->transform().position(), f.hub->transform().position());
  EXPECT_GT(d, 30.0f);
  EXPECT_LT(d, 30.0f + 20.0f * FlightScene::kDt + 1e-3f);
  EXPECT_EQ(f.plane->currentRunway.Get(), nullptr);
  EXPECT_FALSE(f.plane->planeIsDead);
  // The roll costs 0.001 fuel per frame with the throttle open, nothing else.
  EXPECT_LT(f.plane->currentFuel, 100.0f);
  EXPECT_GT(f.plane->currentFuel, 99.0f);
}

// The tutorial's first take-off: the review is asked for once, the joystick lesson's hint
// names the next airport and the highlight goes (which ends the lesson).
TEST(FlightTakeoff, TutorialTakeoffAsksForTheReviewOnceAndPointsToHospital) {
  FlightScene f;
  TutorialManager* tm = TutorialManager::Instance();
  ASSERT_NE(tm, nullptr);
  tm->isTutorial = true;
  tm->isjoystickTutorialRuning = true;
  f.Frames(1);
  EXPECT_FALSE(f.plane->oneTime);
  f.Throttle(1.0f);
  f.Until([&] { return f.plane->airplaneState == AirplaneState::Flying; }, 10.0);
  ASSERT_EQ(f.plane->airplaneState, AirplaneState::Flying);
  EXPECT_TRUE(f.plane->oneTime);
  EXPECT_EQ(tm->instructionText->text, "Fly To Hospital");
  EXPECT_TRUE(tm->Instruction->activeSelf());
  EXPECT_FALSE(tm->isjoystickTutorialRuning);
  // No fuel burns in the air during the tutorial.
  const float fuel = f.plane->currentFuel;
  f.Seconds(1.0);
  EXPECT_FLOAT_EQ(f.plane->currentFuel, fuel);
}

}  // namespace
}  // namespace sky::test
