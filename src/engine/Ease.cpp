/*
 * Computes each easing curve directly from the clamped progress, with no state between calls. The
 * in-out curves, except the sine, switch formula at t = 0.5, where both halves give 0.5.
 */
#include "engine/Ease.h"

#include "engine/Math.h"

#include <cmath>

namespace sky {
namespace {
// Overshoot of the back curves (about 10 %), and its scaled form for the in-out curve.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
  t = Math::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Math::Pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Math::Pi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(Math::Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = -2.0f * t + 2.0f;
      // Mirrors the first half: t = 0.75 gives u = 0.5 and so 0.875, which is 1 less the 0.125 of
      // t = 0.25.
      return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * 0.5f;
    }
    // The exponential curves never quite reach their ends, so the ends are pinned.
    case Ease::InExpo:
      // Unpinned, t = 0 would give 2^-10, about 0.001.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about -0.088, so results can leave [0, 1].
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
      }
      const float u = 2.0f * t - 2.0f;
      // At t = 0.5, u is -1 and the sum is -1 + 2, so the halves meet at 0.5.
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
    }
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

}  // namespace sky
