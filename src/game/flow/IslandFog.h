#pragma once
// The foggy island's own thicker fog: while the scene's fog is on, its density and colour
// move from the open sea's toward the island's as the camera comes within `radius` of it.
// The game manager switches the fog on and off with the modes; this only shapes it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace sky {

class IslandFog : public Component {
  SKY_COMPONENT(IslandFog)

  Ref<Transform> viewer;     // the flight camera
  Vec3 centre{0.0f};         // the island, world x and z
  float radius = 260.0f;     // where the thicker fog starts
  float coreRadius = 90.0f;  // inside it the fog is the island's
  float seaDensity = 0.0016f;
  float islandDensity = 0.006f;
  Color seaColor = Color::Hex(0xE6F6FF);
  Color islandColor = Color::Hex(0xC9D3D6);

  // How much of the island's fog applies at `position`: 0 beyond radius, 1 within coreRadius.
  float Weight(const Vec3& position) const;
  void LateUpdate() override;

  static void Reflect(Reflector<IslandFog>& r);
};

}  // namespace sky
