// The pulses a flight gives the player's hand: a heavy one at a crash (none for a shield's
// dodge or a second contact of the same crash), a firmer one when a landing completes, a soft
// one when an order's pay is claimed, and none at all while the settings' vibration switch is
// off.
#include "engine/Scene.h"
#include "game/cargo/OrdersFixture.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace sky {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class FlightHaptics : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    scene.services().Set<KeyValueStore>(store);
    scene.services().Set<Haptics>(device);
    std::string error;
    ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{test::AssetDir()}, error)) << error;
    // The settings' switches, as the game scene has them: the gate in front of the device.
    sound = scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    plane = scene.FindObjectOfType<SimpleAirPlaneController>();
    for (Runway* r : scene.FindObjectsOfType<Runway>())
      if (r->runwayName == RunWayName::Hospital) hospital = r;
    ASSERT_TRUE(plane && hospital);
    test::RunFrames(scene, 1, kStep);
    test::RunFor(scene, 2.2, kStep);  // past the start's grace
    plane->transform().SetPosition(Vec3(800.0f, 50.0f, 700.0f));
    plane->airplaneState = AirplaneState::Flying;
    plane->currentRunway = nullptr;
  }
  void Hit() {
    plane->airPlaneColliders[0]->collideSometing = true;
    test::RunFrames(scene, 1, kStep);
  }

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<NullHaptics> device = std::make_shared<NullHaptics>();
  Scene scene{1};
  SoundManager* sound = nullptr;
  SimpleAirPlaneController* plane = nullptr;
  Runway* hospital = nullptr;
};

TEST_F(FlightHaptics, ACrashGivesOneHeavyPulse) {
  ASSERT_TRUE(sound->isVibrationOn);
  Hit();
  ASSERT_TRUE(plane->planeIsDead);
  Hit();  // the wreck touching again is the same crash
  test::RunFor(scene, 1.0, kStep);
  EXPECT_EQ(device->Pulses(HapticImpact::Heavy), 1);
  EXPECT_EQ(device->Pulses(), 1);
}

TEST_F(FlightHaptics, AShieldsDodgeIsNoCrashAndGivesNoPulse) {
  plane->isHavingShield = true;
  Hit();
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_EQ(device->Pulses(), 0);
}

TEST_F(FlightHaptics, ACompletedLandingGivesOneFirmPulse) {
  hospital->landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
  hospital->OnLand();
  EXPECT_EQ(device->Pulses(HapticImpact::Medium), 1);
  EXPECT_EQ(device->Pulses(), 1);
  // A completion with no plane on the runway landed nothing.
  hospital->landingAirplaneController = nullptr;
  hospital->OnLand();
  EXPECT_EQ(device->Pulses(), 1);
}

TEST_F(FlightHaptics, TheVibrationSwitchOffKeepsEveryPulseFromTheDevice) {
  sound->ToggleVibration();
  ASSERT_FALSE(sound->isVibrationOn);
  Hit();
  ASSERT_TRUE(plane->planeIsDead);
  hospital->landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
  hospital->OnLand();
  EXPECT_EQ(device->Pulses(), 0);
  sound->ToggleVibration();
  hospital->OnLand();
  EXPECT_EQ(device->Pulses(HapticImpact::Medium), 1) << "switched on again: pulses reach the device";
}

TEST(PaymentHaptics, ClaimingThePayGivesOneSoftPulse) {
  test::OrdersScene os(nullptr, test::TwoOrders(), {.ads = true});
  auto* device = os.scene->services().Get<NullHaptics>();
  ASSERT_TRUE(device);
  os.TakeOrder();
  os.Deliver();
  os.Seconds(3.6);
  EXPECT_EQ(device->Pulses(), 0) << "the delivery itself is no payment";
  os.claim->Click();
  os.Seconds(0.5);
  EXPECT_EQ(device->Pulses(HapticImpact::Soft), 1);
  EXPECT_EQ(device->Pulses(), 1);
}

}  // namespace
}  // namespace sky
