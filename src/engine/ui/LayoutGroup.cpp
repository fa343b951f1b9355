/*
 * Lines up a group's children in a row or column by writing their anchors, sizes and positions.
 * One algorithm serves both directions: a is the main axis, b the other, and vectors are indexed
 * by them. Rebuild first lets a ContentSizeFitter resize the group, then sizes the children, then
 * moves a cursor along the main axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace sky {
namespace {
// Where the content sits inside the free space: 0 start (left / top), 0.5 centre, 1 end.
Vec2 AlignmentFractions(TextAnchor a) {
  // Relies on the enum running row by row, three to a row, from the upper left: value 5 is column
  // 2, row 1, giving (1, 0.5).
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    // Tests the child's own switch, not the whole hierarchy's, so a hidden parent does not empty
    // the list. Objects about to be destroyed give up their place at once.
    if (!go.activeSelf() || go.IsPendingDestroy()) continue;
    if (RectTransform* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

Vec2 LayoutGroup::PreferredSize() const {
  const int a = MainAxis(), b = 1 - a;
  const std::vector<RectTransform*> kids = LaidOutChildren();
  Vec2 total(0.0f);
  for (RectTransform* k : kids) {
    const Vec2 s = k->rect().size();
    total[a] += s[a];
    total[b] = std::max(total[b], s[b]);
  }
  // The guard matters because size() is unsigned: with no children, size() - 1 would wrap to a
  // huge number.
  if (!kids.empty()) total[a] += spacing * static_cast<float>(kids.size() - 1);
  total.x += static_cast<float>(padding.left + padding.right);
  total.y += static_cast<float>(padding.top + padding.bottom);
  return total;
}

void LayoutGroup::Rebuild() {
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  // This has to run before the group's size is read below, so that children are placed in the
  // fitted size.
  if (const ContentSizeFitter* fit = gameObject().GetComponent<ContentSizeFitter>(); fit && fit->enabled()) {
    const Vec2 preferred = PreferredSize();
    if (fit->horizontalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(0, preferred.x);
    if (fit->verticalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(1, preferred.y);
  }
  const std::vector<RectTransform*> kids = LaidOutChildren();
  if (kids.empty()) return;

  const int a = MainAxis(), b = 1 - a;
  const Vec2 own = self->rect().size();
  // Padding per axis, as (start, end): left/right on x, top/bottom on y (y measured downwards).
  const Vec2 padStart(static_cast<float>(padding.left), static_cast<float>(padding.top));
  const Vec2 padEnd(static_cast<float>(padding.right), static_cast<float>(padding.bottom));
  const Vec2 inner = own - padStart - padEnd;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float n = static_cast<float>(kids.size());

  std::vector<Vec2> sizes;
  for (RectTransform* k : kids) {
    Vec2 s = k->rect().size();
    // Both flags are needed to resize a child. With 320 inside, spacing 10 and three children,
    // each gets (320 - 20) / 3 = 100; the floor of 0 prevents negative sizes when spacing outgrows
    // the room.
    if (control[a] && expand[a]) s[a] = std::max(0.0f, (inner[a] - spacing * (n - 1.0f)) / n);
    if (control[b] && expand[b]) s[b] = std::max(0.0f, inner[b]);
    sizes.push_back(s);
  }
  float total = spacing * (n - 1.0f);
  for (const Vec2& s : sizes) total += s[a];

  const Vec2 align = AlignmentFractions(childAlignment);
  // With 300 inside and a total of 200, centring starts 50 after the padding. Content that is too
  // long makes the free space negative, so centred content sticks out equally at both ends.
  float cursor = padStart[a] + (inner[a] - total) * align[a];
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* k = kids[i];
    const Vec2 s = sizes[i];
    // Offsets of the child's top-left corner from the group's top-left, y downwards.
    Vec2 offset{0.0f};
    offset[a] = cursor;
    offset[b] = padStart[b] + (inner[b] - s[b]) * align[b];
    cursor += s[a] + spacing;
    // Putting both anchors on the parent's top-left corner leaves them no span, so sizeDelta is
    // the size itself.
    k->anchorMin = k->anchorMax = Vec2(0.0f, 1.0f);
    k->sizeDelta = s;
    // The position is that of the pivot, with y upwards: offset (10, 20), size (100, 40) and a
    // centred pivot give (60, -40).
    k->anchoredPosition = Vec2(offset.x + k->pivot.x * s.x, -(offset.y + (1.0f - k->pivot.y) * s.y));
  }
}

void LayoutGroup::Reflect(Reflector<LayoutGroup>& r) {
  r.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &LayoutGroup::reverseArrangement)
      .Op("Rebuild", &LayoutGroup::Rebuild);
}

}  // namespace sky
