#pragma once
// Some elements of the screen stand elsewhere on an upright screen (a phone held in portrait,
// a narrow window) or on a touch screen (a phone either way up, where a thumb needs room):
// this component keeps, for each, its place as built (for a desktop window) and the places the
// designer gives for those screens, and moves them whenever the screen turns from one shape to
// another. A text may take another font size on a touch screen. A place for an upright touch
// screen (a phone held upright, where the flight's controls stand taller) wins over an upright
// one, and an upright one over a touch one; an element without one for the present screen
// stands as built. The places are the designer's (hud.json's `portrait`, `uprightTouch`,
// `touch` and `touchFonts` lists).
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneUi.h"

#include <optional>
#include <vector>

namespace sky {

class ScreenLayout final : public Component {
  SKY_COMPONENT(ScreenLayout)
 public:
  struct Entry {
    Ref<RectTransform> element;
    UiPlace wide;                         // as built
    std::optional<UiPlace> upright;       // on a screen taller than wide
    std::optional<UiPlace> touch;         // on a touch screen
    std::optional<UiPlace> uprightTouch;  // on a touch screen taller than wide
  };
  struct FontEntry {
    Ref<Text> text;
    int wide = 14;  // as built
    int touch = 14;
  };

  // Keeps the element's present place as its wide one (the first time it is named).
  void Add(RectTransform& element, const UiPlace& upright);
  void AddTouch(RectTransform& element, const UiPlace& touch);
  void AddUprightTouch(RectTransform& element, const UiPlace& place);
  void AddTouchFont(Text& text, int fontSize);
  // Puts every element in the place of the screen's present shape (at once, whatever it was).
  void Apply();
  bool upright() const;
  bool touch() const;
  const std::vector<Entry>& entries() const { return entries_; }

  void Start() override { Apply(); }
  // Only a change of shape moves anything.
  void LateUpdate() override;

  static void Reflect(Reflector<ScreenLayout>& r);

 private:
  Entry& EntryOf(RectTransform& element);
  int Shape() const;  // bit 0 upright, bit 1 touch

  std::vector<Entry> entries_;
  std::vector<FontEntry> fonts_;
  int applied_ = -1;  // the shape applied, -1 not yet
};

}  // namespace sky
