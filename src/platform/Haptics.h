#pragma once
// Short vibration pulses: a soft one for taps on the hangar parts and a payment, a firmer one
// for a completed landing, a heavy one for a crash.
#include <array>
#include <memory>

namespace sky {

enum class HapticImpact { Soft, Medium, Heavy };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void SoftImpact() = 0;
  // A device without strengths gives the soft pulse for each.
  virtual void Impact(HapticImpact impact) {
    (void)impact;
    SoftImpact();
  }
};

// Nothing to shake (headless runs, no device). Counts pulses so tests can check for them.
class NullHaptics final : public Haptics {
 public:
  void SoftImpact() override { Impact(HapticImpact::Soft); }
  void Impact(HapticImpact impact) override { ++counts_[static_cast<size_t>(impact)]; }
  int Pulses() const { return counts_[0] + counts_[1] + counts_[2]; }
  int Pulses(HapticImpact impact) const { return counts_[static_cast<size_t>(impact)]; }

 private:
  std::array<int, 3> counts_{};
};

// The first SDL haptic device, or nothing when there is none. Only the app, which links SDL,
// makes one; call after SDL_Init.
std::shared_ptr<Haptics> MakeSdlHaptics();

}  // namespace sky
