/*
 * Ties a collider's lifecycle to its scene's physics world: enabling adds it, disabling removes
 * it, and destruction makes the world forget it. The leaving paths check world_ first, so they do
 * nothing for a collider that no world holds.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

Collider::~Collider() {
  // Normally gone through OnDisable/OnDestroy already; the world clears these when it goes first.
  if (world_) world_->Forget(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!gameObject_) return nullptr;
  // Starts at the collider's own object, so a body there wins over one on a parent. A disabled
  // body is passed over and the climb continues.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (!c->IsPendingDestroy() && c->enabled())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) return rb;
  return nullptr;
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Forget(*this, true);
}

Bounds Collider::bounds() const {
  if (world_) return world_->BoundsOf(*this);
  Bounds b;
  if (gameObject_) b.center = transform().position();
  return b;
}

void Collider::Reflect(Reflector<Collider>& r) {
  // "enabled" comes with every component.
  r.Field("isTrigger", &Collider::isTrigger).Property<Bounds>("bounds", [](Collider& c) { return c.bounds(); });
}

}  // namespace sky
