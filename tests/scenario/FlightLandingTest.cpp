// Landings at the Hospital runway of the flight-test scene: by hand through the landing area,
// and by the automatic approach with the throttle closed or open.
#include "FlightFixture.h"

#include <algorithm>

#include "engine/spline/SplineWalker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/flight/RunwayUIManager.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/TutorialManager.h"

namespace sky::test {
namespace {

TEST(FlightLanding, HandFlownArrivalEasesStopsAndCompletes) {
  FlightScene f;
  f.Frames(1);
  f.FlyAt(Vec3(0.0f, 15.0f, 1340.0f), 10.0f, 1.0f);
  Runway* rw = f.hospital;

  // The approach guide offered the landing-type choice on the way in.
  bool offered = false;
  const double toRegister = f.Until(
      [&] {
        offered = offered || f.gm->landingPOpUp->gameObject().activeSelf();
        return rw->landingAirplaneController.Get() == f.plane;
      },
      5.0);
  ASSERT_LT(toRegister, 5.0);
  EXPECT_TRUE(offered);
  EXPECT_EQ(f.plane->currentRunway.Get(), rw);
  EXPECT_EQ(f.plane->priviousRunWAY.Get(), rw);
  // Landing by hand answers it: the choice goes.
  f.Frames(1);
  EXPECT_FALSE(f.gm->landingPOpUp->gameObject().activeSelf());

  const double toEased = f.Until([&] { return rw->landingStarted && !rw->isInterpolating; }, 5.0);
  EXPECT_NEAR(toEased, 2.0, 3 * kFrame);
  EXPECT_NEAR(f.plane->transform().position().y, 6.5f, 1e-3f);
  EXPECT_TRUE(rw->throtalDown);
  EXPECT_FLOAT_EQ(rw->targetY, 6.5f);
  // The stop comes at 2 s; the plane then flies on under its own throttle until 4.5 s.
  EXPECT_LT(f.plane->currentSpeed, 0.5f);
  EXPECT_FALSE(f.gm->CutSceneUI->activeSelf());

  const double toLanded = f.Until([&] { return rw->landingCompleted; }, 5.0);
  EXPECT_NEAR(toEased + toLanded, 4.5, 3 * kFrame);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
  EXPECT_TRUE(rw->checkSliderValue);
  EXPECT_FLOAT_EQ(f.plane->ThrottleValue(), 0.0f);
  EXPECT_TRUE(f.plane->enabled());
  // With no order open the order hand-off shows the flight panel again.
  EXPECT_TRUE(f.gm->UI->activeSelf());
  EXPECT_FALSE(f.gm->EditPlanButton->interactable);
  TutorialManager* tm = TutorialManager::Instance();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->instructionText->text, "Click on Order Button to take Orders");

  // Landing coasts to a stop.
  f.Seconds(6.0);
  EXPECT_LT(f.plane->currentSpeed, 0.05f);
  EXPECT_FALSE(f.plane->planeIsDead);

