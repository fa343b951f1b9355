#pragma once
// One authored approach path: its holder carries the Bezier spline and a visible marker.
#include "engine/Component.h"
#include "engine/Transform.h"

namespace sky {

class AnimationPoint : public Component {
  SKY_COMPONENT(AnimationPoint)

  Ref<Transform> targetPos;

  static void Reflect(Reflector<AnimationPoint>& r) { r.Field("targetPos", &AnimationPoint::targetPos); }
};

}  // namespace sky
