#pragma once
// Marks an object (and the colliders on it and below it) as a moving body, which is what makes
// its trigger contacts reported.
//
// Nothing is solved here: a kinematic body goes wherever its transform is put; a body that is not
// kinematic is carried by its `velocity` (and gravity, when `useGravity`) each fixed step, but it
// neither collides with nor is pushed by anything. The collision-detection mode is kept as data.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace sky {

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
SKY_ENUM_NAMES(CollisionDetectionMode, {CollisionDetectionMode::Discrete, "Discrete"},
               {CollisionDetectionMode::Continuous, "Continuous"},
               {CollisionDetectionMode::ContinuousDynamic, "ContinuousDynamic"},
               {CollisionDetectionMode::ContinuousSpeculative, "ContinuousSpeculative"});

class PhysicsWorld;

class Rigidbody : public Component {
  SKY_COMPONENT(Rigidbody)

  bool isKinematic = false;
  bool useGravity = true;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  Vec3 velocity{0.0f};  // world units per second; moves the body only when not kinematic

  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Rigidbody>& r);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace sky
