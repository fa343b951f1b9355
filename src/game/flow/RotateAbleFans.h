#pragma once
// Marks the fans of a part model; the launch hands them to the plane, whose flight spins them.
#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace sky {

class RotateAbleFans : public Component {
  SKY_COMPONENT(RotateAbleFans)

  std::vector<Ref<Transform>> fans;

  static void Reflect(Reflector<RotateAbleFans>& r) { r.Field("fans", &RotateAbleFans::fans); }
};

}  // namespace sky
