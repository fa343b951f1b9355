#pragma once
// Some elements of the screen stand elsewhere on an upright screen (a phone held in portrait,
// a narrow window): this component keeps, for each, its place as built (for wide screens) and
// its upright place, and moves them whenever the screen turns from one shape to the other.
// The places are the designer's (hud.json's `portrait` list).
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/SceneUi.h"

#include <vector>

namespace sky {

class ScreenLayout final : public Component {
  SKY_COMPONENT(ScreenLayout)
 public:
  struct Entry {
    Ref<RectTransform> element;
    UiPlace wide;     // as built
    UiPlace upright;  // on a screen taller than wide
  };

  // Keeps the element's present place as its wide one.
  void Add(RectTransform& element, const UiPlace& upright);
  // Puts every element in the place of the screen's present shape (at once, whatever it was).
  void Apply();
  bool upright() const;
  const std::vector<Entry>& entries() const { return entries_; }

  void Start() override { Apply(); }
  // Only a change of shape moves anything.
  void LateUpdate() override;

  static void Reflect(Reflector<ScreenLayout>& r);

 private:
  std::vector<Entry> entries_;
  int applied_ = -1;  // 0 wide, 1 upright, -1 not yet
};

}  // namespace sky
