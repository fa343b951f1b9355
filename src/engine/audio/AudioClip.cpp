/*
 * Keeps one process-wide table of named clips behind a mutex and synthesizes the built-in ones
 * from sines and seeded noise. Register, Find and Names take the lock and then make sure the
 * built-ins exist, so the cost of synthesis falls on whichever is called first. MakeBuiltIn works
 * without the table: it picks a generator by name and scales the result to a common peak. Clips
 * are handed out as shared pointers to const, so a holder keeps its clip even after the name is
 * given to another.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

namespace sky {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kRate = 22050;

struct Registry {
  std::mutex mutex;
  // The transparent comparator lets Find search with a string_view without building a string.
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  bool builtInsMade = false;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

// The caller must hold r.mutex, since the flag and the map are used here without locking.
// BuiltInNames and MakeBuiltIn don't take that mutex, so calling them under the lock cannot
// deadlock.
void EnsureBuiltIns(Registry& r) {
  if (r.builtInsMade) return;
  r.builtInsMade = true;
  for (const std::string& n : AudioClips::BuiltInNames())
    if (!r.clips.count(n)) r.clips[n] = std::make_shared<const AudioClip>(AudioClips::MakeBuiltIn(n));
}

// A repeatable noise source: same clip every run.
struct Noise {
  uint32_t state = 0x1234567u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, divided by 2^23 and lowered by 1, span -1 to just under 1: a state of
    // 0x80000000 gives exactly 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

std::vector<float> Samples(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// A short fade at both ends so a clip never starts or stops with a click.
void Fade(std::vector<float>& s, float seconds) {
  // Limiting n to half the clip keeps the two ramps from overlapping. At 0.003 s it is 66 samples
  // per end; when it is 0 the loop is skipped, and with it the division by n.
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

AudioClip Engine() {
  // One second holding whole cycles of every part (55, 110, 165 Hz and a 25 Hz throb), so
  // the loop joins without a seam.
  AudioClip c{"engine", kRate, Samples(1.0f), true};
  Noise noise;
  float lowNoise = 0.0f;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float throb = 0.75f + 0.25f * std::sin(kTau * 25.0f * t);
    float v =
        0.45f * std::sin(kTau * 55.0f * t) + 0.3f * std::sin(kTau * 110.0f * t) + 0.15f * std::sin(kTau * 165.0f * t);
    // A one-pole low-pass: each sample moves 5% of the way to the new noise value, which leaves
    // only a rumble.
    lowNoise += (noise.Next() - lowNoise) * 0.05f;
    v = v * throb + 0.25f * lowNoise;
    c.samples[i] = 0.5f * v;
  }
  return c;
}

AudioClip Click() {
  AudioClip c{"click", kRate, Samples(0.04f), false};
  for (size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    c.samples[i] = 0.6f * std::sin(kTau * 1800.0f * t) * std::exp(-t * 120.0f);
  }
  return c;
}

AudioClip Coin() {
  // Two rising notes, B5 then E6, with a bright square-ish tone.
  AudioClip c{"coin", kRate, Samples(0.3f), false};
  for (size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const bool second = t >= 0.08f;
    const float f = second ? 1318.5f : 987.8f;
    // Time since the current note began, so the decay starts again from full level at 0.08 s.
    const float local = second ? t - 0.08f : t;
    const float tone = std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 3.0f * f * t);
    c.samples[i] = 0.35f * tone * std::exp(-local * (second ? 9.0f : 30.0f));
  }
  Fade(c.samples, 0.003f);
  return c;
}

AudioClip Crash() {
  AudioClip c{"crash", kRate, Samples(1.2f), false};
  Noise noise;
  float low = 0.0f;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    low += (noise.Next() - low) * (0.08f + 0.3f * std::exp(-t * 6.0f));  // darker as it dies
    // The phase is 60t - 25t², so the pitch heard is 60 - 50t Hz: it slides from 60 Hz down to 0
    // at the clip's end, 1.2 s.
    const float boom = std::sin(kTau * (60.0f - 25.0f * t) * t) * std::exp(-t * 4.0f);
    c.samples[i] = (0.8f * low + 0.6f * boom) * std::exp(-t * 2.5f);
  }
  Fade(c.samples, 0.002f);
  return c;
}

AudioClip Radio() {
  // A squelch of static, then a beep: a radio call opening.
  AudioClip c{"radio", kRate, Samples(0.35f), false};
  Noise noise;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Stays 0 from 0.3 s on, so the clip ends in 0.05 s of silence.
    float v = 0.0f;
    if (t < 0.08f)
      v = 0.25f * noise.Next();
    else if (t < 0.3f)
      v = 0.4f * std::sin(kTau * 1200.0f * t);
    c.samples[i] = v;
  }
  Fade(c.samples, 0.004f);
  return c;
}

}  // namespace

AudioClipPtr AudioClips::Register(AudioClip clip) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  EnsureBuiltIns(r);
  auto ptr = std::make_shared<const AudioClip>(std::move(clip));
  // The key is read from the stored clip because `clip` has been moved from.
  r.clips[ptr->name] = ptr;
  return ptr;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  EnsureBuiltIns(r);
  auto it = r.clips.find(name);
  return it == r.clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  EnsureBuiltIns(r);
  std::vector<std::string> out;
  for (auto& [n, c] : r.clips) out.push_back(n);
  return out;
}

const std::vector<std::string>& AudioClips::BuiltInNames() {
  static const std::vector<std::string> names = {"engine", "click", "coin", "crash", "radio"};
  return names;
}

// An unknown name yields an empty clip of that name, whose length is 0, rather than an error.
AudioClip AudioClips::MakeBuiltIn(std::string_view name) {
  AudioClip c;
  if (name == "engine")
    c = Engine();
  else if (name == "click")
    c = Click();
  else if (name == "coin")
    c = Coin();
  else if (name == "crash")
    c = Crash();
  else if (name == "radio")
    c = Radio();
  else
    return AudioClip{std::string(name), kRate, {}, false};
  // Every clip peaks at the same level, so no sound clips and none is lost beside the others.
  float peak = 0.0f;
  for (float v : c.samples) peak = std::max(peak, std::fabs(v));
  // A silent clip is left alone, which avoids dividing by zero. Otherwise a peak of 0.5 gives a
  // factor of 1.6 and ends at 0.8.
  if (peak > 0.0f)
    for (float& v : c.samples) v *= 0.8f / peak;
  return c;
}

}  // namespace sky
