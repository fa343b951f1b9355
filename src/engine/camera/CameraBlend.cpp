/*
 * Turns the seconds since a blend began into the new camera's weight, according to the blend's
 * style.
 */
#include "engine/camera/CameraBlend.h"

namespace sky {

float CameraBlend::Weight(float elapsed) const {
  // Also catches a time that is zero, negative or not finite, so the division below is well
  // defined.
  if (IsCut()) return 1.0f;
  const float t = Math::Clamp01(elapsed / time);
  switch (style) {
    case CameraBlendStyle::Cut:
      return 1.0f;
    case CameraBlendStyle::Linear:
      return t;
    case CameraBlendStyle::EaseInOut:
      // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.156.
      return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::Custom: {
      if (customCurve.empty()) return t;
      if (t <= customCurve.front().x) return Math::Clamp01(customCurve.front().y);
      for (size_t i = 1; i < customCurve.size(); ++i) {
        const Vec2 a = customCurve[i - 1], b = customCurve[i];
        if (t <= b.x) {
          const float span = b.x - a.x;
          const float u = span > 0.0f ? (t - a.x) / span : 1.0f;
          return Math::Clamp01(a.y + (b.y - a.y) * u);
        }
      }
      return Math::Clamp01(customCurve.back().y);
    }
  }
  return t;
}

}  // namespace sky
