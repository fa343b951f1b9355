/*
 * Works out scroll positions by comparing the screen rectangles of content and viewport, and
 * scrolls by changing the content's anchoredPosition. Both directions share one pair of methods,
 * with axis 0 horizontal and axis 1 vertical. No position is stored: a read is computed from where
 * the rectangles are now, and DragBy moves first, then uses the same pair to bring an overshoot
 * back.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"

namespace sky {
namespace {
// Screen pixels per unit of the content's parent, on one axis (0 when it cannot be known).
float ParentScale(const RectTransform& content, int axis) {
  // Divides the content's own scale out, since anchoredPosition is moved in the parent's units: a
  // screen scale of 3 with a localScale of 1.5 gives 2 pixels per unit.
  const float own = content.transform().localScale[axis];
  if (own == 0.0f) return 0.0f;
  return content.ScreenScale()[axis] / own;
}
}  // namespace

float ScrollRect::NormalizedOnAxis(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* view = viewport.Get() ? viewport.Get() : gameObject().GetComponent<RectTransform>();
  if (!c || !view) return 0.0f;
  const Rect cr = c->ScreenRect(), vr = view->ScreenRect();
  const float excess = cr.size()[axis] - vr.size()[axis];
  if (excess <= 0.0f) return 0.0f;
  // With the viewport at 0..100 and the content at -50..250, the excess is 200 and the result 50 /
  // 200 = 0.25.
  return (vr.min()[axis] - cr.min()[axis]) / excess;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float t) {
  RectTransform* c = content.Get();
  const RectTransform* view = viewport.Get() ? viewport.Get() : gameObject().GetComponent<RectTransform>();
  if (!c || !view) return;
  const Rect cr = c->ScreenRect(), vr = view->ScreenRect();
  const float excess = std::max(0.0f, cr.size()[axis] - vr.size()[axis]);
  // The inverse of NormalizedOnAxis: t = 0.25 with an excess of 200 puts the content's low edge 50
  // pixels before the viewport's. Content that fits has no excess, so any t lines up the low
  // edges.
  const float desiredMin = vr.min()[axis] - Math::Clamp01(t) * excess;
  const float scale = ParentScale(*c, axis);
  if (scale == 0.0f) return;
  c->anchoredPosition[axis] += (desiredMin - cr.min()[axis]) / scale;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float t) { SetNormalizedOnAxis(0, t); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float t) { SetNormalizedOnAxis(1, t); }

void ScrollRect::DragBy(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float scale = ParentScale(*c, axis);
    if (scale == 0.0f) continue;
    c->anchoredPosition[axis] += delta[axis] / scale;
    // Dragging stops at the ends.
    const float t = NormalizedOnAxis(axis);
    // The out-of-range t is passed on as it is, because SetNormalizedOnAxis clamps it to the
    // nearer end.
    if (t < 0.0f || t > 1.0f) SetNormalizedOnAxis(axis, t);
  }
}

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Property<float>(
          "horizontalNormalizedPosition", [](ScrollRect& s) { return s.horizontalNormalizedPosition(); },
          [](ScrollRect& s, const float& v) { s.SetHorizontalNormalizedPosition(v); })
      .Property<float>(
          "verticalNormalizedPosition", [](ScrollRect& s) { return s.verticalNormalizedPosition(); },
          [](ScrollRect& s, const float& v) { s.SetVerticalNormalizedPosition(v); });
}

}  // namespace sky
