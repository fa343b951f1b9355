#pragma once
// The scene's audio output as data: the master volume and pause switch, and the queue of
// one-shot sounds (PlayOneShot, PlayClipAtPoint) waiting to be heard. The front end's backend
// takes the one-shots by sequence number each frame; without a backend they are kept only
// for a short while, so a headless run does not pile them up. Reach it with
// scene.System<AudioSystem>().
#include "engine/Math.h"
#include "engine/Scene.h"

#include <cstdint>
#include <deque>
#include <string>

namespace sky {

struct OneShot {
  uint64_t sequence = 0;
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool positional = false;  // true: heard from `position`; false: at the listener
  Vec3 position{0.0f};
  double time = 0.0;  // real time it was asked for
};

class AudioSystem final : public SceneSystem {
 public:
  static constexpr size_t kKeptOneShots = 64;

  explicit AudioSystem(Scene&) {}

  float masterVolume = 1.0f;
  bool paused = false;  // the whole output holds (an ad on screen)

  uint64_t PostOneShot(OneShot shot);
  // One-shots with a sequence above `after`, oldest first.
  std::vector<OneShot> OneShotsAfter(uint64_t after) const;
  uint64_t lastSequence() const { return nextSequence_ - 1; }
  const std::deque<OneShot>& recentOneShots() const { return recent_; }

 private:
  std::deque<OneShot> recent_;
  uint64_t nextSequence_ = 1;
};

}  // namespace sky
