/*
 * Turns a screen size into one uniform scale, from a fixed number or from the screen's ratios to
 * the reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace sky {

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // A zero or negative ratio has no finite logarithm, so such sizes fall back to 1.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logW, logH));
  const float m = Math::Clamp01(matchWidthOrHeight);
  // With reference 1080x1920 and screen 2160x1920, logW is 1 and logH is 0: m = 0 gives 2, m = 1
  // gives 1.
  return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace sky
