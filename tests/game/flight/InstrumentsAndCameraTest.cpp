// The cockpit readouts, the flight camera's lens under turbo, the two orbit controls and the
// small popup helpers, each on a bare scene of its own.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flight/CameraFollow.h"
#include "game/flight/CrashShield.h"
#include "game/flight/DigitDisplayers.h"
#include "game/flight/FreeLookMouseControl.h"
#include "game/flight/OrbitIgnoreUIInput.h"
#include "game/flight/PositionReseter.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/SimpleAirplaneCamera.h"
#include "game/flow/PlaneCrashRewardedPopUp.h"
#include "game/scene/RunState.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sky {
namespace {

// Builds small scenes by hand, writes component fields or feeds simulated input, steps the scene
// and reads back what the components left behind. Where a plane is needed it stays inactive and
// serves as a holder of values such as speed, state and turbo, so no flight has to be simulated.
// Some results are expected at once, inside a SetActive call, while others need frames or physics
// steps to pass first. Several tests go through the same action twice, because state left over
// from the first pass is what they guard against.
TEST(DigitReadout, FourCharactersOfTheNumber) {
  struct Case {
    int number;
    const char* shown;  // positions 1..4
  };
  // The number is padded to four digits after any sign and then cut to its first four characters.
  // A minus sign therefore costs the last digit: -42 becomes -0042 and shows -004, while 12345
  // loses its 5.
  const Case cases[] = {
      {310, "0310"}, {372, "0372"}, {7, "0007"}, {12345, "1234"}, {-1, "-000"}, {-42, "-004"}, {0, "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(GetDigitAtPosition(c.number, p), c.shown[p - 1]) << "position " << p;
  }
  // The capture has to exist before the two out-of-range calls, which answer '0' and log the
  // message instead of failing.
  LogCapture log;
  EXPECT_EQ(GetDigitAtPosition(310, 5), '0');
  EXPECT_EQ(GetDigitAtPosition(310, 0), '0');
  EXPECT_TRUE(log.Contains("Position must be between 1 and 4."));
}

TEST(DigitReadout, AltitudeAndSpeedLabelsShowTheirDigitEachPhysicsStep) {
  Scene scene(1);
  GameObject* planeGo = scene.CreateGameObject("Plane");
  // The displayers are never handed this plane. They have to reach it by themselves, even though
  // it is inactive.
  planeGo->SetActive(false);
  SimpleAirPlaneController* plane = planeGo->AddComponent<SimpleAirPlaneController>();
  std::string alt, speed;
  std::vector<Text*> altLabels, speedLabels;
  for (int p = 1; p <= 4; ++p) {
    GameObject* a = scene.CreateGameObject("Alt" + std::to_string(p));
    altLabels.push_back(a->AddComponent<Text>());
    a->AddComponent<AltitudeDisplayer>()->position = p;
    GameObject* s = scene.CreateGameObject("Speed" + std::to_string(p));
    speedLabels.push_back(s->AddComponent<Text>());
    s->AddComponent<SpeedDisplayer>()->position = p;
  }
  // The reading -1 is padded to -0001 and cut to -000, so the labels cannot tell it from -2 or -9.
  planeGo->transform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));  // 5 - 6.2 reads -1
  // The fraction goes before the multiplication, not after: 12.9 x 31 is 399.9 and would show
  // 0399.
  plane->currentSpeed = 12.9f;                               // 12 x 31 = 372
  test::RunFor(scene, 0.1);
  for (Text* t : altLabels) alt += t->text;
  for (Text* t : speedLabels) speed += t->text;
  EXPECT_EQ(alt, "-000");
  EXPECT_EQ(speed, "0372");
}

