#pragma once
// An approach path of a guide and the side of the guide it serves.
#include "engine/Reflect.h"
#include "game/flight/AnimationPoint.h"

namespace sky {

struct custScenePoint {
  SKY_RECORD(custScenePoint)
  Ref<AnimationPoint> animationPoint;
  bool isFront = false;  // serves a plane coming from the guide's front side

  static void Reflect(Reflector<custScenePoint>& r) {
    r.Field("animationPoint", &custScenePoint::animationPoint);
    r.Field("isFront", &custScenePoint::isFront);
  }
};

}  // namespace sky
