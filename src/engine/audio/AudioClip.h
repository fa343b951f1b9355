#pragma once
// Sounds known by name. The game's clips are short procedural ones made at start ("engine"
// hum loop, "click", "coin", "crash", "radio"): the same samples headless and in a window, so
// a clip's length, and with it when a one-shot ends, does not depend on the audio device.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;  // mono, -1..1
  bool loopable = false;       // starts and ends on a zero crossing of the same phase
  // Or, for a long clip, no samples yet but how many there will be and what makes them: the
  // device makes them when it first plays the clip, so a headless run never does, and the
  // clip's length is the same either way.
  size_t frames = 0;
  std::function<std::vector<float>()> make;

  size_t sampleCount() const { return samples.empty() && make ? frames : samples.size(); }
  float length() const { return sampleRate > 0 ? static_cast<float>(sampleCount()) / sampleRate : 0.0f; }
  // The samples, held or made now (empty when a maker makes the wrong number of them).
  std::vector<float> Samples() const {
    if (!samples.empty() || !make) return samples;
    std::vector<float> made = make();
    return made.size() == frames ? made : std::vector<float>{};
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // Replaces a clip of the same name.
  static AudioClipPtr Register(AudioClip clip);
  // Null for a name nobody registered (the built-in clips are registered on first lookup).
  static AudioClipPtr Find(std::string_view name);
  static std::vector<std::string> Names();
  // The procedural clips, deterministic: "engine", "click", "coin", "crash", "radio".
  static AudioClip MakeBuiltIn(std::string_view name);
  static const std::vector<std::string>& BuiltInNames();
};

}  // namespace sky
