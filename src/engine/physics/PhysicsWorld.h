#pragma once
// The scene's collision world (scene.System<PhysicsWorld>()), on Bullet's btCollisionWorld with
// a dynamic-tree broadphase. No dynamics solver runs: colliders go where their transforms are.
//
// Each fixed step, after every FixedUpdate, the scene calls FixedStep:
//   1. bodies that are not kinematic move by their velocity (and gravity);
//   2. every collider's pose, scale, shape parameters, trigger flag and attached rigidbody are
//      re-read; changed ones are updated in Bullet;
//   3. detection: broadphase pairs, then narrowphase, only for pairs that can report (below);
//   4. the overlapping pairs are diffed against the previous step's and the notifications are
//      dispatched from that sorted snapshot.
//
// Trigger notification rules:
// - A pair reports when at least one side is a trigger and at least one side has a rigidbody
//   (on the collider's object or an ancestor); two colliders of the same rigidbody never report.
//   Solid-solid contacts report nothing.
// - OnTriggerEnter on the first step of an overlap; OnTriggerStay on every later step while it
//   lasts; OnTriggerExit on the first step it no longer overlaps. A pair whose side is disabled
//   or whose object is deactivated counts as not overlapping from then on: its exit comes on the
//   next fixed step (unless the side is back and still overlapping by then).
// - Both sides are told, each with the other collider: every live component of the collider's
//   object (disabled components too, so a callback can switch its component back on; not
//   components being destroyed).
// - A destroyed collider cannot be handed to anyone after it is gone, so its pairs end when it
//   is removed (at the end of the frame of Destroy, or at once outside a frame): the other side's
//   live components get OnTriggerExit with the dying collider, still readable during the call;
//   the dying side is not told.
// - Order: exits, then enters, then stays; within each, pairs sorted by the creation order of
//   their first collider, then of their second; in a pair the first-created side is told first.
//   Callbacks may disable, deactivate, destroy or create colliders: dispatch works on a snapshot
//   and skips sides that are no longer alive; changes are seen by the next step.
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace sky {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity{0.0f, -9.81f, 0.0f};

  void FixedStep(float dt) override;

  bool Raycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance, LayerMask mask = kAllLayers,
               bool hitTriggers = true);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                       bool hitTriggers = true);

  // Brings Bullet up to date with the colliders' transforms and parameters (done before each
  // step and each query).
  void Sync();

  // World box of a collider's shape (see Collider::bounds).
  Bounds BoundsOf(const Collider& c);

  size_t colliderCount() const;
  // Pairs overlapping after the last step (those that report), for tests and the inspector.
  size_t overlappingPairCount() const;

  // ---- called by the components ----
  void Add(Collider& c);
  void Remove(Collider& c);
  // The collider is being destroyed: its pairs end now, and while it is still whole
  // (`tellOthers`, from OnDestroy) the other sides get OnTriggerExit.
  void Forget(Collider& c, bool tellOthers);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
