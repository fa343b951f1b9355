/*
 * Keeps two places per UI element and copies one into its RectTransform, chosen by comparing the
 * screen's height with its width. Add only records; Start or the next LateUpdate does the moving,
 * and applied_ holds the last shape used.
 */
#include "game/scene/ScreenLayout.h"

#include "engine/Scene.h"
#include "engine/ui/Screen.h"

namespace sky {
namespace {

void Place(RectTransform& rt, const UiPlace& at) {
  rt.anchorMin = rt.anchorMax = at.anchor;
  rt.anchoredPosition = at.pos;
  rt.sizeDelta = at.size;
}

}  // namespace

void ScreenLayout::Add(RectTransform& element, const UiPlace& upright) {
  // The wide place is the one built; an element must be anchored at a point to be moved.
  entries_.push_back(Entry{Ref<RectTransform>(&element),
                           UiPlace{element.anchorMin, element.anchoredPosition, element.sizeDelta}, upright});
  // Matches neither 0 nor 1, so the next LateUpdate places the new element even if the shape is
  // unchanged.
  applied_ = -1;
}

bool ScreenLayout::upright() const {
  const Screen& s = scene().System<Screen>();
  // A square screen counts as wide: 1000 by 1000 gives false.
  return s.height() > s.width();
}

void ScreenLayout::Apply() {
  const bool up = upright();
  for (Entry& e : entries_)
    if (e.element) Place(*e.element, up ? e.upright : e.wide);
  applied_ = up ? 1 : 0;
}

void ScreenLayout::LateUpdate() {
  if (applied_ != (upright() ? 1 : 0)) Apply();
}

void ScreenLayout::Reflect(Reflector<ScreenLayout>& r) {
  r.Property<bool>("upright", [](ScreenLayout& l) { return l.upright(); });
  r.Op("Apply", &ScreenLayout::Apply);
}

}  // namespace sky
