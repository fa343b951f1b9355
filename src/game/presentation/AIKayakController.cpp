/*
 * Steers an object round a closed loop of waypoints. Each frame it turns part of the way toward
 * the current one and then moves along its own forward direction, so it swings round in curves.
 * The second component simply spins its object about its own axes.
 */
#include "game/presentation/AIKayakController.h"

#include "engine/Scene.h"

#include <glm/geometric.hpp>

namespace sky {

void AIKayakController::Update() {
  if (waypoints.empty()) return;
  if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int32_t>(waypoints.size()))
    currentWaypointIndex = 0;
  Transform* target = waypoints[static_cast<size_t>(currentWaypointIndex)].Get();
  if (!target) {
    // A waypoint removed from the scene is passed over.
    currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int32_t>(waypoints.size());
    // At most one missing waypoint is passed per frame, so a list of nothing but missing ones
    // cannot loop forever.
    return;
  }
  Transform& t = transform();
  const float dt = time().deltaTime;
  const Vec3 toTarget = target->position() - t.position();
  // A near-zero vector has no direction to look along. Otherwise a rotationSpeed of 2 at 0.02 s
  // per frame closes 4% of the remaining angle.
  if (glm::length(toTarget) > 1e-5f)
    t.SetRotation(Math::Slerp(t.rotation(), Math::LookRotation(toTarget), rotationSpeed * dt));
  t.SetPosition(t.position() + t.forward() * (moveSpeed * dt));
  // Measured after the move; with three waypoints, reaching index 2 leads back to 0.
  if (glm::length(target->position() - t.position()) < stopDistance)
    currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int32_t>(waypoints.size());
}

void AIKayakController::Reflect(Reflector<AIKayakController>& r) {
  r.Field("moveSpeed", &AIKayakController::moveSpeed);
  r.Field("rotationSpeed", &AIKayakController::rotationSpeed);
  r.Field("stopDistance", &AIKayakController::stopDistance);
  r.Field("waypoints", &AIKayakController::waypoints);
  r.Field("currentWaypointIndex", &AIKayakController::currentWaypointIndex);
}

// Unscaled time keeps it turning while the time scale is 0.
void Rotator_3::Update() { transform().Rotate(direction * (RotationSpeed * time().unscaledDeltaTime), Space::Self); }

void Rotator_3::Reflect(Reflector<Rotator_3>& r) {
  r.Field("RotationSpeed", &Rotator_3::RotationSpeed).Field("direction", &Rotator_3::direction);
}

}  // namespace sky
