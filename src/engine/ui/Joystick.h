#pragma once
// The on-screen stick: a press inside its background captures the finger, and the stick's
// input is the finger's offset from the background's centre over its radius, clamped to the
// unit circle (values inside deadZone read 0). Releasing the finger recentres it. SetInput
// holds a deflection until changed (automation and front-end keyboard).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class Joystick final : public Component {
  SKY_COMPONENT(Joystick)

  Ref<RectTransform> background;  // empty: this object's own rectangle
  Ref<RectTransform> handle;      // moved to show the deflection; optional
  float handleRange = 1.0f;       // how far the handle travels, in background radii
  float deadZone = 0.0f;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }

  // Input to (0, 0) and the handle back to the centre.
  void ResetInput();
  // Holds this deflection (clamped to the unit circle) until changed.
  void SetInput(float x, float y);

  // Pointer path, called by the event system.
  void OnPointerDown(Vec2 screenPos);
  void OnDrag(Vec2 screenPos);
  void OnPointerUp();
  bool dragging() const { return dragging_; }

  static void Reflect(Reflector<Joystick>& r);

 private:
  void Apply(Vec2 v);
  RectTransform* Background() const;
  Vec2 input_{0.0f};
  bool dragging_ = false;
};

}  // namespace sky
