#pragma once
// The popup shown when the player taps a locked catalogue item.
#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace sky {

class LockItemPopUp : public Component {
  SKY_COMPONENT(LockItemPopUp)

  Ref<Image> _icon;

  static void Reflect(Reflector<LockItemPopUp>& r) { r.Field("_icon", &LockItemPopUp::_icon); }
};

}  // namespace sky
