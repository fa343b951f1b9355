#pragma once
// A capsule collider: `height` end to end (caps included) along a local axis (`direction` 0 = x,
// 1 = y, 2 = z), `radius` around it. The height scales with that axis, the radius with the larger
// of the other two; a height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace sky {

class CapsuleCollider : public Collider {
  SKY_COMPONENT(CapsuleCollider)

  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  CapsuleCollider() = default;
  CapsuleCollider(float capsuleRadius, float capsuleHeight, int axis = 1, const Vec3& capsuleCenter = Vec3(0.0f))
      : center(capsuleCenter), radius(capsuleRadius), height(capsuleHeight), direction(axis) {}

  ShapeKey shapeKey() const override { return {radius, height, static_cast<float>(direction), 0, 0, 0, 0, 0}; }
  Vec3 shapeCenter() const override { return center; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  static void Reflect(Reflector<CapsuleCollider>& r);
};

}  // namespace sky
