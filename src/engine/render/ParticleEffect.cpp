/*
 * Runs a burst entirely on particles_: Emit replaces the list, Update ages, moves and removes its
 * entries, and ColorOf and SizeOf work out a particle's look from its age without changing it. A
 * Play that comes before the component is attached is kept in pendingPlay_ until OnEnable emits
 * it.
 */
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"

#include "engine/Random.h"
#include "engine/Scene.h"

#include <cmath>

namespace sky {

void ParticleEffect::Play() {
  // Emitting needs the object's position and the scene's generator; before the component is
  // attached the burst waits for OnEnable.
  if (!gameObject_) {
    pendingPlay_ = true;
    return;
  }
  Emit();
}

void ParticleEffect::Stop() {
  particles_.clear();
  pendingPlay_ = false;
}

void ParticleEffect::Awake() { RenderRegistry::Join(*this); }
void ParticleEffect::OnDestroy() { RenderRegistry::Leave(*this); }

void ParticleEffect::OnEnable() {
  // Both reasons to start share one Emit, so a waiting Play does not add a second burst.
  if (playOnEnable || pendingPlay_) Emit();
  pendingPlay_ = false;
}

void ParticleEffect::Emit() {
  // Its own generator: a cosmetic burst must not shift the game's random sequence.
  Random rnd(0x5EEDu + 7919u * static_cast<uint64_t>(bursts_++));
  const Vec3 origin = transform().position();
  particles_.clear();
  particles_.reserve(static_cast<size_t>(std::max(0, particleCount)));
  for (int i = 0; i < particleCount; ++i) {
    // Directions spread over a sphere, biased upwards like a fireball.
    const float yaw = rnd.Range(0.0f, 2.0f * Math::Pi);
    const float up = rnd.Range(-0.3f, 1.0f);
    // Horizontal length that makes dir a unit vector: up = 0.6 leaves flat = 0.8.
    const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
    const Vec3 dir{flat * std::cos(yaw), up, flat * std::sin(yaw)};
    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed * rnd.Range(0.4f, 1.0f);
    p.lifetime = lifetime * rnd.Range(0.7f, 1.3f);
    p.size = startSize * rnd.Range(0.7f, 1.3f);
    particles_.push_back(p);
  }
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  return Math::Lerp(startColor, endColor, p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f);
}

float ParticleEffect::SizeOf(const Particle& p) const {
  const float t = p.lifetime > 0.0f ? Math::Clamp01(p.age / p.lifetime) : 1.0f;
  // p.size already holds its random spread, so only the ratio of the sizes is applied: 0.3 / 1.6
  // ends each particle at 0.1875 of its own size. The floor avoids dividing by zero.
  return p.size * Math::LerpUnclamped(1.0f, endSize / std::max(1e-4f, startSize), t);
}

void ParticleEffect::Update() {
  // After Stop the list is empty and the loop restart below is not reached, so a looping effect
  // stays stopped.
  if (particles_.empty()) return;
  const float dt = Component::time().deltaTime;
  // Drag 1.5 over a 0.1 s step keeps 0.85 of the velocity; the clamp stops a long step from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity *= keep;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (particles_.empty() && loop) Emit();
}

void ParticleEffect::Reflect(Reflector<ParticleEffect>& r) {
  r.Field("particleCount", &ParticleEffect::particleCount)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Field("startSpeed", &ParticleEffect::startSpeed)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("endSize", &ParticleEffect::endSize)
      .Field("gravity", &ParticleEffect::gravity)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("playOnEnable", &ParticleEffect::playOnEnable)
      .Field("loop", &ParticleEffect::loop);
  r.Property<bool>("isPlaying", [](ParticleEffect& p) { return p.isPlaying(); });
  r.Property<int>("aliveCount", [](ParticleEffect& p) { return static_cast<int>(p.particles().size()); });
  r.Op("Play", &ParticleEffect::Play);
  r.Op("Stop", &ParticleEffect::Stop);
}

}  // namespace sky
