#pragma once
// A simple orbit camera: a drag with the primary mouse button, or one finger, turns it around
// its target.
#include "engine/Component.h"
#include "engine/Transform.h"

namespace sky {

class MouseDragRotator : public Component {
  SKY_COMPONENT(MouseDragRotator)

  Ref<Transform> target;
  float distance = 5.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;

  void Start() override;
  void LateUpdate() override;

  // The angle wrapped into (-360, 360), keeping its sign, then clamped into [min, max].
  static float ClampAngle(float angle, float min, float max);

  float x() const { return x_; }
  float y() const { return y_; }

  static void Reflect(Reflector<MouseDragRotator>& r);

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace sky
