#pragma once
// Either hand: a left-handed player holds the stick with the right thumb and the throttle with
// the left, so the named controls (the stick, the throttle lever and the buttons that stand
// beside them) are mirrored left to right about the middle of their parent. Whatever places
// them (the builder, the upright and touch places of the screen layout) places them for a right
// hand; this component mirrors what it finds there, and notices when they are placed anew.
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace sky {

class HandLayout final : public Component {
  SKY_COMPONENT(HandLayout)
 public:
  bool leftHanded = false;

  void Add(RectTransform& element);
  // Mirrors the elements for the left hand, or puts them back for the right, at once.
  void SetLeftHanded(bool left);
  // Brings each element to the present hand; an element placed anew since is taken as placed
  // for the right hand.
  void Sync();

  void LateUpdate() override { Sync(); }

  static void Reflect(Reflector<HandLayout>& r);

  struct Place {
    Vec2 anchorMin, anchorMax, pivot, pos;
    bool operator==(const Place&) const = default;
  };
  // The place seen in a mirror standing at the middle of the parent.
  static Place Mirrored(const Place& p);

 private:
  struct Entry {
    Ref<RectTransform> element;
    bool mirrored = false;
    Place written;  // what this component last wrote, to notice another writer
  };
  std::vector<Entry> entries_;
};

}  // namespace sky
