// The runway's glide-in: a plane registered with the throttle closed while the tutorial or an
// automatic landing holds the controls is flown to the parking spot by the runway itself. In
// the tutorial the landing then completes; during an automatic landing the approach completes
// it, so the runway only parks the plane.
#include "FlightFixture.h"

#include "engine/ui/Text.h"
#include "game/flow/TutorialManager.h"

namespace sky::test {
namespace {

float Signed(float a) { return a > 180.0f ? a - 360.0f : a; }

struct GlideIn : FlightScene {
  Runway* rw = nullptr;
  TutorialManager* tm = nullptr;

  // The plane in the Hospital landing area, throttle closed, registered by scene wiring.
  void Register() {
    Frames(1);
    rw = hospital;
    tm = TutorialManager::Instance();
    FlyAt(Vec3(0.0f, 15.0f, 1420.0f), 10.0f, 0.0f);
    rw->AddAirplane(plane);
    Frames(1);
  }
  float DistanceToParking() const {
    return Math::Distance(plane->transform().position(), rw->landingfinalPos->position());
  }
};

TEST(FlightGlideIn, InTheTutorialThePlaneIsParkedAndTheLandingCompletes) {
  GlideIn f;
  TutorialManager::Instance()->isTutorial = true;
  f.Register();
  // The glide-in began: the runway holds the plane, not its controller.
  EXPECT_TRUE(f.rw->landingStarted);
  EXPECT_FALSE(f.rw->throtalDown);
  EXPECT_FALSE(f.plane->enabled());
  EXPECT_FALSE(f.plane->throttleSlider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(f.plane->currentSpeed, 0.0f);
  EXPECT_TRUE(f.gm->CutSceneUI->activeSelf());
  EXPECT_EQ(f.rw->propellerTweens.size(), f.plane->propellers.size());
  EXPECT_FLOAT_EQ(f.scene->time().timeScale, 1.0f);

  // 5 s to the parking spot, then 0.5 s of levelling; then the landing completes.
  f.Seconds(5.0 - 2 * kFrame);
  EXPECT_GT(f.DistanceToParking(), 1e-3f);
  EXPECT_FALSE(f.rw->landingCompleted);
  const double toLanded = f.Until([&] { return f.rw->landingCompleted; }, 2.0);
  EXPECT_NEAR(5.0 - 2 * kFrame + toLanded, 5.5, 3 * kFrame);
  EXPECT_LT(f.DistanceToParking(), 1e-3f);
  EXPECT_NEAR(Signed(f.plane->transform().eulerAngles().x), 0.0f, 0.05f);
  EXPECT_NEAR(Signed(f.plane->transform().eulerAngles().z), 0.0f, 0.05f);

  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Landing);
  EXPECT_TRUE(f.plane->enabled());
  EXPECT_TRUE(f.plane->throttleSlider->gameObject().activeSelf());
  EXPECT_FALSE(f.gm->CutSceneUI->activeSelf());
  EXPECT_TRUE(f.rw->checkSliderValue);
  EXPECT_FALSE(f.rw->landingStarted);
  // The tutorial's landing: propellers stopped, throttle locked, the order lesson hinted.
  EXPECT_TRUE(f.rw->propellerTweens.empty());
  EXPECT_FALSE(f.tm->_throtal->interactable);
  EXPECT_EQ(f.tm->instructionText->text, "Click on order button");
  EXPECT_TRUE(f.gm->OrderBtn->gameObject().activeSelf());
}

TEST(FlightGlideIn, DuringAnAutomaticLandingThePlaneIsOnlyParked) {
  GlideIn f;
  f.gm->IsAutoLanding = true;
  f.Register();
  EXPECT_TRUE(f.rw->landingStarted);
  EXPECT_FALSE(f.plane->enabled());

  f.Seconds(6.0);
  EXPECT_LT(f.DistanceToParking(), 1e-3f);
  // The approach will complete the landing itself: the runway leaves the plane parked.
  EXPECT_FALSE(f.rw->landingCompleted);
  EXPECT_FALSE(f.plane->enabled());
  EXPECT_FALSE(f.plane->throttleSlider->gameObject().activeSelf());
  EXPECT_TRUE(f.gm->IsAutoLanding);
  EXPECT_EQ(f.rw->landingAirplaneController.Get(), f.plane);
}

TEST(FlightGlideIn, AThrottleOpenArrivalTouchesDownInstead) {
  GlideIn f;
  TutorialManager::Instance()->isTutorial = true;
  f.Frames(1);
  f.rw = f.hospital;
  f.FlyAt(Vec3(0.0f, 15.0f, 1420.0f), 10.0f, 1.0f);
  f.rw->AddAirplane(f.plane);
  f.Frames(1);
  EXPECT_TRUE(f.rw->throtalDown);
  EXPECT_TRUE(f.rw->isInterpolating);
  EXPECT_TRUE(f.plane->enabled());
  EXPECT_TRUE(f.plane->throttleSlider->gameObject().activeSelf());
}

}  // namespace
}  // namespace sky::test
