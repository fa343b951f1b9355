/*
 * Answers where an element lies by asking FrameOf for its frame on each call, keeping no result in
 * the component. SetSizeWithCurrentAnchors works the other way, writing sizeDelta from a wanted
 * size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRegistry.h"

namespace sky {

Rect RectTransform::rect() const { return ui_detail::FrameOf(transform()).local; }

Rect RectTransform::ScreenRect() const { return ui_detail::FrameOf(transform()).Screen(); }

Vec2 RectTransform::ScreenScale() const { return ui_detail::FrameOf(transform()).scale; }

Vec2 RectTransform::ScreenToLocal(Vec2 p) const {
  const ui_detail::Frame f = ui_detail::FrameOf(transform());
  // An axis scaled to zero has no inverse, so it reads 0 instead of dividing by zero.
  return {f.scale.x != 0.0f ? (p.x - f.origin.x) / f.scale.x : 0.0f,
          f.scale.y != 0.0f ? (p.y - f.origin.y) / f.scale.y : 0.0f};
}

void RectTransform::Awake() { UiRegistry::Join(*this); }
void RectTransform::OnDestroy() { UiRegistry::Leave(*this); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  // Without a parent the anchors span nothing, and sizeDelta becomes the size itself.
  float parentSize = 0.0f;
  if (const Transform* p = transform().parent()) parentSize = ui_detail::FrameOf(*p).local.size()[axis];
  // With a parent 400 wide and anchors at 0.25 and 0.75, the span is 200, so a size of 300 stores
  // 100.
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot)
      .Field("bleed", &RectTransform::bleed)
      .Property<Rect>("rect", [](RectTransform& t) { return t.rect(); })
      .Property<Rect>("screenRect", [](RectTransform& t) { return t.ScreenRect(); });
}

}  // namespace sky
