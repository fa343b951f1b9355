#pragma once
// A two-stage pop of its own element each time it is shown: out past its size, then settling.
#include "engine/Component.h"

namespace sky {

class PopOnEnable : public Component {
  SKY_COMPONENT(PopOnEnable)

  float popScale = 1.2f;
  float popDuration = 0.2f;
  float settleDuration = 0.1f;

  void OnEnable() override;

  static void Reflect(Reflector<PopOnEnable>& r);
};

}  // namespace sky
