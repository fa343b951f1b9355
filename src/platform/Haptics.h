#pragma once
// Short vibration pulses for taps on the hangar parts.
#include <memory>

namespace sky {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void SoftImpact() = 0;
};

// Nothing to shake (headless runs, no device). Counts pulses so tests can check for them.
class NullHaptics final : public Haptics {
 public:
  void SoftImpact() override { ++pulses_; }
  int Pulses() const { return pulses_; }

 private:
  int pulses_ = 0;
};

// The first SDL haptic device, or nothing when there is none. Only the app, which links SDL,
// makes one; call after SDL_Init.
std::shared_ptr<Haptics> MakeSdlHaptics();

}  // namespace sky