  // The runway's status line tells the player what comes next; the other runway's stays hidden.
  RunwayUIManager* hospitalStatus = nullptr;
  RunwayUIManager* hubStatus = nullptr;
  for (RunwayUIManager* ui : f.scene->FindObjectsOfType<RunwayUIManager>(true)) {
    if (ui->runway.Get() == rw) hospitalStatus = ui;
    if (ui->runway.Get() == f.hub) hubStatus = ui;
  }
  ASSERT_NE(hospitalStatus, nullptr);
  ASSERT_NE(hubStatus, nullptr);
  EXPECT_EQ(hospitalStatus->debugText->text, "Raise the throttle to take off");
  EXPECT_TRUE(hospitalStatus->uiContent->activeInHierarchy());
  EXPECT_FALSE(hubStatus->uiContent->activeInHierarchy());
}

// The stick held back through the whole landing: the plane still ends standing on the runway,
// at its touchdown height, not climbing away from it while it waits to complete.
TEST(FlightLanding, StickHeldBackThroughAHandLandingStillEndsOnTheRunway) {
  FlightScene f;
  f.Frames(1);
  f.FlyAt(Vec3(0.0f, 15.0f, 1340.0f), 10.0f, 1.0f);
  Runway* rw = f.hospital;
  ASSERT_LT(f.Until([&] { return rw->landingAirplaneController.Get() == f.plane; }, 5.0), 5.0);
  f.plane->joystick->SetInput(0.0f, -1.0f);
  ASSERT_LT(f.Until([&] { return rw->landingStarted && !rw->isInterpolating; }, 5.0), 5.0);
  float highest = 0.0f;
  const double toLanded = f.Until(
      [&] {
        highest = std::max(highest, f.plane->transform().position().y);
        return rw->landingCompleted;
      },
      5.0);
  ASSERT_LT(toLanded, 5.0);
  EXPECT_NEAR(highest, rw->targetY, 1e-3f);
  EXPECT_NEAR(f.plane->transform().position().y, rw->targetY, 1e-3f);
  f.Seconds(3.0);
  EXPECT_NEAR(f.plane->transform().position().y, rw->targetY, 0.05f) << "a landed plane stands on its runway";
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
}

TEST(FlightLanding, SecondHandFlownArrivalIsRegisteredButNotStopped) {
  FlightScene f;
  f.Frames(1);
  f.FlyAt(Vec3(0.0f, 15.0f, 1340.0f), 10.0f, 1.0f);
  f.Until([&] { return f.hospital->landingCompleted; }, 10.0);
  ASSERT_TRUE(f.hospital->landingCompleted);
  f.Throttle(1.0f);
  f.Until([&] { return f.hospital->landingAirplaneController.Get() == nullptr; }, 10.0);
  ASSERT_EQ(f.plane->airplaneState, AirplaneState::Flying);

  // Come round again: registered, but the touchdown sequence ran once in this run.
  f.Seconds(1.0);
  f.FlyAt(Vec3(0.0f, 15.0f, 1340.0f), 10.0f, 1.0f);
  f.Until([&] { return f.hospital->landingAirplaneController.Get() == f.plane; }, 5.0);
  ASSERT_EQ(f.hospital->landingAirplaneController.Get(), f.plane);
  f.Seconds(5.0);
  EXPECT_FALSE(f.hospital->landingCompleted);
  EXPECT_FALSE(f.hospital->isInterpolating);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Flying);
}

// Enters the Hospital approach guide from its front and presses Auto.
void StartAutoLanding(FlightScene& f, float throttle) {
  f.Frames(1);
  f.FlyAt(Vec3(0.0f, 60.0f, 1000.0f), 10.0f, throttle);
  f.Until([&] { return f.hospital->d->enter; }, 3.0);
  ASSERT_TRUE(f.hospital->d->enter);
  ASSERT_TRUE(f.gm->landingPOpUp->gameObject().activeSelf());
  f.gm->landingPOpUp->Auto->Click();
}

TEST(FlightLanding, AutomaticLandingFadesFollowsThePathAndParks) {
  FlightScene f;
  StartAutoLanding(f, 0.0f);
  DecreaseThrotal* guide = f.hospital->d.Get();
  EXPECT_TRUE(f.gm->IsAutoLanding);
  EXPECT_FALSE(f.gm->landingPOpUp->gameObject().activeSelf());
  EXPECT_FALSE(f.plane->throttleSlider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(f.scene->time().timeScale, 1.0f);
  ASSERT_TRUE(guide->currentPoint.isFront);

  Image* black = f.gm->blackScreen.Get();
  EXPECT_TRUE(black->gameObject().activeSelf());
  const double toBlack = f.Until([&] { return f.plane->gameObject().GetComponent<SplineWalker>() != nullptr; }, 3.0);
  EXPECT_NEAR(toBlack, 1.0, 2 * kFrame);
  EXPECT_NEAR(black->color.a, 1.0f, 1e-3f);
  SplineWalker* walker = f.plane->gameObject().GetComponent<SplineWalker>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->useRealTime);
  EXPECT_FLOAT_EQ(walker->travelTime, 10.0f);
  EXPECT_TRUE(guide->targetPos->gameObject().activeSelf());
  EXPECT_EQ(guide->propellerTweens.size(), f.plane->propellers.size());

  f.Seconds(2.5);  // 3.5 s after Auto the screen is clear again
  EXPECT_FALSE(black->gameObject().activeSelf());
  EXPECT_FALSE(f.plane->planeIsDead);

  const double toPathEnd = f.Until([&] { return walker->completed(); }, 12.0);
  EXPECT_NEAR(toBlack + 2.5 + toPathEnd, 11.0, 3 * kFrame);
  EXPECT_TRUE(guide->propellerTweens.empty());
  EXPECT_FALSE(guide->targetPos->gameObject().activeSelf());

  const double toParked = f.Until([&] { return f.plane->gameObject().GetComponent<SplineWalker>() == nullptr; }, 3.0);
  EXPECT_NEAR(toParked, 1.0, 3 * kFrame);
  EXPECT_NEAR(Math::Distance(f.plane->transform().position(), f.hospital->landingfinalPos->position()), 0.0f, 1e-3f);
  EXPECT_TRUE(f.gm->IsAutoLanding);

  const double toLanded = f.Until([&] { return !f.gm->IsAutoLanding; }, 3.0);
  EXPECT_NEAR(toParked + toLanded, 1.1, 3 * kFrame);
  EXPECT_TRUE(f.hospital->landingCompleted);
  EXPECT_EQ(f.hospital->landingAirplaneController.Get(), f.plane);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
  EXPECT_TRUE(f.plane->enabled());
  EXPECT_TRUE(f.plane->throttleSlider->gameObject().activeSelf());
  EXPECT_FALSE(f.plane->planeIsDead);
  EXPECT_FALSE(f.gm->skipLanding->gameObject().activeSelf()) << "nothing left to skip";
}

