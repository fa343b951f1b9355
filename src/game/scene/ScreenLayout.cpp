/*
 * Moves registered UI elements and resizes registered texts to suit the screen's shape and touch
 * input. Registering keeps the element's current place, or the text's current size, as the
 * fallback and clears the applied shape, so the next LateUpdate lays everything out again. After
 * that, work is done only when the shape changes.
 */
#include "game/scene/ScreenLayout.h"

#include "engine/Scene.h"
#include "engine/ui/Screen.h"

namespace sky {
namespace {

void Place(RectTransform& rt, const UiPlace& at) {
  // With both anchors on one point, sizeDelta is the element's full size.
  rt.anchorMin = rt.anchorMax = at.anchor;
  rt.anchoredPosition = at.pos;
  rt.sizeDelta = at.size;
}

}  // namespace

ScreenLayout::Entry& ScreenLayout::EntryOf(RectTransform& element) {
  // Shape() gives 0 to 3, so -1 never matches and forces an Apply.
  applied_ = -1;
  for (Entry& e : entries_)
    if (e.element.Get() == &element) return e;
  // The wide place is the one built; an element must be anchored at a point to be moved.
  entries_.push_back(Entry{Ref<RectTransform>(&element),
                           UiPlace{element.anchorMin, element.anchoredPosition, element.sizeDelta},
                           {},
                           {},
                           {}});
  return entries_.back();
}

void ScreenLayout::Add(RectTransform& element, const UiPlace& upright) { EntryOf(element).upright = upright; }

void ScreenLayout::AddTouch(RectTransform& element, const UiPlace& touch) { EntryOf(element).touch = touch; }

void ScreenLayout::AddUprightTouch(RectTransform& element, const UiPlace& place) {
  EntryOf(element).uprightTouch = place;
}

void ScreenLayout::AddTouchFont(Text& text, int fontSize) {
  applied_ = -1;
  for (FontEntry& f : fonts_)
    if (f.text.Get() == &text) {
      // The wide size stays the one from the first call; reading it again could pick up an applied
      // touch size.
      f.touch = fontSize;
      return;
    }
  fonts_.push_back(FontEntry{Ref<Text>(&text), text.fontSize, fontSize});
}

bool ScreenLayout::upright() const {
  const Screen& s = scene().System<Screen>();
  // A square screen counts as wide.
  return s.height() > s.width();
}

bool ScreenLayout::touch() const { return scene().System<Screen>().touch(); }

// Upright with touch gives 1 | 2 = 3.
int ScreenLayout::Shape() const { return (upright() ? 1 : 0) | (touch() ? 2 : 0); }

void ScreenLayout::Apply() {
  const bool up = upright(), finger = touch();
  for (Entry& e : entries_) {
    if (!e.element) continue;
    // Most specific place first: upright with touch but no place for both takes the upright one
    // before the touch one.
    if (up && finger && e.uprightTouch)
      Place(*e.element, *e.uprightTouch);
    else if (up && e.upright)
      Place(*e.element, *e.upright);
    else if (finger && e.touch)
      Place(*e.element, *e.touch);
    else
      Place(*e.element, e.wide);
  }
  for (FontEntry& f : fonts_)
    if (Text* t = f.text.Get()) t->fontSize = finger ? f.touch : f.wide;
  applied_ = Shape();
}

void ScreenLayout::LateUpdate() {
  if (applied_ != Shape()) Apply();
}

void ScreenLayout::Reflect(Reflector<ScreenLayout>& r) {
  r.Property<bool>("upright", [](ScreenLayout& l) { return l.upright(); });
  r.Property<bool>("touch", [](ScreenLayout& l) { return l.touch(); });
  r.Op("Apply", &ScreenLayout::Apply);
}

}  // namespace sky
