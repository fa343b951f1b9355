// The flight model in the open air of the flight-test scene: sinking, stick dead zone, attitude
// limits and levelling, turbo heat, fuel, speed multiplier and air brakes.
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The plane in the open air far from both airports, level, heading +z.
class FlightModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    std::string error;
    ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{test::AssetDir()}, error)) << error;
    plane = scene.FindObjectOfType<SimpleAirPlaneController>();
    gm = scene.FindObjectOfType<GameManager>();
    test::RunFrames(scene, 1, kDt);
    Place(Vec3(800.0f, 50.0f, 700.0f));
  }
  void Place(const Vec3& p) {
    plane->transform().SetPosition(p);
    plane->transform().SetEulerAngles(Vec3(0.0f));
    plane->airplaneState = AirplaneState::Flying;
    plane->currentRunway = nullptr;
    plane->currentSpeed = 0.0f;
  }
  void Throttle(float v) { plane->throttleSlider->SetValue(v); }
  void Stick(float x, float y) { plane->joystick->SetInput(x, y); }
  Vec3 Euler() const { return plane->transform().localEulerAngles(); }
  static float Signed(float a) { return a > 180.0f ? a - 360.0f : a; }

  Scene scene{1};
  SimpleAirPlaneController* plane = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(FlightModel, DefaultsAfterStart) {
  EXPECT_FLOAT_EQ(plane->maxSpeed, plane->defaultSpeed);
  EXPECT_FLOAT_EQ(plane->speedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(plane->currentFuel, 100.0f);
  ASSERT_TRUE(plane->rb);
  EXPECT_TRUE(plane->rb->isKinematic);
  EXPECT_FALSE(plane->rb->useGravity);
  EXPECT_EQ(plane->rb->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
  // The fuselage box on the root and the wing box: both became trigger sensors.
  EXPECT_EQ(plane->airPlaneColliders.size(), 2u);
}

TEST_F(FlightModel, SinkRateGrowsWithHeightAndFallsWithThrottle) {
  struct Case {
    const char* what;
    float height, throttle, fuel, expectedRate;
  };
  const Case cases[] = {
      {"throttle closed at 50", 50.0f, 0.0f, 100.0f, 2.0f + 0.2f * 50.0f},
      {"slider at 1 but no fuel", 50.0f, 1.0f, 0.0f, 2.0f},
      {"throttle half open, no fuel, at 20", 20.0f, 0.5f, -1.0f, 2.0f + 0.2f * 20.0f * 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(Vec3(800.0f, c.height, 700.0f));
    Throttle(c.throttle);
    plane->currentFuel = c.fuel;
    const float y0 = plane->transform().position().y;
    test::RunFrames(scene, 1, kDt);
    EXPECT_NEAR((y0 - plane->transform().position().y) / kDt, c.expectedRate, 0.05f);
  }
}

TEST_F(FlightModel, OutOfFuelPanelStopsTheSinkAndOpensOnce) {
  Throttle(1.0f);
  plane->currentFuel = 0.0005f;
  test::RunFrames(scene, 1, kDt);
  ASSERT_TRUE(gm->outOfFuel->activeSelf());
  EXPECT_FLOAT_EQ(plane->currentFuel, 0.0f);  // the burn past empty opened the panel; the tank reads empty, never below
  const float y0 = plane->transform().position().y;
  test::RunFrames(scene, 30, kDt);
  EXPECT_FLOAT_EQ(plane->transform().position().y, y0);
  EXPECT_FLOAT_EQ(plane->throttleInput, 0.0f);
}

TEST_F(FlightModel, StickDeadZoneAndFullDeflectionYaw) {
  struct Case {
    float x, y;
    float inputH, inputV;
    bool yawRight, yawLeft;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 0.0f, 0.0f, false, false},  // exactly 0.5: no input
      {-0.5f, -0.5f, 0.0f, 0.0f, false, false},
      {0.99f, 0.0f, 0.99f, 0.0f, false, false},  // rolls only
      {1.0f, 0.0f, 1.0f, 0.0f, true, false},     // rolls and yaws
      {-1.0f, 0.0f, -1.0f, 0.0f, false, true},
      {0.0f, 0.8f, 0.0f, -0.8f, false, false},  // stick up: nose up (negative), times throttle 1
  };
  Throttle(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << "," << c.y);
    Stick(c.x, c.y);
    test::RunFrames(scene, 1, kDt);
    EXPECT_FLOAT_EQ(plane->inputH, c.inputH);
    EXPECT_FLOAT_EQ(plane->inputV, c.inputV);
    EXPECT_EQ(plane->inputYawRight, c.yawRight);
    EXPECT_EQ(plane->inputYawLeft, c.yawLeft);
  }
  // With the throttle closed the stick does not pitch.
  Throttle(0.0f);
  Stick(0.0f, 1.0f);
  test::RunFrames(scene, 1, kDt);
  EXPECT_FLOAT_EQ(plane->inputV, 0.0f);
}

TEST_F(FlightModel, AttitudeIsClampedBeforeTheBankTurnsAndLevelsAtRollRate) {
  Throttle(1.0f);
  plane->currentSpeed = 10.0f;
  // The limits act in the movement step; the yaw and bank turns come after it in the same
  // frame. With the bank effects off the read-out is the clamp itself: never beyond 45.
  plane->sidewaysMovement = 0.0f;
  Stick(0.99f, 1.0f);  // 0.99: rolls and pitches, no yaw
  float maxRoll = 0.0f, maxPitch = 0.0f;
  for (int i = 0; i < 120; ++i) {
    test::RunFrames(scene, 1, kDt);
    maxRoll = std::max(maxRoll, std::fabs(Signed(Euler().z)));
    maxPitch = std::max(maxPitch, std::fabs(Signed(Euler().x)));
  }
  EXPECT_NEAR(maxRoll, 45.0f, 1e-3f);
  EXPECT_NEAR(maxPitch, 45.0f, 1e-3f);

  // With the bank effects on, the frame's read-out is the clamped attitude turned once by the
  // bank: at most one frame of bank turn (11.25 deg/s about y, 9 deg/s nose-up) beyond it.
  plane->sidewaysMovement = 15.0f;
  Stick(1.0f, 1.0f);
  maxRoll = maxPitch = 0.0f;
  for (int i = 0; i < 600; ++i) {
    test::RunFrames(scene, 1, kDt);
    maxRoll = std::max(maxRoll, std::fabs(Signed(Euler().z)));
    maxPitch = std::max(maxPitch, std::fabs(Signed(Euler().x)));
  }
  const float oneFrameOfBank = (11.25f + 9.0f) * kDt;
  EXPECT_GE(maxRoll, 45.0f - 1e-3f);
  EXPECT_LE(maxRoll, 45.0f + oneFrameOfBank);
  EXPECT_LE(maxPitch, 45.0f + oneFrameOfBank);

  Stick(0.0f, 0.0f);
  // From 45 degrees at 200 degrees per second: level within a quarter second.
  test::RunFor(scene, 0.25, kDt);
  EXPECT_NEAR(Signed(Euler().z), 0.0f, 0.5f);
  EXPECT_NEAR(Signed(Euler().x), 0.0f, 0.5f);
}

// A full 45 degree bank turns the plane about its own up axis at 11.25 degrees per second
// (15 x 1.5 x 45/90) and raises the nose at 15 x 0.012 x 45/90 x 100 = 9 degrees per second;
// each frame starts from the clamped attitude (roll 45, pitch levelled to 0, heading kept).
TEST_F(FlightModel, BankTurnRateAtFortyFiveDegrees) {
  struct Case {
    const char* what;
    float stickX, roll, turn;
  };
  const Case cases[] = {{"right bank", 0.99f, 315.0f, 11.25f}, {"left bank", -0.99f, 45.0f, -11.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(Vec3(800.0f, 50.0f, 700.0f));
    Throttle(1.0f);
    plane->currentSpeed = 10.0f;
    plane->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, c.roll));
    Stick(c.stickX, 0.0f);
    test::RunFrames(scene, 2, kDt);  // the normal turn rates are in effect
    float turned = 0.0f;
    for (int i = 0; i < 60; ++i) {
      const float heading = Euler().y;
      test::RunFrames(scene, 1, kDt);
      const Quat clamped = Math::Euler(0.0f, heading, c.roll);
      const Quat bank = Math::AngleAxis(c.turn * kDt, Math::Up) * Math::AngleAxis(-9.0f * kDt, Math::Right);
      // Compared component-wise: an angle read back through acos cannot resolve 0.04 degrees.
      Quat turn = glm::inverse(clamped) * plane->transform().localRotation;
      if (turn.w < 0.0f) turn = -turn;
      ASSERT_NEAR(turn.x, bank.x, 2e-6f) << "frame " << i;
      ASSERT_NEAR(turn.y, bank.y, 2e-6f) << "frame " << i;
      ASSERT_NEAR(turn.z, bank.z, 2e-6f) << "frame " << i;
      turned += c.turn * kDt;
    }
    EXPECT_NEAR(turned, c.turn, 1e-3f);
  }
}