// Ties a camera component to a plane and a virtual camera, so a test sets the plane's state fields
// and reads the effect from the lens and damping of follow.
class FlightCameraLens : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* planeGo = scene.CreateGameObject("Plane");
    planeGo->SetActive(false);  // only its fields are read
    plane = planeGo->AddComponent<SimpleAirPlaneController>();
    follow = scene.CreateGameObject("Follow")->AddComponent<VirtualCamera>();
    cam = scene.CreateGameObject("Camera")->AddComponent<SimpleAirplaneCamera>();
    cam->airPlaneController = Ref<SimpleAirPlaneController>(plane);
    cam->freeLook = Ref<VirtualCamera>(follow);
    follow->body.zDamping = 1.0f;
  }
  Scene scene{1};
  SimpleAirPlaneController* plane = nullptr;
  VirtualCamera* follow = nullptr;
  SimpleAirplaneCamera* cam = nullptr;
};

TEST_F(FlightCameraLens, TurboNarrowsTheViewOnlyInFlight) {
  struct Case {
    const char* what;
    AirplaneState state;
    bool dead;
    float fovAfter3s;
    float damping;
  };
  // Turbo is held in all four cases, so the state and the crash flag alone decide the outcome. The
  // last row keeps the state at Flying to show that a crash overrides it.
  const Case cases[] = {
      {"flying", AirplaneState::Flying, false, 40.0f, 3.0f},
      {"standing on a runway", AirplaneState::Takeoff, false, 60.0f, 1.0f},
      {"landing", AirplaneState::Landing, false, 60.0f, 1.0f},
      {"crashed", AirplaneState::Flying, true, 60.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flying case ends near 40 and 3, so both values go back to their start before the next
    // case.
    follow->lens.fieldOfView = 60.0f;
    follow->body.zDamping = 1.0f;
    plane->airplaneState = c.state;
    plane->planeIsDead = c.dead;
    plane->inputTurbo = true;
    test::RunFor(scene, 3.0);
    // Closing 2 x dt of the gap per frame leaves about e^-6 of it after 3 s: 20 degrees shrink to
    // roughly 0.05, inside the 0.1 tolerance.
    EXPECT_NEAR(follow->lens.fieldOfView, c.fovAfter3s, 0.1f);
    EXPECT_NEAR(follow->body.zDamping, c.damping, 0.01f);
  }
  // Turbo off: back to 60 and the tighter follow.
  plane->airplaneState = AirplaneState::Flying;
  // The last case of the table left the plane crashed, which would hide the effect of switching
  // turbo off.
  plane->planeIsDead = false;
  plane->inputTurbo = false;
  follow->lens.fieldOfView = 40.0f;
  follow->body.zDamping = 3.0f;
  // The lens closes in by 2 x dt of the gap each frame: most of the way within a second.
  test::RunFor(scene, 1.0);
  // After 1 s about 0.13 of the 20 degree gap remains, which puts the lens near 57.3.
  EXPECT_GT(follow->lens.fieldOfView, 57.0f);
  test::RunFor(scene, 2.0);
  EXPECT_NEAR(follow->lens.fieldOfView, 60.0f, 0.1f);
  EXPECT_NEAR(follow->body.zDamping, 1.0f, 0.01f);
}

// Both controls sit on the same object as the orbit camera and act on its axes, so a test can
// drive either one through the scene's Input.
class Orbits : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = scene.CreateGameObject("EditOrbit");
    orbit = go->AddComponent<FreeLookCamera>();
    touch = go->AddComponent<OrbitIgnoreUIInput>();
    mouse = go->AddComponent<FreeLookMouseControl>();
    // One frame passes before any input, so the components are already running when a test begins
    // its first touch or press.
    test::RunFrames(scene, 1);
  }
  // The input frame is closed after the scene has run. The other way round, the components would
  // miss what the test has just fed in.
  void Frame() {
    test::RunFrames(scene, 1);
    scene.System<Input>().EndFrame();
  }
  Scene scene{1};
  FreeLookCamera* orbit = nullptr;
  OrbitIgnoreUIInput* touch = nullptr;
  FreeLookMouseControl* mouse = nullptr;
};

