#pragma once
// The desktop's play controls on top of the touch UI: keys and a gamepad drive the scene's
// on-screen joystick and throttle slider, and call the plane's turbo and air brakes. Reads
// only the scene's Input (so the automation `key` command drives it too) and a gamepad
// snapshot; knows the game only through the field registry.
//
//   stick        arrows or W A S D, gamepad left stick
//   throttle     R up / F down (held), mouse wheel, gamepad right trigger
//   turbo        Space, gamepad A (toggles, as the on-screen turbo button does)
//   air brakes   B, gamepad B
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Joystick.h"

#include <functional>

namespace sky {

class Scene;
class Slider;
class Joystick;

struct GamepadState {
  bool connected = false;
  Vec2 leftStick{0.0f};       // -1..1, y up
  float rightTrigger = 0.0f;  // 0..1
  bool turboPressed = false;  // went down this frame
  bool brakesPressed = false;
};

class DesktopControls {
 public:
  static constexpr float kThrottleKeyRate = 0.6f;     // slider units per second while held
  static constexpr float kThrottleWheelStep = 0.05f;  // per wheel notch
  static constexpr float kStickDeadZone = 0.15f;

  // The throttle the keys move. By default: SimpleAirPlaneController.throttleSlider of the
  // first active plane controller, else the active Slider on an object named "ThrottleSlider".
  std::function<Slider*(Scene&)> throttleFinder;

  // Applies this frame's keys (from the scene's Input) and pad; call before the scene ticks.
  void Step(Scene& scene, float realDt, const GamepadState& pad);

  static Slider* DefaultThrottle(Scene& scene);
  static Joystick* FirstActiveJoystick(Scene& scene);
  // Calls a registered operation without arguments on the first active component of a type;
  // false when there is none or the call failed.
  static bool CallOnFirst(Scene& scene, const char* typeName, const char* op);

 private:
  bool stickHeld_ = false;  // the keys or pad moved the stick last frame
  // The stick found last, kept while it stays active: looking through every component of the
  // scene for it each frame cost more than the rest of the controls.
  Ref<Joystick> joystick_;
  // The same for the plane controller whose throttle the keys move.
  Ref<Component> plane_;
  Slider* CachedThrottle(Scene& scene);
  float lastTrigger_ = 0.0f;
};

}  // namespace sky
