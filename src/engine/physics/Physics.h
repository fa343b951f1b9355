#pragma once
// Scene queries against the colliders of a scene's PhysicsWorld: a ray cast for the nearest
// hit and a sphere overlap. Colliders moved since the last fixed step are seen where they are now.
#include "engine/Layers.h"
#include "engine/Math.h"

#include <vector>

namespace sky {

class Scene;
class Collider;
class GameObject;
class Transform;

// What a ray cast hit. The pointers are for the caller's frame only; keep Ref<T> beyond it.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // faces back towards the ray's origin
  float distance = 0.0f;
};

namespace Physics {

// The nearest collider on `mask` along the ray within `maxDistance`; false (and `hit` reset)
// when there is none or `dir` is zero. A ray that starts inside a solid shape (box, sphere,
// capsule, convex mesh) does not hit it; a non-convex mesh is a surface, hit from either side.
// Equal distances go to the collider created first.
bool Raycast(Scene& scene, const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance,
             LayerMask mask = kAllLayers, bool hitTriggers = true);

// Every collider on `mask` that touches or lies inside the sphere, triggers included unless
// `hitTriggers` is false, in creation order.
std::vector<Collider*> OverlapSphere(Scene& scene, const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                     bool hitTriggers = true);

}  // namespace Physics
}  // namespace sky
