#pragma once
// A boat cruising inside a circle on the water: straight ahead, bobbing, and turning back
// towards the centre whenever it has left the circle.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace sky {

class BoatController : public Component {
  SKY_COMPONENT(BoatController)

  float moveSpeed = 3.0f;
  float turnSpeed = 2.0f;
  float floatAmplitude = 0.3f;
  float floatFrequency = 1.0f;
  Vec3 areaCenter{0.0f};
  float areaRadius = 20.0f;
  Ref<Transform> boat;  // empty: this object
  float baseY = 0.0f;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<BoatController>& r);

 private:
  Transform& Boat() const;
  double startTime_ = 0.0;
};

}  // namespace sky
