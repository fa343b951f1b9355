#pragma once
// Tutorial-only trigger volume: once the plane leaves it with an order open, the tutorial's
// throttle is set to full and locked, and the volume goes away.
#include "engine/Component.h"

namespace sky {

class DeActiveThrotal : public Component {
  SKY_COMPONENT(DeActiveThrotal)

  void OnTriggerExit(Collider& other) override;

  static void Reflect(Reflector<DeActiveThrotal>&) {}
};

}  // namespace sky
