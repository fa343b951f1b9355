#pragma once
// A box collider: `size` along the object's local axes, centred on `center`; both scale with the
// transform.
#include "engine/physics/Collider.h"

namespace sky {

class BoxCollider : public Collider {
  SKY_COMPONENT(BoxCollider)

  Vec3 center{0.0f};
  Vec3 size{1.0f};

  BoxCollider() = default;
  BoxCollider(const Vec3& boxCenter, const Vec3& boxSize) : center(boxCenter), size(boxSize) {}

  ShapeKey shapeKey() const override { return {size.x, size.y, size.z, 0, 0, 0, 0, 0}; }
  Vec3 shapeCenter() const override { return center; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  static void Reflect(Reflector<BoxCollider>& r);
};

}  // namespace sky
