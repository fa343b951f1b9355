#pragma once
// On a run-time copy of a plane model: once edit mode is on screen, lifts the copy's parent to
// the model's own height above the hangar spot.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace sky {

class RepositionPlane : public Component {
  SKY_COMPONENT(RepositionPlane)

  Vec3 targetPosition{0.0f};  // only y is used
  Ref<Transform> targetTransform;

  void Start() override;

  static void Reflect(Reflector<RepositionPlane>& r);

 private:
  Co WaitForEditMode();
};

}  // namespace sky
