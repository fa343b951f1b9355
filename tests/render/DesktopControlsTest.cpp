// The desktop keys and pad drive the scene's on-screen controls generically: the first
// active joystick, the plane's throttle slider, and the plane's registered turbo and brake
// operations. No window needed.
#include "app/desktop/DesktopControls.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Stands in for the flight controller: the same type name, field and operations.
class SimpleAirPlaneController final : public Component {
  SKY_COMPONENT(SimpleAirPlaneController)
  Ref<Slider> throttleSlider;
  int turboCalls = 0, brakeCalls = 0;
  void ActiveDeactiveTurbo() { ++turboCalls; }
  void AirBrakes() { ++brakeCalls; }
  static void Reflect(Reflector<SimpleAirPlaneController>& r) {
    r.Field("throttleSlider", &SimpleAirPlaneController::throttleSlider);
    r.Op("ActiveDeactiveTurbo", &SimpleAirPlaneController::ActiveDeactiveTurbo);
    r.Op("AirBrakes", &SimpleAirPlaneController::AirBrakes);
  }
};

struct ControlsFixture : ::testing::Test {
  Scene scene;
  DesktopControls controls;
  GamepadState pad;
  Joystick* stick = nullptr;
  Slider* throttle = nullptr;
  Input* in = nullptr;

  void SetUp() override {
    GameObject* s = scene.CreateGameObject("Joystick");
    s->AddComponent<RectTransform>();
    stick = s->AddComponent<Joystick>();
    GameObject* t = scene.CreateGameObject("ThrottleSlider");
    t->AddComponent<RectTransform>();
    throttle = t->AddComponent<Slider>();
    in = &scene.System<Input>();
  }
  void Frame(float dt = 0.1f) {
    controls.Step(scene, dt, pad);
    in->EndFrame();
  }
};

TEST_F(ControlsFixture, KeysHoldTheStickAndReleaseRecentresItOnce) {
  struct Case {
    std::vector<Key> keys;
    Vec2 expected;
  } cases[] = {{{Key::W}, {0, 1}},
               {{Key::UpArrow}, {0, 1}},
               {{Key::S, Key::D}, {0.7071f, -0.7071f}},
               {{Key::LeftArrow}, {-1, 0}},
               {{Key::A, Key::D}, {0, 0}}};
  for (const Case& c : cases) {
    for (Key k : c.keys) in->SetKey(k, true);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-3f);
    for (Key k : c.keys) in->SetKey(k, false);
    Frame();
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  }
  // With no key held the controls leave the stick alone (a finger or script may hold it).
  stick->SetInput(0.3f, 0.2f);
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-6f);
  // The pad's stick works the same way, with a dead zone.
  pad.connected = true;
  pad.leftStick = {0.05f, 0.05f};
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-6f);
  pad.leftStick = {0.0f, -0.8f};
  Frame();
  EXPECT_NEAR(stick->Vertical(), -0.8f, 1e-6f);
}

TEST_F(ControlsFixture, ThrottleFollowsKeysWheelAndTriggerWithinItsRange) {
  int notified = 0;
  throttle->onValueChanged.AddListener([&](float) { ++notified; });
  in->SetKey(Key::R, true);
  for (int i = 0; i < 5; ++i) Frame(0.1f);  // 0.5 s at 0.6 per second
  EXPECT_NEAR(throttle->value(), 0.3f, 1e-4f);
  EXPECT_GT(notified, 0) << "moved as a drag would: listeners run";
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_FLOAT_EQ(throttle->value(), 1.0f);
  in->SetKey(Key::R, false);
  in->AddScroll({0, -4});
  Frame();
  EXPECT_NEAR(throttle->value(), 0.8f, 1e-4f);
  pad.connected = true;
  pad.rightTrigger = 0.25f;
  Frame();
  EXPECT_NEAR(throttle->value(), 0.25f, 1e-4f);
  // A slider that does not take input is left alone, as a drag would leave it.
  throttle->interactable = false;
  in->SetKey(Key::R, true);
  Frame();
  EXPECT_NEAR(throttle->value(), 0.25f, 1e-4f);
}

// The keys keep to the plane they found while it flies, and follow a change of plane or slider.
TEST_F(ControlsFixture, KeysFollowThePlaneAndItsSliderAcrossChanges) {
  auto slider = [&](const char* name) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Slider>();
  };
  Slider* first = slider("FirstThrottle");
  Slider* second = slider("SecondThrottle");
  auto* plane = scene.CreateGameObject("Plane")->AddComponent<SimpleAirPlaneController>();
  plane->throttleSlider.Reset(first);
  in->SetKey(Key::R, true);
  Frame(0.5f);
  EXPECT_NEAR(first->value(), 0.3f, 1e-4f);
  // The plane is given another slider: the keys move that one from the next frame.
  plane->throttleSlider.Reset(second);
  Frame(0.5f);
  EXPECT_NEAR(second->value(), 0.3f, 1e-4f);
  EXPECT_NEAR(first->value(), 0.3f, 1e-4f);
  // Another plane takes over when the first is switched off, and none leaves the named slider.
  auto* next = scene.CreateGameObject("NextPlane")->AddComponent<SimpleAirPlaneController>();
  next->throttleSlider.Reset(first);
  plane->SetEnabled(false);
  Frame(0.5f);
  EXPECT_NEAR(first->value(), 0.6f, 1e-4f);
  next->gameObject().SetActive(false);
  Frame(0.5f);
  EXPECT_NEAR(throttle->value(), 0.3f, 1e-4f);
  EXPECT_NEAR(first->value(), 0.6f, 1e-4f);
}

TEST_F(ControlsFixture, ThePlanesOwnThrottleWinsAndTurboAndBrakesGoThroughTheRegistry) {
  GameObject* other = scene.CreateGameObject("PlaneThrottle");
  other->AddComponent<RectTransform>();
  Slider* planeThrottle = other->AddComponent<Slider>();
  auto* plane = scene.CreateGameObject("Plane")->AddComponent<SimpleAirPlaneController>();
  plane->throttleSlider.Reset(planeThrottle);
  EXPECT_EQ(DesktopControls::DefaultThrottle(scene), planeThrottle);
  in->SetKey(Key::Space, true);
  Frame();
  in->SetKey(Key::B, true);
  Frame();  // Space still held: no second toggle
  EXPECT_EQ(plane->turboCalls, 1);
  EXPECT_EQ(plane->brakeCalls, 1);
  pad.turboPressed = true;
  Frame();
  EXPECT_EQ(plane->turboCalls, 2);
  EXPECT_FALSE(DesktopControls::CallOnFirst(scene, "SimpleAirPlaneController", "NoSuchOp"));
  plane->SetEnabled(false);
  EXPECT_FALSE(DesktopControls::CallOnFirst(scene, "SimpleAirPlaneController", "AirBrakes"));
  EXPECT_EQ(DesktopControls::DefaultThrottle(scene), throttle) << "back to the slider named ThrottleSlider";
}

}  // namespace
}  // namespace sky