TEST_F(FlightModel, TurboHeatsLocksOutAndCoolsDown) {
  Throttle(1.0f);
  plane->currentSpeed = 10.0f;
  plane->ActiveDeactiveTurbo();
  test::RunFrames(scene, 2, kDt);
  EXPECT_TRUE(plane->UsingTurbo());
  test::RunFor(scene, 9.5, kDt);
  EXPECT_FALSE(plane->turboOverheat);
  test::RunFor(scene, 1.0, kDt);
  EXPECT_TRUE(plane->TurboOverheating());
  EXPECT_LE(plane->TurboHeatValue(), 100.0f);
  EXPECT_GT(plane->TurboHeatValue(), 90.0f);
  EXPECT_FLOAT_EQ(plane->maxSpeed, plane->defaultSpeed * plane->speedMultiplier);
  // Cooling at 5 per second down to 50 ends the lock-out (about 10 s).
  test::RunFor(scene, 9.0, kDt);
  EXPECT_TRUE(plane->turboOverheat);
  test::RunFor(scene, 1.5, kDt);
  EXPECT_FALSE(plane->turboOverheat);
  EXPECT_TRUE(plane->UsingTurbo());
}

TEST_F(FlightModel, FuelBurnsOnlyWithThrottleOpenAndDrivesTheGauge) {
  Throttle(0.25f);
  plane->currentSpeed = 10.0f;
  test::RunFor(scene, 2.0, kDt);
  EXPECT_NEAR(plane->currentFuel, 98.0f, 0.05f);  // the burn does not depend on the throttle
  EXPECT_NEAR(gm->FuelFillBar->fillAmount, plane->currentFuel / 100.0f, 1e-3f);
  EXPECT_NEAR(Signed(gm->pointer->transform().localEulerAngles().z), plane->MapValue(plane->currentFuel), 0.2f);
  EXPECT_FLOAT_EQ(plane->MapValue(100.0f), -145.0f);
  EXPECT_FLOAT_EQ(plane->MapValue(0.0f), 15.0f);
  Throttle(0.0f);
  const float fuel = plane->currentFuel;
  test::RunFor(scene, 1.0, kDt);
  EXPECT_FLOAT_EQ(plane->currentFuel, fuel);
}

