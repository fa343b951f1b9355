/*
 * A coroutine waits a random delay, checks the spawner's height and launches one balloon, for as
 * long as the spawner exists. SpawnBalloon, also exposed as an operation, places a copy of the
 * template, gives it its motion and books its removal. A copy with a Rigidbody gets a launch
 * velocity once; one without is moved each frame by a BalloonMover, added if absent.
 */
#include "game/presentation/BalloonSpawner.h"

#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sky {
namespace {

// A point on the unit sphere, uniform.
Vec3 OnUnitSphere(Random& random) {
  // A uniform height z and a uniform angle cover the sphere evenly by area; z = 0.6 leaves a ring
  // of radius 0.8. The clamp keeps rounding from handing sqrt a negative.
  const float z = random.Range(-1.0f, 1.0f);
  const float a = random.Range(0.0f, 6.28318530718f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Co SpawnForever(BalloonSpawner* self) {
  Ref<BalloonSpawner> ref(self);
  for (;;) {
    BalloonSpawner* s = ref.Get();
    if (!s) co_return;
    co_await WaitSeconds(s->scene().random().Range(s->minSpawnDelay, s->maxSpawnDelay));
    // The spawner may be destroyed during the wait, so the pointer taken before it is looked up
    // again.
    s = ref.Get();
    if (!s) co_return;
    if (s->transform().position().y > BalloonSpawner::kMinHeight) s->SpawnBalloon();
  }
}

}  // namespace

void BalloonSpawner::Start() { scene().scheduler().Start(this, SpawnForever(this)); }

GameObject* BalloonSpawner::SpawnBalloon() {
  Transform* target = player.Get();
  GameObject* prefab = balloonPrefab.Get();
  if (!target || !prefab) return nullptr;
  Random& random = scene().random();
  const Vec3 v = OnUnitSphere(random);
  Vec3 at = target->position() + Vec3(v.x, std::fabs(v.y), v.z) * spawnRadius;
  GameObject* balloon = scene().Instantiate(*prefab, at, Quat(1, 0, 0, 0));
  // Only x and z of the first point survive: with the spawner at y 120 the balloon starts at 70,
  // whatever the player's height.
  at.y = transform().position().y - kDropBelow;
  balloon->transform().SetPosition(at);
  balloon->SetActive(true);
  const float speed = random.Range(minUpwardSpeed, maxUpwardSpeed);
  if (Rigidbody* body = balloon->GetComponent<Rigidbody>()) {
    const Vec3 dir(random.Range(-horizontalDrift, horizontalDrift), 1.0f,
                   random.Range(-horizontalDrift, horizontalDrift));
    // Normalising makes speed the total speed, so sideways drift takes a little from the rise; a
    // BalloonMover rises at the full speed.
    body->velocity = glm::normalize(dir) * speed;
  } else {
    BalloonMover* mover = balloon->GetComponent<BalloonMover>();
    if (!mover) mover = balloon->AddComponent<BalloonMover>();
    mover->Init(speed, horizontalDrift);
  }
  scene().Destroy(balloon, balloonLifetime);
  return balloon;
}

void BalloonSpawner::Reflect(Reflector<BalloonSpawner>& r) {
  r.Field("player", &BalloonSpawner::player);
  r.Field("balloonPrefab", &BalloonSpawner::balloonPrefab);
  r.Field("spawnRadius", &BalloonSpawner::spawnRadius);
  r.Field("minSpawnDelay", &BalloonSpawner::minSpawnDelay);
  r.Field("maxSpawnDelay", &BalloonSpawner::maxSpawnDelay);
  r.Field("balloonLifetime", &BalloonSpawner::balloonLifetime);
  r.Field("minUpwardSpeed", &BalloonSpawner::minUpwardSpeed);
  r.Field("maxUpwardSpeed", &BalloonSpawner::maxUpwardSpeed);
  r.Field("horizontalDrift", &BalloonSpawner::horizontalDrift);
  r.Op("SpawnBalloon", &BalloonSpawner::SpawnBalloon);
}

void BalloonMover::Update() {
  Random& random = scene().random();
  const float dt = time().deltaTime;
  const Vec3 step(random.Range(-driftAmount, driftAmount), upwardSpeed, random.Range(-driftAmount, driftAmount));
  transform().SetPosition(transform().position() + step * dt);
}

void BalloonMover::Reflect(Reflector<BalloonMover>& r) {
  r.Field("upwardSpeed", &BalloonMover::upwardSpeed).Field("driftAmount", &BalloonMover::driftAmount);
}

}  // namespace sky
