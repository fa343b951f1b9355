#include "engine/render/RenderSettings.h"

#include <cmath>

namespace sky {

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 1.0f;
  distance = std::max(0.0f, distance);
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // A zero or negative span cannot be divided by, so the fog becomes a hard step at the end
      // distance.
      if (span <= 0.0f) return distance < fogEndDistance ? 1.0f : 0.0f;
      // From 0 to 300, a distance of 75 leaves 0.75.
      return Math::Clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
      return Math::Clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      return Math::Clamp01(std::exp(-d * d));
    }
  }
  return 1.0f;
}

}  // namespace sky
