#pragma once
// A sound emitter on an object: a clip with volume, pitch, mute and loop, started and stopped
// by the game, plus one-shots layered over it. Sources are grouped by their object's tag
// ("Sound" effects, "Music"): the sound settings mute a whole group at once.
//
// Playback is kept as data: `time` advances with real time times pitch while playing, and a
// clip that is not looping stops at its end, headless too. The front end mirrors each source
// onto the audio device; `playCount` tells it when the clip was (re)started.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace sky {

class AudioSource final : public Component {
  SKY_COMPONENT(AudioSource)

  std::string clip;  // name in AudioClips
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;  // 0: heard the same everywhere, 1: from the object's position
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever this source plays, with this source's volume and pitch
  // (volumeScale multiplies the volume). Muted sources stay silent.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_ && !paused_; }
  float playbackTime() const { return time_; }  // seconds into the clip
  uint64_t playCount() const { return playCount_; }
  // The loudness the device should use: 0 when muted.
  float effectiveVolume() const { return mute ? 0.0f : Math::Clamp01(volume); }

  // A one-shot heard from a point of the world, not tied to any source.
  static void PlayClipAtPoint(Scene& scene, const std::string& clipName, const Vec3& position, float volume = 1.0f);
  // Every source on an active object with that tag (the sound settings' groups).
  static std::vector<AudioSource*> FindByTag(Scene& scene, std::string_view tag, bool includeInactive = false);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(Reflector<AudioSource>& r);

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  uint64_t playCount_ = 0;
};

}  // namespace sky
