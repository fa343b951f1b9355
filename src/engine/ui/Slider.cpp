/*
 * Keeps a slider's value within its range and mirrors it in the anchors of the fill and handle.
 * Values set from code pass through Clamped, then UpdateVisuals, then the listeners unless the
 * silent setter is used. ValueAtScreenPoint just computes the value under a point; storing it is
 * left to the caller.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"

#include <cmath>

namespace sky {

float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and both infinities become the lower bound, so positive infinity does not end up at the
  // top.
  if (!std::isfinite(v)) v = lo;
  v = Math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  const float nv = Clamped(v);
  // An unchanged value returns early: listeners are not called and the visuals are not refreshed.
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 2.5 gives
  // -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0.0f;
  return Math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Math::Clamp01(t)); }

float Slider::ValueAtScreenPoint(Vec2 p) const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  // Without a rectangle, or with one of no length, the current value is returned, so a caller
  // storing the result changes nothing.
  if (!rt) return value_;
  const Rect r = rt->ScreenRect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float len = r.size()[axis];
  if (len <= 0.0f) return value_;
  float t = Math::Clamp01((p[axis] - r.min()[axis]) / len);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
  return Clamped(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Reversed directions grow from the far end: at t = 0.3 the fill spans 0.7 to 1, and the
    // handle sits at 0.7. The other axis's anchors are left alone.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* h = handleRect.Get()) {
    const float at = reversed ? 1.0f - t : t;
    h->anchorMin[axis] = at;
    h->anchorMax[axis] = at;
  }
}

void Slider::Reflect(Reflector<Slider>& r) {
  // Writing "value" goes through SetValue and so notifies listeners; the SetValueWithoutNotify op
  // is the silent way.
  r.Base<Selectable>()
      .Property<float>(
          "value", [](Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.SetValue(v); })
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Summary([](Slider& s) { return Json(s.value()); });
}

}  // namespace sky
