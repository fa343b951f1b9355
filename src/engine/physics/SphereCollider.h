#pragma once
// A sphere collider of `radius` around `center`. Under a non-uniform scale the sphere stays
// round: the radius grows with the largest scale axis.
#include "engine/physics/Collider.h"

namespace sky {

class SphereCollider : public Collider {
  SKY_COMPONENT(SphereCollider)

  Vec3 center{0.0f};
  float radius = 0.5f;

  SphereCollider() = default;
  explicit SphereCollider(float sphereRadius, const Vec3& sphereCenter = Vec3(0.0f))
      : center(sphereCenter), radius(sphereRadius) {}

  ShapeKey shapeKey() const override { return {radius, 0, 0, 0, 0, 0, 0, 0}; }
  Vec3 shapeCenter() const override { return center; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  static void Reflect(Reflector<SphereCollider>& r);
};

}  // namespace sky
