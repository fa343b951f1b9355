#pragma once
// A scroll view: its content rectangle slides inside the viewport. The normalised position
// is 0 with the content's left (bottom) edge at the viewport's, 1 with its right (top) edge at
// the viewport's; content no larger than the viewport stays at 0.
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class ScrollRect final : public Component {
  SKY_COMPONENT(ScrollRect)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;

  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float t);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // Moves the content by a pointer drag of this many screen pixels.
  void DragBy(Vec2 screenDelta);

  static void Reflect(Reflector<ScrollRect>& r);

 private:
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float t);
};

}  // namespace sky
