#pragma once
// Releases balloons around the player every few seconds while the spawner is high enough:
// each starts 50 units below the spawner's height near the player, rises and is removed after
// its lifetime. Purely for looks: nothing in the game reads them.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace sky {

class BalloonSpawner : public Component {
  SKY_COMPONENT(BalloonSpawner)

  static constexpr float kMinHeight = 50.0f;  // the spawner releases nothing below this
  static constexpr float kDropBelow = 50.0f;  // balloons start this far below the spawner

  Ref<Transform> player;
  Ref<GameObject> balloonPrefab;
  float spawnRadius = 3.0f;
  float minSpawnDelay = 2.0f;
  float maxSpawnDelay = 5.0f;
  float balloonLifetime = 8.0f;
  float minUpwardSpeed = 1.0f;
  float maxUpwardSpeed = 3.0f;
  float horizontalDrift = 0.5f;

  void Start() override;

  // One balloon now, if there is a player and a template; returns it.
  GameObject* SpawnBalloon();

  static void Reflect(Reflector<BalloonSpawner>& r);
};

// Carries a balloon without a rigid body: steady rise with a fresh sideways jitter each frame.
class BalloonMover : public Component {
  SKY_COMPONENT(BalloonMover)

  float upwardSpeed = 0.0f;
  float driftAmount = 0.0f;

  void Init(float speed, float drift) {
    upwardSpeed = speed;
    driftAmount = drift;
  }
  void Update() override;

  static void Reflect(Reflector<BalloonMover>& r);
};

}  // namespace sky
