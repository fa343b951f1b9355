#pragma once
// A burst of particles: the crash explosion. Showing its object (or Play) starts a burst of
// `particleCount` particles thrown out from the object's position; they slow, fall, fade and
// shrink over `lifetime` seconds of game time. Simulated in Update, headless too, with a
// generator of its own (same bursts every run, the game's random sequence untouched), so the front end only draws
// `particles()` as camera-facing quads.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace sky {

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

class ParticleEffect final : public Component {
  SKY_COMPONENT(ParticleEffect)

  int particleCount = 48;
  float lifetime = 1.4f;     // seconds, with +-30% spread per particle
  float startSpeed = 14.0f;  // units per second, with spread
  float startSize = 1.6f;
  float endSize = 0.3f;
  float gravity = 4.0f;  // units per second squared, downwards
  float drag = 1.5f;     // fraction of speed lost per second
  Color startColor = Color::Hex(0xFFD34D);
  Color endColor{0.25f, 0.22f, 0.2f, 0.0f};
  bool playOnEnable = true;
  bool loop = false;  // start a new burst when the last particle is gone

  void Play();
  void Stop();  // removes every particle at once
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override { particles_.clear(); }
  void Update() override;

  static void Reflect(Reflector<ParticleEffect>& r);

 private:
  void Emit();
  std::vector<Particle> particles_;
  bool pendingPlay_ = false;
  int bursts_ = 0;
};

}  // namespace sky
