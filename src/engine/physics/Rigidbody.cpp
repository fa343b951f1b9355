/*
 * Registers a rigidbody with its scene's PhysicsWorld while it is enabled, and takes it out again
 * on disable or destruction, whichever comes first.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

// world_ is left out and starts null, so a copy is not taken for registered before its own
// OnEnable.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      isKinematic(o.isKinematic),
      useGravity(o.useGravity),
      collisionDetectionMode(o.collisionDetectionMode),
      velocity(o.velocity) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Field("velocity", &Rigidbody::velocity);
}

}  // namespace sky