TEST_F(Orbits, OneMovingFingerTurnsTheViewTwoDoNot) {
  Input& in = scene.System<Input>();
  in.BeginTouch(1, Vec2(100.0f, 100.0f));
  Frame();
  // Taken after the frame of the touch-down, so the difference below holds the finger's movement
  // alone.
  const float x0 = orbit->xAxis.value, y0 = orbit->yAxis.value;
  in.MoveTouch(1, Vec2(150.0f, 110.0f));
  Frame();
  EXPECT_NEAR(orbit->xAxis.value - x0, 50.0f * 0.2f, 1e-4f);
  // The vertical drag asks for a change of 2, more than the whole band, so from any start within
  // the band the expected value is the lower limit, 0.05.
  EXPECT_NEAR(orbit->yAxis.value, Math::Clamp(y0 - 10.0f * 0.2f, 0.05f, 0.95f), 1e-4f);
  in.BeginTouch(2, Vec2(400.0f, 400.0f));
  Frame();
  const float x1 = orbit->xAxis.value;
  // Both fingers move 100 to the right. One finger alone would have turned the view by 20.
  in.MoveTouch(1, Vec2(250.0f, 110.0f));
  in.MoveTouch(2, Vec2(500.0f, 400.0f));
  Frame();
  EXPECT_FLOAT_EQ(orbit->xAxis.value, x1) << "two fingers do not orbit";
}

TEST_F(Orbits, TheWheelZoomsBetweenTheRadiusLimitsAndTheHeightStaysInItsBand) {
  Input& in = scene.System<Input>();
  // Twenty notches are enough to run into the limit: scrolling down widens the radius to 15,
  // scrolling up narrows it to 2.
  for (int i = 0; i < 20; ++i) {
    in.AddScroll(Vec2(0.0f, -1.0f));
    Frame();
  }
  for (const Orbit& o : orbit->orbits) EXPECT_FLOAT_EQ(o.radius, 15.0f);
  for (int i = 0; i < 20; ++i) {
    in.AddScroll(Vec2(0.0f, 1.0f));
    Frame();
  }
  for (const Orbit& o : orbit->orbits) EXPECT_FLOAT_EQ(o.radius, 2.0f);
  // Written straight to the axis with no finger down, so the band must be enforced in a frame
  // without a drag too.
  orbit->yAxis.value = 3.0f;
  Frame();
  EXPECT_FLOAT_EQ(orbit->yAxis.value, 0.95f);
}

// The control works by setting and clearing the axis name on the camera. The name must be empty
// before the press and again after the release.
TEST_F(Orbits, TheMouseButtonSwitchesTheAxisInputOnOnlyWhileDragging) {
  Input& in = scene.System<Input>();
  EXPECT_TRUE(orbit->xAxis.inputAxisName.empty());
  in.SetMouseButton(0, true);
  Frame();
  EXPECT_TRUE(mouse->isDragging);
  EXPECT_EQ(orbit->xAxis.inputAxisName, "Mouse X");
  in.SetMouseButton(0, false);
  Frame();
  EXPECT_FALSE(mouse->isDragging);
  EXPECT_TRUE(orbit->xAxis.inputAxisName.empty());
}