// A wreck burns nothing (so the empty tank's panel never opens under the crash popup), and
// neither does a frozen game, in the air or on the take-off roll.
TEST_F(FlightModel, FuelDoesNotBurnWhileCrashedOrFrozen) {
  struct Case {
    const char* what;
    AirplaneState state;
    bool dead;
    float timeScale;
  };
  const Case cases[] = {
      {"crashed in the air", AirplaneState::Flying, true, 1.0f},
      {"crashed on the roll", AirplaneState::Takeoff, true, 1.0f},
      {"frozen in the air", AirplaneState::Flying, false, 0.0f},
      {"frozen on the roll", AirplaneState::Takeoff, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(Vec3(800.0f, 50.0f, 700.0f));
    plane->airplaneState = c.state;
    plane->planeIsDead = c.dead;
    plane->currentFuel = 0.5f;
    gm->outOfFuel->SetActive(false);
    Throttle(1.0f);
    scene.time().timeScale = c.timeScale;
    test::RunFor(scene, 1.0, kDt);
    EXPECT_FLOAT_EQ(plane->currentFuel, 0.5f);
    EXPECT_FALSE(gm->outOfFuel->activeSelf());
  }
  scene.time().timeScale = 1.0f;
  plane->planeIsDead = false;
}

// A plane that the sea does not crash (shielded, with no arrow to dodge toward) is held at its
// surface instead of flying on beneath it.
TEST_F(FlightModel, AShieldedPlaneWithNowhereToDodgeStaysOnTheSea) {
  for (auto& a : gm->arrows) a.arrow->SetActive(false);
  plane->isHavingShield = true;
  Place(Vec3(800.0f, 10.0f, 700.0f));
  Throttle(1.0f);
  plane->currentSpeed = 10.0f;
  Stick(0.0f, -1.0f);  // nose down, into the water
  float lowest = 10.0f;
  for (int i = 0; i < 5 * 60; ++i) {
    test::RunFrames(scene, 1, kDt);
    lowest = std::min(lowest, plane->transform().position().y);
  }
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_TRUE(plane->isHavingShield);
  EXPECT_GE(lowest, plane->seaLevel);
  EXPECT_FLOAT_EQ(plane->seaLevel, 0.0f);
}

TEST_F(FlightModel, SpeedMultiplierIsClamped) {
  const std::pair<float, float> cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}};
  for (auto [in, out] : cases) {
    plane->ChangeSpeedMultiplier(in);
    EXPECT_FLOAT_EQ(plane->speedMultiplier, out);
  }
}

