#pragma once
// The scene's look as a whole: fog, ambient light and the sky gradient. One per scene:
// scene.System<RenderSettings>(). The game switches the fog off in the hangar and on in flight.
#include "engine/Math.h"
#include "engine/Scene.h"

namespace sky {

enum class FogMode { Linear, Exponential, ExponentialSquared };
SKY_ENUM_NAMES(FogMode, {FogMode::Linear, "Linear"}, {FogMode::Exponential, "Exponential"},
               {FogMode::ExponentialSquared, "ExponentialSquared"});

class RenderSettings final : public SceneSystem {
 public:
  explicit RenderSettings(Scene&) {}

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color::Hex(0xC9D3D6);
  float fogDensity = 0.0025f;     // exponential modes
  float fogStartDistance = 0.0f;  // linear mode
  float fogEndDistance = 300.0f;

  Color ambientLight = Color::Hex(0x8C9BB0);  // light from everywhere, added to the sun's
  Color skyZenith = Color::Hex(0x6EC6FF);     // sky gradient top
  Color skyHorizon = Color::Hex(0xE6F6FF);    // sky gradient at the horizon

  // How much of a surface's colour the fog leaves at a distance (1 no fog .. 0 all fog).
  float FogFactor(float distance) const;
};

}  // namespace sky
