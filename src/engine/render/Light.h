#pragma once
// A light: the sun (directional, shining along its object's forward), or a point / spot light
// that fades out at `range`. The engine lights of the plane are point lights whose intensity
// the flight model eases.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace sky {

enum class LightType { Directional, Point, Spot };
SKY_ENUM_NAMES(LightType, {LightType::Directional, "Directional"}, {LightType::Point, "Point"},
               {LightType::Spot, "Spot"});

class Light final : public Component {
  SKY_COMPONENT(Light)

  // Known to the front end's frame gathering while alive (see RenderRegistry.h).
  void Awake() override;
  void OnDestroy() override;

  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;                 // point and spot: distance at which the light is gone
  float spotAngle = 30.0f;             // spot: full cone angle, degrees
  LayerMask cullingMask = kAllLayers;  // layers it lights

  // Where a directional light shines (its object's forward), in the world.
  Vec3 direction() const;

  static void Reflect(Reflector<Light>& r);
};

}  // namespace sky
