#pragma once
// A draggable value between minValue and maxValue (0..1 by default). Setting the value runs
// the value-changed listeners when it actually changes; SetValueWithoutNotify does not.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sky {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
SKY_ENUM_NAMES(SliderDirection, {SliderDirection::LeftToRight, "LeftToRight"},
               {SliderDirection::RightToLeft, "RightToLeft"}, {SliderDirection::BottomToTop, "BottomToTop"},
               {SliderDirection::TopToBottom, "TopToBottom"});

class Slider final : public Selectable {
  SKY_COMPONENT(Slider)

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched to the value; optional
  Ref<RectTransform> handleRect;  // moved to the value; optional
  UiEventT<float> onValueChanged;

  Slider() = default;
  // A copy (Instantiate) starts without listeners: they are bound to the original's targets.
  Slider(const Slider& o)
      : Selectable(o),
        minValue(o.minValue),
        maxValue(o.maxValue),
        wholeNumbers(o.wholeNumbers),
        direction(o.direction),
        fillRect(o.fillRect),
        handleRect(o.handleRect),
        value_(o.value_) {}

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // The value a pointer at this screen point gives (along the slider's rectangle).
  float ValueAtScreenPoint(Vec2 screenPoint) const;

  // Keeps fill and handle in step with the value.
  void LateUpdate() override { UpdateVisuals(); }
  void UpdateVisuals();

  // Reads as its value.
  static void Reflect(Reflector<Slider>& r);

 private:
  float Clamped(float v) const;
  float value_ = 0.0f;
};

}  // namespace sky
