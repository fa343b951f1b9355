/*
 * Blends the scene's fog between two looks by the viewer's distance from a centre. LateUpdate
 * turns the distance into a weight through Weight and overwrites the shared RenderSettings each
 * frame while fog is on.
 */
#include "game/flow/IslandFog.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/RenderSettings.h"

namespace sky {

float IslandFog::Weight(const Vec3& position) const {
  // Height is ignored. With the default radii, a distance of 175 gives 1 - 85/170 = 0.5.
  const float d = glm::length(Vec2(position.x - centre.x, position.z - centre.z));
  // Without a band to blend over, the division below could be by zero, so the edge is hard.
  if (radius <= coreRadius) return d <= coreRadius ? 1.0f : 0.0f;
  return 1.0f - Math::Clamp01((d - coreRadius) / (radius - coreRadius));
}

void IslandFog::LateUpdate() {
  Transform* v = viewer.Get();
  RenderSettings& rs = scene().System<RenderSettings>();
  if (!v || !rs.fog) return;
  const float w = Weight(v->position());
  rs.fogDensity = Math::LerpUnclamped(seaDensity, islandDensity, w);
  rs.fogColor = Math::Lerp(seaColor, islandColor, w);
}

void IslandFog::Reflect(Reflector<IslandFog>& r) {
  r.Field("viewer", &IslandFog::viewer);
  r.Field("centre", &IslandFog::centre);
  r.Field("radius", &IslandFog::radius);
  r.Field("coreRadius", &IslandFog::coreRadius);
  r.Field("seaDensity", &IslandFog::seaDensity);
  r.Field("islandDensity", &IslandFog::islandDensity);
  r.Field("seaColor", &IslandFog::seaColor);
  r.Field("islandColor", &IslandFog::islandColor);
  r.Op("Weight", &IslandFog::Weight);
}

}  // namespace sky
