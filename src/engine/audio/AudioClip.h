#pragma once
// Sounds known by name. The game's clips are short procedural ones made at start ("engine"
// hum loop, "click", "coin", "crash", "radio"): the same samples headless and in a window, so
// a clip's length, and with it when a one-shot ends, does not depend on the audio device.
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

  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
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
