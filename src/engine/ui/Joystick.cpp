/*
 * Turns a deflection, from a finger or from SetInput, into the stored input and the handle's
 * position. Both paths meet in Apply, so the unit-circle limit holds for either.
 */
#include "engine/ui/Joystick.h"

#include "engine/GameObject.h"

#include <cmath>

namespace sky {

RectTransform* Joystick::Background() const {
  if (RectTransform* b = background.Get()) return b;
  return gameObject().GetComponent<RectTransform>();
}

void Joystick::Apply(Vec2 v) {
  // NaN would slip past the length test below, since comparing with it is false, and stay in
  // input_.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = Vec2(0.0f);
  const float len = glm::length(v);
  // (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors keep their length.
  if (len > 1.0f) v /= len;
  input_ = v;
  if (RectTransform* h = handle.Get()) {
    const RectTransform* bg = Background();
    const Vec2 radius = bg ? bg->rect().size() * 0.5f : Vec2(0.0f);
    h->anchoredPosition = input_ * radius * handleRange;
  }
}

void Joystick::ResetInput() { Apply(Vec2(0.0f)); }

void Joystick::SetInput(float x, float y) { Apply(Vec2(x, y)); }

void Joystick::OnPointerDown(Vec2 screenPos) {
  dragging_ = true;
  OnDrag(screenPos);
}

void Joystick::OnDrag(Vec2 screenPos) {
  const RectTransform* bg = Background();
  if (!bg) return;
  const Rect r = bg->ScreenRect();
  const Vec2 radius = r.size() * 0.5f;
  if (radius.x <= 0.0f || radius.y <= 0.0f) return;
  // Each axis is divided by its own half size, in pixels: 50 right of the centre of a background
  // 200 wide reads 0.5.
  Vec2 v = (screenPos - r.center()) / radius;
  const float len = glm::length(v);
  // The dead zone cuts without rescaling: at 0.2, input jumps from 0 to 0.2 on leaving it.
  if (len < deadZone) v = Vec2(0.0f);
  Apply(v);
}

void Joystick::OnPointerUp() {
  dragging_ = false;
  ResetInput();
}

void Joystick::Reflect(Reflector<Joystick>& r) {
  r.Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Property<float>("Horizontal", [](Joystick& j) { return j.Horizontal(); })
      .Property<float>("Vertical", [](Joystick& j) { return j.Vertical(); })
      .Property<Vec2>(
          "input", [](Joystick& j) { return j.Direction(); }, [](Joystick& j, const Vec2& v) { j.SetInput(v.x, v.y); })
      .Op("ResetInput", &Joystick::ResetInput)
      .Op("SetInput", &Joystick::SetInput);
}

}  // namespace sky