TEST(FlightLanding, AutomaticLandingWithThrottleOpenFreezesGameTimeUntilThePathEnds) {
  FlightScene f;
  StartAutoLanding(f, 1.0f);
  EXPECT_FLOAT_EQ(f.scene->time().timeScale, 0.0f);
  EXPECT_TRUE(f.gm->hand->activeSelf());
  const float gameTime = f.scene->time().time;
  f.Seconds(6.0);
  EXPECT_FLOAT_EQ(f.scene->time().time, gameTime);
  EXPECT_FLOAT_EQ(f.scene->time().timeScale, 0.0f);
  // The real-time walker carries the plane on while the game is frozen.
  f.Until([&] { return f.scene->time().timeScale == 1.0f; }, 8.0);
  EXPECT_FLOAT_EQ(f.scene->time().timeScale, 1.0f);
  f.Until([&] { return f.hospital->landingCompleted && !f.gm->IsAutoLanding; }, 3.0);
  EXPECT_TRUE(f.hospital->landingCompleted);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
  EXPECT_FALSE(f.gm->hand->activeSelf());
}

// The automatic landing takes about 13 s with nothing else to touch (the throttle hidden, the
// fade over the screen): its skip shows from Auto on and has the plane down within 2.5 s,
// whenever it is pressed, with the game's time running or frozen by an open throttle.
TEST(FlightLanding, AutomaticLandingCanBeSkippedAtAnyMomentOfIt) {
  struct Case {
    const char* when;
    float throttle;
    double after;  // seconds from Auto to the skip
  };
  const Case cases[] = {
      {"while the screen goes black", 0.0f, 0.5},
      {"while it holds black", 0.0f, 2.0},
      {"on the path in plain view", 0.0f, 6.0},
      {"on the path with the game frozen", 1.0f, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    FlightScene f;
    StartAutoLanding(f, c.throttle);
    Button* skip = f.gm->skipLanding.Get();
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->gameObject().activeInHierarchy());
    f.Seconds(c.after);
    ASSERT_TRUE(f.gm->IsAutoLanding);
    EXPECT_TRUE(skip->gameObject().activeInHierarchy()) << "the skip stays until the landing is sure";
    skip->Click();
    EXPECT_FALSE(skip->gameObject().activeSelf());
    const double toLanded = f.Until([&] { return f.hospital->landingCompleted && !f.gm->IsAutoLanding; }, 5.0);
    EXPECT_LE(toLanded, 2.5);
    EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
    EXPECT_EQ(f.plane->gameObject().GetComponent<SplineWalker>(), nullptr);
    EXPECT_NEAR(Math::Distance(f.plane->transform().position(), f.hospital->landingfinalPos->position()), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(f.scene->time().timeScale, 1.0f);
    EXPECT_TRUE(f.plane->throttleSlider->gameObject().activeSelf());
    f.Seconds(1.5);  // the parking fade is 2.5 s long
    EXPECT_FALSE(f.gm->blackScreen->gameObject().activeSelf()) << "the screen is clear again";
    EXPECT_FALSE(f.plane->planeIsDead);
  }
}

TEST(FlightLanding, TakeoffHandOffAfterALanding) {
  FlightScene f;
  StartAutoLanding(f, 0.0f);
  f.Until([&] { return f.hospital->landingCompleted && !f.gm->IsAutoLanding; }, 16.0);
  ASSERT_TRUE(f.hospital->landingCompleted);
  f.Seconds(1.0);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);

  f.Throttle(1.0f);
  f.Frames(2);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Takeoff);
  EXPECT_FALSE(f.hospital->checkSliderValue);
  const double roll = f.Until([&] { return f.hospital->landingAirplaneController.Get() == nullptr; }, 10.0);
  EXPECT_LT(roll, 10.0);
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Flying);
  EXPECT_FALSE(f.hospital->landingCompleted);
  EXPECT_GT(Math::Distance(f.plane->transform().position(), f.hospital->transform().position()), 30.0f);
}

}  // namespace
}  // namespace sky::test
