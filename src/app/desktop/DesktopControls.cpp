/*
 * Feeds keys and gamepad into the same on-screen joystick and slider that a finger would move, so
 * the game sees one kind of input. Step runs once per frame: it merges the stick sources, then
 * adjusts the throttle, then fires the turbo and brake operations. The plane is found by its type
 * name and reached through the field and operation registry, so no game header is needed.
 */
#include "app/desktop/DesktopControls.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace sky {

namespace {

Component* FirstPlaneController(Scene& scene) {
  for (Component* c : scene.AllComponents())
    if (c && !c->IsPendingDestroy() && c->isActiveAndEnabled() && c->Type().name == "SimpleAirPlaneController")
      return c;
  return nullptr;
}

Slider* ThrottleOf(Component* plane) {
  if (const FieldInfo* f = plane->Type().FindField("throttleSlider")) {
    CursorPtr cur = f->cursor(plane);
    // Null when the field is empty or holds something other than a Slider; callers then fall back
    // to the slider's object name.
    return cur ? dynamic_cast<Slider*>(cur->AsObject()) : nullptr;
  }
  return nullptr;
}

Slider* NamedThrottle(Scene& scene) {
  if (GameObject* go = scene.Find("ThrottleSlider"))
    if (Slider* s = go->GetComponent<Slider>()) return s;
  return nullptr;
}

}  // namespace

Slider* DesktopControls::DefaultThrottle(Scene& scene) {
  if (Component* plane = FirstPlaneController(scene))
    if (Slider* s = ThrottleOf(plane)) return s;
  return NamedThrottle(scene);
}

Slider* DesktopControls::CachedThrottle(Scene& scene) {
  Component* plane = plane_.Get();
  // The kept plane may belong to an earlier scene or have been hidden since, so it is checked
  // before use and looked up again if it fails.
  if (!plane || &plane->scene() != &scene || plane->IsPendingDestroy() || !plane->isActiveAndEnabled()) {
    plane = FirstPlaneController(scene);
    plane_.Reset(plane);
  }
  // The slider is read from the plane each frame: a plane change hands the keys its own.
  if (plane)
    if (Slider* s = ThrottleOf(plane)) return s;
  return NamedThrottle(scene);
}

Joystick* DesktopControls::FirstActiveJoystick(Scene& scene) {
  for (Joystick* j : scene.FindObjectsOfType<Joystick>())
    if (j->enabled()) return j;
  return nullptr;
}

bool DesktopControls::CallOnFirst(Scene& scene, const char* typeName, const char* op) {
  for (Component* c : scene.AllComponents()) {
    if (!c || c->IsPendingDestroy() || !c->isActiveAndEnabled() || c->Type().name != typeName) continue;
    const OpInfo* info = c->Type().FindOp(op);
    // The search ends at the first active match, even if that type lacks the operation.
    if (!info) return false;
    Json result;
    const std::string err = info->invoke(c, Json::array(), result);
    if (!err.empty()) Log::Warning("{}.{} failed: {}", typeName, op, err);
    return err.empty();
  }
  return false;
}

void DesktopControls::Step(Scene& scene, float realDt, const GamepadState& pad) {
  Input& in = scene.System<Input>();

  // Stick: keys first, the pad when the keys are idle. A finger or mouse on the stick wins.
  Vec2 stick{0.0f};
  // Opposite keys cancel: D alone gives 1, A alone gives -1, both give 0.
  stick.x = static_cast<float>((in.GetKey(Key::D) || in.GetKey(Key::RightArrow)) -
                               (in.GetKey(Key::A) || in.GetKey(Key::LeftArrow)));
  stick.y = static_cast<float>((in.GetKey(Key::W) || in.GetKey(Key::UpArrow)) -
                               (in.GetKey(Key::S) || in.GetKey(Key::DownArrow)));
  // The dead zone is round: (0.1, 0.1) has length 0.14 and is ignored.
  if (stick == Vec2(0.0f) && pad.connected && glm::length(pad.leftStick) > kStickDeadZone) stick = pad.leftStick;
  Joystick* j = joystick_.Get();
  if (!j || &j->scene() != &scene || !j->isActiveAndEnabled()) {
    j = FirstActiveJoystick(scene);
    joystick_.Reset(j);
  }
  if (j && !j->dragging()) {
    if (stick != Vec2(0.0f)) {
      j->SetInput(stick.x, stick.y);
      stickHeld_ = true;
    } else if (stickHeld_) {
      // Centred once on release; repeating it each frame would override whatever else sets the
      // stick.
      j->ResetInput();
      stickHeld_ = false;
    }
  } else {
    stickHeld_ = false;
  }

  // Throttle: only while its slider is shown and takes input, as a drag would need.
  Slider* throttle = throttleFinder ? throttleFinder(scene) : CachedThrottle(scene);
  if (throttle && throttle->gameObject().activeInHierarchy() && throttle->IsInteractable()) {
    const float span = throttle->maxValue - throttle->minValue;
    float v = throttle->value();
    const float before = v;
    const float keys = static_cast<float>(in.GetKey(Key::R)) - static_cast<float>(in.GetKey(Key::F));
    // The rate is a share of the slider's range: on a 0 to 200 slider, one second of R adds 0.6 *
    // 200 = 120.
    v += keys * kThrottleKeyRate * span * realDt;
    v += in.mouseScrollDelta().y * kThrottleWheelStep * span;
    // The trigger sets an absolute position, so it acts only after moving. A resting trigger would
    // otherwise undo the keys and the wheel every frame.
    if (pad.connected && std::fabs(pad.rightTrigger - lastTrigger_) > 0.02f) {
      v = throttle->minValue + pad.rightTrigger * span;
      lastTrigger_ = pad.rightTrigger;
    }
    if (v != before) throttle->SetValue(Math::Clamp(v, throttle->minValue, throttle->maxValue));
  }

  if (in.GetKeyDown(Key::Space) || pad.turboPressed)
    CallOnFirst(scene, "SimpleAirPlaneController", "ActiveDeactiveTurbo");
  if (in.GetKeyDown(Key::B) || pad.brakesPressed) CallOnFirst(scene, "SimpleAirPlaneController", "AirBrakes");
}

}  // namespace sky