TEST_F(FlightModel, AirBrakesStopThePlaneWithinTwoSeconds) {
  plane->currentSpeed = 10.0f;
  Throttle(0.0f);
  plane->AirBrakes();
  test::RunFor(scene, 1.0, kDt);
  EXPECT_NEAR(plane->currentSpeed, 5.0f, 0.6f);
  test::RunFor(scene, 1.05, kDt);
  EXPECT_FLOAT_EQ(plane->currentSpeed, 0.0f);
}

TEST_F(FlightModel, TakeoffRollShowsTheOutOfFuelPanelWhenTheTankIsBelowZero) {
  plane->airplaneState = AirplaneState::Takeoff;
  Throttle(0.0f);
  plane->currentFuel = -0.5f;
  test::RunFrames(scene, 1, kDt);
  EXPECT_TRUE(gm->outOfFuel->activeSelf());
  EXPECT_FLOAT_EQ(plane->currentFuel, -0.5f);  // nothing burns with the throttle closed

  // With the throttle open the roll burns 0.001 a frame, whatever the frame step.
  gm->outOfFuel->SetActive(false);
  plane->currentFuel = 50.0f;
  Throttle(1.0f);
  test::RunFrames(scene, 10, 1.0f / 30.0f);
  EXPECT_NEAR(plane->currentFuel, 50.0f - 10 * 0.001f, 1e-4f);
  EXPECT_FALSE(gm->outOfFuel->activeSelf());
}

TEST_F(FlightModel, GlideStopsAboveTheWaterButADiveIntoItCrashes) {
  // The sink probe holds a gliding plane 1.2 units above the ground below it.
  Throttle(0.0f);
  Place(Vec3(800.0f, 3.0f, 700.0f));
  test::RunFor(scene, 2.0, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_NEAR(plane->transform().position().y, 1.2f, 0.1f);

  Place(Vec3(800.0f, 10.0f, 700.0f));
  Throttle(1.0f);
  plane->currentSpeed = 10.0f;
  Stick(0.0f, -1.0f);
  test::RunFor(scene, 3.0, kDt);
  EXPECT_TRUE(plane->planeIsDead);
  EXPECT_TRUE(plane->ExplosionEffect->activeSelf());
  for (auto& r : plane->planeRendrer) EXPECT_FALSE(r->enabled());
}

}  // namespace
}  // namespace sky
