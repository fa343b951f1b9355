#pragma once
// A kayak paddling round its waypoints: it turns towards the current one, paddles along its
// own heading, and takes the next one (wrapping to the first) once it is close.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <vector>

namespace sky {

class AIKayakController : public Component {
  SKY_COMPONENT(AIKayakController)

  float moveSpeed = 5.0f;
  float rotationSpeed = 2.0f;
  float stopDistance = 1.0f;
  std::vector<Ref<Transform>> waypoints;
  int32_t currentWaypointIndex = 0;

  void Update() override;

  static void Reflect(Reflector<AIKayakController>& r);
};

// Spins its object about its own axes in real time, so it keeps turning while the game is paused.
class Rotator_3 : public Component {
  SKY_COMPONENT(Rotator_3)

  float RotationSpeed = 100.0f;  // degrees per second
  Vec3 direction{0.0f, 1.0f, 0.0f};

  void Update() override;

  static void Reflect(Reflector<Rotator_3>& r);
};

}  // namespace sky
