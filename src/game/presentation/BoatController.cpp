/*
 * Start records the rest height, the centre and a random heading; Update then moves the boat, sets
 * its height from a sine wave and steers it if it is outside the radius.
 */
#include "game/presentation/BoatController.h"

#include "engine/Scene.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sky {

Transform& BoatController::Boat() const {
  Transform* b = boat.Get();
  return b ? *b : transform();
}

void BoatController::Start() {
  Transform& b = Boat();
  baseY = b.position().y;
  // An all-zero centre means unset and is replaced by this component's own position, not the
  // boat's.
  if (areaCenter == Vec3(0.0f)) areaCenter = transform().position();
  b.SetRotation(Math::Euler(0.0f, scene().random().Range(0.0f, 360.0f), 0.0f));
  startTime_ = time().time;
}

void BoatController::Update() {
  Transform& b = Boat();
  const float dt = time().deltaTime;
  const float t = static_cast<float>(time().time - startTime_);
  Vec3 p = b.position() + b.forward() * (moveSpeed * dt);
  // Height is computed from baseY rather than added to, so the bob cannot accumulate: with the
  // defaults it stays within 0.3 of it.
  p.y = baseY + floatAmplitude * std::sin(t * floatFrequency);
  b.SetPosition(p);
  const Vec3 toCentre = areaCenter - p;
  if (glm::length(toCentre) > areaRadius) {
    const Quat look = Math::LookRotation(toCentre, Math::Up);
    b.SetRotation(Math::Slerp(b.rotation(), look, turnSpeed * dt));
  }
}

void BoatController::Reflect(Reflector<BoatController>& r) {
  r.Field("moveSpeed", &BoatController::moveSpeed);
  r.Field("turnSpeed", &BoatController::turnSpeed);
  r.Field("floatAmplitude", &BoatController::floatAmplitude);
  r.Field("floatFrequency", &BoatController::floatFrequency);
  r.Field("areaCenter", &BoatController::areaCenter);
  r.Field("areaRadius", &BoatController::areaRadius);
  r.Field("boat", &BoatController::boat);
  r.Field("baseY", &BoatController::baseY);
}

}  // namespace sky
