#pragma once
// Base of every collision shape on an object. A collider takes part in detection and queries
// while it is enabled and its object is active: it joins the scene's PhysicsWorld on OnEnable
// and leaves it on OnDisable / OnDestroy. Its layer is its object's layer; its pose and scale are
// its transform's world pose and lossy scale, re-read every fixed step and before each query.
//
// A trigger reports OnTriggerEnter / Stay / Exit (see PhysicsWorld.h for the exact rules); a
// solid collider only blocks ray casts and shows up in overlaps.
#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

#include <array>
#include <memory>

class btCollisionShape;

namespace sky {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

class Collider : public Component {
 public:
  static constexpr const char* TypeName = "Collider";

  bool isTrigger = false;

  Collider() = default;
  // A copy is a new collider: it is not registered until it is enabled in its own scene.
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}
  ~Collider() override;

  // The nearest enabled Rigidbody on this object or an ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape (the transform's position with no size when the collider
  // has no shape or is not in the world).
  Bounds bounds() const;
  // Known to the physics world right now (enabled and active); a collider whose parameters make
  // no shape (zero size, a broken mesh) is known but touches nothing.
  bool isRegistered() const { return entry_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Collider>& r);

  // ---- for the physics world ----
  // The numbers that define the shape; when they change the shape is built again.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  // Offset of the shape from the transform, in the object's local (unscaled) space.
  virtual Vec3 shapeCenter() const { return Vec3(0.0f); }
  // A Bullet shape for the given lossy scale, or null when the parameters make no shape.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
};

}  // namespace sky
