#pragma once
// Marks the hospital's cargo shelf in the scene; it carries no data and nothing reads it.
#include "engine/Component.h"

namespace sky {

class HospitalInventory : public Component {
  SKY_COMPONENT(HospitalInventory)

  static void Reflect(Reflector<HospitalInventory>&) {}
};

}  // namespace sky
