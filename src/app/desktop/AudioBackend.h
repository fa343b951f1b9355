#pragma once
// Plays the scene's audio data on a device: OpenAL Soft when a device opens, otherwise a
// silent backend that only keeps up with the one-shot queue (headless runs, CI, no sound card).
#include <memory>
#include <string>

namespace sky {

class Scene;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Mirrors sources, one-shots and the listener onto the device; once per frame.
  virtual void Update(Scene& scene) = 0;
  // The scene is about to go away: stop and drop everything tied to it.
  virtual void Forget() = 0;
  virtual bool audible() const = 0;
  virtual std::string name() const = 0;

  // OpenAL when `tryDevice` and a device opens; the silent backend otherwise (logged once).
  // The device is opened on a worker: the game stays silent for the frames that takes.
  static std::unique_ptr<AudioBackend> Create(bool tryDevice);
};

}  // namespace sky