TEST(FollowHelpers, FollowLookHeightAndAHiddenStick) {
  Scene scene(1);
  GameObject* parent = scene.CreateGameObject("Plane");
  GameObject* camGo = scene.CreateGameObject("Cam", &parent->transform());
  VirtualCamera* vcam = camGo->AddComponent<VirtualCamera>();
  // SetFollow takes the parent transform for both targets, so the camera has to be a child of the
  // plane.
  camGo->AddComponent<SetFollowLook>()->SetFollow();
  EXPECT_EQ(vcam->follow.Get(), &parent->transform());
  EXPECT_EQ(vcam->lookAt.Get(), &parent->transform());

  GameObject* rig = scene.CreateGameObject("Rig");
  rig->transform().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
  rig->AddComponent<ForceFollow>()->target = Ref<Transform>(&parent->transform());
  parent->transform().SetPosition(Vec3(100.0f, 42.0f, 100.0f));
  test::RunFrames(scene, 1);
  // The height alone is copied: y goes to 42 while x and z keep 3 and 4, although the target moved
  // to 100 on both.
  EXPECT_EQ(rig->transform().position(), Vec3(3.0f, 42.0f, 4.0f));

  GameObject* stickGo = scene.CreateGameObject("Stick");
  Joystick* stick = stickGo->AddComponent<Joystick>();
  stickGo->AddComponent<JoystickInputReset>()->joystick = Ref<Joystick>(stick);
  stick->SetInput(0.8f, -0.6f);
  // No frame runs before the check, so the stick must be cleared during the deactivation itself.
  stickGo->SetActive(false);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

TEST(PopUpHelpers, TheCrashPopUpsCloseButtonWaitsThreeSecondsEachOpening) {
  Scene scene(1);
  GameObject* popup = scene.CreateGameObject("CrashPopUp");
  GameObject* cross = scene.CreateGameObject("Cross", &popup->transform());
  // Closed before the component is added, so that the first SetActive(true) below counts as a real
  // opening.
  popup->SetActive(false);
  popup->AddComponent<PlaneCrashRewardedPopUp>()->crossBtn = Ref<GameObject>(cross);
  // The second round proves that the button, visible at the end of the first, is hidden again and
  // waits its full time.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    popup->SetActive(true);
    test::RunFor(scene, 2.9);
    EXPECT_FALSE(cross->activeSelf());
    test::RunFor(scene, 0.2);
    EXPECT_TRUE(cross->activeSelf());
    popup->SetActive(false);
    test::RunFor(scene, 1.0);
  }
  // Closed early, an old delay does not show the button early the next time.
  popup->SetActive(true);
  test::RunFor(scene, 2.0);
  popup->SetActive(false);
  popup->SetActive(true);
  // This is 3.5 s after the first opening but 1.5 s into the second. A surviving old delay would
  // have shown the button 1 s after reopening.
  test::RunFor(scene, 1.5);
  EXPECT_FALSE(cross->activeSelf());
}

TEST(PopUpHelpers, PositionReseterPutsEveryOpeningOnTheFirstRecordedPlace) {
  ResetRunState();
  Scene scene(1);
  GameObject* a = scene.CreateGameObject("A");
  RectTransform* ra = a->AddComponent<RectTransform>();
  ra->anchoredPosition = Vec2(300.0f, 50.0f);
  GameObject* holder = scene.CreateGameObject("Holder");
  // The holder's activation triggers the placement, so it stays inactive until popup is assigned.
  holder->SetActive(false);
  holder->AddComponent<PositionReseter>()->popup = Ref<RectTransform>(ra);
  holder->SetActive(true);
  EXPECT_EQ(ra->anchoredPosition, Vec2(180.0f, 50.0f));
  // Moves the popup away between openings. The second one must still give y = 50, which can come
  // from the recorded place but not from the current 0.
  ra->anchoredPosition = Vec2(0.0f, 0.0f);
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(ra->anchoredPosition, Vec2(180.0f, 50.0f));
  ResetRunState();
}

TEST(Shield, ActivateIsOfferedOnlyWithAStoredShield) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    Scene scene(1);
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("CrashShield", stored);
    // The store is registered before the shield component exists, so the count is there whenever
    // the component looks it up.
    scene.services().Set<KeyValueStore>(store);
    GameObject* planeGo = scene.CreateGameObject("Plane");
    planeGo->SetActive(false);
    SimpleAirPlaneController* plane = planeGo->AddComponent<SimpleAirPlaneController>();
    GameObject* popup = scene.CreateGameObject("ShieldPopUp");
    popup->SetActive(false);
    CrashShield* shield = scene.CreateGameObject("Shield")->AddComponent<CrashShield>();
    shield->PopUp = Ref<GameObject>(popup);
    shield->activate = Ref<Button>(scene.CreateGameObject("Activate")->AddComponent<Button>());
    // The popup opens with or without a stored shield. The count decides just whether the button
    // can be pressed.
    shield->Open();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(shield->activate->interactable, stored > 0);
    // Called directly rather than through the button, so it also runs in the round with 0 stored
    // and gives the same result.
    shield->Activate();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(plane->isHavingShield);
    EXPECT_EQ(store->GetInt("CrashShield"), stored) << "activating does not spend the count";
  }
}

}  // namespace
}  // namespace sky
