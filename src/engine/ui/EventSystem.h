#pragma once
// Delivers pointer and touch input to the UI each Update: a press on a control captures the
// pointer; a release over the same button clicks it; sliders, scroll views and the joystick
// follow the drag. Switching it off (the component or its object) stops all UI input, taps of
// the automation driver included. It also holds the current selection.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <map>

namespace sky {

class EventSystem final : public Component {
  SKY_COMPONENT(EventSystem)

  Ref<GameObject> currentSelectedGameObject;

  EventSystem() = default;
  EventSystem(const EventSystem& o) : Component(o), currentSelectedGameObject(o.currentSelectedGameObject) {}

  // The first active and enabled event system of the scene, or null.
  static EventSystem* current(Scene& scene);
  // True when no event system exists (a bare scene takes UI input) or one is active and on.
  static bool InputAllowed(Scene& scene);

  void SetSelectedGameObject(GameObject* go) { currentSelectedGameObject.Reset(go); }
  // Is the pointer (or that finger) over a UI element that takes taps?
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int fingerId) const;

  void Update() override;
  void OnDisable() override;

  static void Reflect(Reflector<EventSystem>& r);

  // Pointer id of the mouse in the capture table; touches use their finger id.
  static constexpr int kMousePointer = -1;

 private:
  struct Press {
    Ref<Component> target;  // the control that took the press
    Vec2 last{0.0f};
    Vec2 start{0.0f};
  };
  void PointerDown(int id, Vec2 pos);
  void PointerMove(int id, Vec2 pos);
  void PointerUp(int id, Vec2 pos, bool canceled);
  std::map<int, Press> presses_;
};

}  // namespace sky
