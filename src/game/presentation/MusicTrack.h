#pragma once
// The background music: a gentle island loop made in code (no file to license), the same
// samples on every run. Chords, a plucked tune and a soft bass over a few bars; every note
// has died away before the loop's end, so it repeats without a seam.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace sky {

struct MusicSettings {
  std::string clipName = "music";
  float tempo = 96.0f;   // beats per minute
  int bars = 8;          // four beats each
  float volume = 0.35f;  // of the music source
  uint32_t seed = 3;     // picks the tune's notes
};

AudioClip MakeMusicTrack(const MusicSettings& settings);
// Registers the track under its name (once per name and settings) and returns the name.
const std::string& RegisterMusicTrack(const MusicSettings& settings);

}  // namespace sky
