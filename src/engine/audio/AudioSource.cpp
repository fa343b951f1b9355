/*
 * Runs each source as a small state machine of a playing flag, a paused flag and a time, without
 * touching an audio device. Play restarts the time and raises the play count, Update moves the
 * time on and wraps or stops it at the clip's end, and disabling the component stops it. One-shots
 * leave this state alone: they are filled in here and posted to the scene's AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <mutex>
#include <set>

namespace sky {
namespace {

void WarnUnknownClip(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  // insert reports true only for a new name, so a clip played over and over is logged once per
  // run.
  if (warned.insert(name).second) Log::Warning("Audio clip \"{}\" is not known; it plays as silence", name);
}

}  // namespace

void AudioSource::Play() {
  if (clip.empty()) return;  // nothing to play, as with no clip assigned
  // An unknown clip still enters the playing state; Update then ends it, or keeps it waiting if it
  // loops.
  if (!AudioClips::Find(clip)) WarnUnknownClip(clip);
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  // Ignored on a stopped source, so the paused flag is never set without the playing flag.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!gameObject_ || clipName.empty() || mute) return;
  OneShot s;
  s.clip = clipName;
  // Only the source's own volume is capped at 1: volume 0.5 with a scale of 3 posts 1.5.
  s.volume = Math::Clamp01(volume) * std::max(0.0f, volumeScale);
  s.pitch = pitch;
  // A one-shot is either positional or not, so the blend is cut at the middle: exactly 0.5 still
  // counts as not positional.
  s.positional = spatialBlend > 0.5f;
  s.position = transform().position();
  s.time = Component::time().unscaledTime;
  scene().System<AudioSystem>().PostOneShot(std::move(s));
}

void AudioSource::PlayClipAtPoint(Scene& scene, const std::string& clipName, const Vec3& position, float volume) {
  if (clipName.empty()) return;
  OneShot s;
  s.clip = clipName;
  s.volume = std::max(0.0f, volume);
  s.positional = true;
  s.position = position;
  s.time = scene.time().unscaledTime;
  scene.System<AudioSystem>().PostOneShot(std::move(s));
}

std::vector<AudioSource*> AudioSource::FindByTag(Scene& scene, std::string_view tag, bool includeInactive) {
  std::vector<AudioSource*> out;
  for (AudioSource* a : scene.FindObjectsOfType<AudioSource>(includeInactive))
    if (a->gameObject().CompareTag(tag)) out.push_back(a);
  return out;
}

void AudioSource::OnEnable() {
  // OnDisable resets the source, so enabling it again starts the clip from the beginning. The
  // playing_ test spares a sound that was already started.
  if (playOnAwake && !clip.empty() && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_ || paused_) return;
  // Sound runs on real time: a frozen game (time scale 0) still hears its music.
  time_ += Component::time().unscaledDeltaTime * std::max(0.0f, pitch);
  // Looked up by name on each update, so a clip registered or replaced during play takes effect at
  // once.
  const AudioClipPtr c = AudioClips::Find(clip);
  const float length = c ? c->length() : 0.0f;
  if (length <= 0.0f) {
    // Nothing to hear: a looping source stays "playing" silently (the game may register the
    // clip later); a single play of nothing ends at once.
    if (!loop) Stop();
    return;
  }
  // The remainder keeps the overshoot: 1.25 s into a 1 s loop becomes 0.25 s, and a step longer
  // than the clip wraps too.
  if (time_ >= length) {
    if (loop)
      time_ = std::fmod(time_, length);
    else
      Stop();
  }
}

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend);
  r.Property<bool>("isPlaying", [](AudioSource& a) { return a.isPlaying(); });
  r.Op("Play", &AudioSource::Play);
  r.Op("Stop", &AudioSource::Stop);
  r.Op("Pause", &AudioSource::Pause);
  r.Op("UnPause", &AudioSource::UnPause);
  r.Op("PlayOneShot", &AudioSource::PlayOneShot);
}

}  // namespace sky
