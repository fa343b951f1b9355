#pragma once
// Puts the horizontal scroll view on its own object at a fixed position each time it is shown.
#include "engine/Component.h"

namespace sky {

class SetScrollerValue : public Component {
  SKY_COMPONENT(SetScrollerValue)

  float valueToSet = 0.0f;

  void OnEnable() override;

  static void Reflect(Reflector<SetScrollerValue>& r);
};

}  // namespace sky
