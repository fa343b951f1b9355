/*
 * Turns a screen size into pixels per canvas unit. ModeScale picks the scale from the mode alone;
 * ScaleFor then holds it within the dp bounds on touch screens.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Screen pixels per canvas unit as the mode says, for any kind of screen.
float ModeScale(const CanvasScaler& c, Vec2 screen) {
  if (c.uiScaleMode == ScaleMode::ConstantPixelSize) return c.scaleFactor > 0.0f ? c.scaleFactor : 1.0f;
  const Vec2 ref = c.referenceResolution;
  // A zero or negative size would break the division or the logarithm, so it falls back to 1.
  if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float logW = std::log2(screen.x / ref.x);
  const float logH = std::log2(screen.y / ref.y);
  // For a 1080x2400 screen against 1080x1920 the axis ratios are 1 and 1.25: Expand gives 1,
  // Shrink 1.25, and a match of 0.5 about 1.118.
  if (c.screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
  if (c.screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logW, logH));
  const float m = Math::Clamp01(c.matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace

float CanvasScaler::ScaleFor(Vec2 screen, float pixelsPerDp, bool touch) const {
  float s = ModeScale(*this, screen);
  if (!touch || pixelsPerDp <= 0.0f) return s;
  // At 3 pixels per dp, a minimum of 0.5 lifts a scale of 1 to 1.5. The cap is applied after it.
  if (minDpPerUnit > 0.0f) s = std::max(s, minDpPerUnit * pixelsPerDp);
  if (maxDpPerUnit > 0.0f) s = std::min(s, maxDpPerUnit * pixelsPerDp);
  return s;
}

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("minDpPerUnit", &CanvasScaler::minDpPerUnit)
      .Field("maxDpPerUnit", &CanvasScaler::maxDpPerUnit);
}

}  // namespace sky
