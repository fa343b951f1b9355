#pragma once
// The run's one source of randomness, seeded from the command line (--seed), so that the
// same script and seed give the same run.
#include <cstdint>
#include <random>

namespace sky {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Uniform in [min, max] for floats.
  float Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
  }
  // Uniform in [min, max) for whole numbers; min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(engine_() % static_cast<uint64_t>(max - min));
  }
  // Uniform in [0, 1].
  float Value() { return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1); }
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace sky
