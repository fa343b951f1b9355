#include "game/presentation/MusicTrack.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kRate = 22050;

float Midi(int note) { return 440.0f * std::pow(2.0f, (static_cast<float>(note) - 69.0f) / 12.0f); }

// Adds one note: a few harmonics under an attack-decay envelope that reaches zero at `length`.
void AddNote(std::vector<float>& out, size_t start, float seconds, float freq, float gain, float brightness,
             float attack) {
  if (start >= out.size()) return;
  // Cut short at the loop's end, the envelope still reaches zero there: no click on the repeat.
  seconds = std::min(seconds, static_cast<float>(out.size() - start) / kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  // The tone's phase turns by a fixed step a sample: a rotating (sin, cos) pair, kept in double so
  // that a bar-long note does not drift, gives the harmonics without a sine call a sample (the
  // whole track is made before the first frame, and a phone's browser felt those calls).
  const double step = static_cast<double>(kTau) * freq / kRate;
  const double cs = std::cos(step), sn = std::sin(step);
  double s1 = 0.0, c1 = 1.0;
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float rise = std::min(1.0f, t / attack);
    const float fall = 1.0f - t / seconds;
    const float env = rise * fall * fall;
    const float sin1 = static_cast<float>(s1);
    const float sin2 = static_cast<float>(2.0 * s1 * c1);
    const float sin3 = static_cast<float>(s1 * (3.0 - 4.0 * s1 * s1));
    const float v = sin1 + brightness * 0.5f * sin2 + brightness * 0.25f * sin3;
    out[start + i] += gain * env * v;
    const double s2 = s1 * cs + c1 * sn;
    c1 = c1 * cs - s1 * sn;
    s1 = s2;
  }
}

}  // namespace

namespace {
size_t TrackFrames(const MusicSettings& s) {
  const float beat = 60.0f / std::clamp(s.tempo, 40.0f, 200.0f);
  return static_cast<size_t>(std::clamp(s.bars, 1, 32) * 4 * beat * kRate);
}
}  // namespace

AudioClip MakeMusicTrack(const MusicSettings& s) {
  const float tempo = std::clamp(s.tempo, 40.0f, 200.0f);
  const int bars = std::clamp(s.bars, 1, 32);
  const float beat = 60.0f / tempo;
  AudioClip clip{s.clipName, kRate, std::vector<float>(TrackFrames(s), 0.0f), true};

  // C major, a sunny I - vi - IV - V walk, one chord a bar.
  static constexpr std::array<std::array<int, 3>, 4> kChords = {
      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  static constexpr std::array<int, 8> kScale = {72, 74, 76, 79, 81, 84, 79, 76};  // pentatonic-ish tune notes
  uint32_t state = s.seed * 2654435761u + 1u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  };

  for (int bar = 0; bar < bars; ++bar) {
    const auto& chord = kChords[static_cast<size_t>(bar % 4)];
    const size_t barStart = static_cast<size_t>(bar * 4 * beat * kRate);
    // Pad: the chord held for the bar, soft attack.
    for (int note : chord) AddNote(clip.samples, barStart, 4 * beat * 0.98f, Midi(note), 0.10f, 0.2f, 0.25f);
    // Bass: root on beats one and three.
    for (int b : {0, 2})
      AddNote(clip.samples, barStart + static_cast<size_t>(b * beat * kRate), 2 * beat * 0.95f, Midi(chord[0] - 24),
              0.22f, 0.4f, 0.01f);
    // Tune: plucked eighths, some left out, chord tones favoured on the beat.
    for (int e = 0; e < 8; ++e) {
      if (next() % 5 == 0) continue;
      const int note = (e % 2 == 0) ? chord[next() % 3] + 12 : kScale[next() % kScale.size()];
      AddNote(clip.samples, barStart + static_cast<size_t>(e * beat * 0.5f * kRate), beat * 0.9f, Midi(note), 0.12f,
              0.8f, 0.005f);
    }
  }
  // Peak at 0.8 so it never clips, whatever the chords add up to.
  float peak = 0.0f;
  for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
  if (peak > 0.0f)
    for (float& v : clip.samples) v *= 0.8f / peak;
  // Ends on silence: the last notes have died away (the envelopes reach zero by their length).
  return clip;
}

const std::string& RegisterMusicTrack(const MusicSettings& settings) {
  AudioClipPtr existing = AudioClips::Find(settings.clipName);
  if (!existing || existing->sampleCount() == 0) {
    // Its length now, its samples when a device first plays it: nothing waits for them at start.
    AudioClip clip{settings.clipName, kRate, {}, true};
    clip.frames = TrackFrames(settings);
    clip.make = [settings] { return MakeMusicTrack(settings).samples; };
    AudioClips::Register(std::move(clip));
  }
  return settings.clipName;
}

}  // namespace sky
