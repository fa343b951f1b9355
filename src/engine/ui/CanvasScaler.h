#pragma once
// Scales a root canvas for the screen: constant pixels, or with the screen against a
// reference resolution, matching its width (0), its height (1) or a blend between them. On a
// touch screen the scale may be held between two densities (dp per canvas unit), so that what
// was drawn for a finger stays big enough for one however small or tall the phone is, and the
// canvas keeps room for its content on a narrow upright screen.
#include "engine/Component.h"
#include "engine/Math.h"

namespace sky {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
SKY_ENUM_NAMES(ScaleMode, {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
               {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});

// How a scaled canvas meets a screen of another shape than its reference: by a blend of
// width and height, or by the one axis that lets the whole reference show (Expand: the
// canvas grows along the other axis) or fill the screen (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
SKY_ENUM_NAMES(ScreenMatchMode, {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
               {ScreenMatchMode::Expand, "Expand"}, {ScreenMatchMode::Shrink, "Shrink"});

class CanvasScaler final : public Component {
  SKY_COMPONENT(CanvasScaler)

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
  float scaleFactor = 1.0f;         // used with ConstantPixelSize
  // On a touch screen, a canvas unit is drawn at least / at most this many dp (0: no bound).
  float minDpPerUnit = 0.0f;
  float maxDpPerUnit = 0.0f;

  // Screen pixels per canvas unit for a screen of this size. The blend happens in log space,
  // so a match of 0.5 on a screen twice as wide and equally high scales by sqrt(2).
  // The bounds in dp hold only on a touch screen of `pixelsPerDp`; the least one wins where
  // they cross.
  float ScaleFor(Vec2 screenSize, float pixelsPerDp = 1.0f, bool touch = false) const;

  static void Reflect(Reflector<CanvasScaler>& r);
};

}  // namespace sky
