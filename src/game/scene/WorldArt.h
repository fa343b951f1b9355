#pragma once
// Builders for the look of the island world: sea, island plateaus, runways, buildings,
// turbines, trees and the plane model, in the palette and layout of the art brief. Scenes
// built in code call these; they only make scene objects with render and audio components
// (no game logic), so any scene can dress itself with them.
//
// Batching: everything that never moves is made with MeshRenderer::isStatic and one of a few
// shared materials (colour lives in the vertices), so the front end merges the whole world
// into a handful of buffers.
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/scene/WorldData.h"

#include <string>
#include <vector>

namespace sky {

class Light;
class TrailRenderer;
class AudioSource;
class MeshRenderer;

// The interface's shared colours, for the screens that do not read them from a data file yet.
// The world's own colours come from world.json's `look`.
namespace Palette {
inline const Color PanelNavy = Color::Hex(0x1F2A44, 0.9f);
inline const Color Accent = Color::Hex(0xFFB400);
inline const Color Text = Color::Hex(0xFFFFFF);
}  // namespace Palette

// What an island looks like around its runway.
struct IslandShape {
  std::string name;
  Vec3 runwayCentre{0.0f};
  Vec2 plateauHalfSize{0.0f};  // flat top around the runway (x, z), at the runway's height
  float slopeWidth = 0.0f;     // from the plateau edge down to the beach
  float beachWidth = 0.0f;
  float hills = 0.0f;  // height of rolling hills on the plateau's far side
  Vec2 offset{0.0f};   // plateau centre relative to the runway (room for buildings)
  Color grass, grassDark, sand, rock;
  uint32_t seed = 1;
};

// The plane's visible model and the parts the flight model drives.
struct PlaneModel {
  GameObject* root = nullptr;           // the model object (`airplanModle`): nose +z, ~6 units long
  std::vector<GameObject*> propellers;  // spin about their own z
  std::vector<Light*> engineLights;
  std::vector<TrailRenderer*> trails;  // wing-tip trails, start width 0
  AudioSource* engineSound = nullptr;  // looping "engine" hum on the model object
  std::vector<MeshRenderer*> renderers;
};

namespace WorldArt {

// Shared materials: vertex-coloured lit ("World"), vertex-coloured unlit ("WorldGlow", for
// lights and emissive marks), the sea ("Water") and the wing trails ("Trail").
MaterialPtr WorldMaterial();
MaterialPtr GlowMaterial();
MaterialPtr WaterMaterial();
MaterialPtr TrailMaterial();

// A child object drawing `mesh` with `material`; static objects are merged by the front end.
GameObject* MakeMeshObject(Scene& scene, std::string name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                           bool isStatic = true);

// Fog, ambient light and sky; `fog` on for play, off for the hangar.
void ApplyLook(Scene& scene, const WorldLookData& look, bool fog = true);
// The sun from the upper left: a directional light.
GameObject* BuildSun(Scene& scene, const WorldLookData& look, Transform* parent = nullptr);
// The sea around every airport: deep far out, shallow near the islands, foam at the shores.
GameObject* BuildSea(Scene& scene, const std::vector<IslandShape>& islands, const SeaData& sea,
                     const WorldLookData& look, Transform* parent = nullptr);
// A plateau island with beach, grass and rock, flat where the runway lies.
GameObject* BuildIsland(Scene& scene, const IslandShape& setup, Transform* parent = nullptr);
// A runway of the shape's size along x centred on `centre` (its top at centre.y): centre
// dashes, threshold bars, the numbers 27 (east end) and 09 (west end), edge lights.
GameObject* BuildRunway(Scene& scene, const Vec3& centre, const RunwayShapeData& shape, const WorldLookData& look,
                        Transform* parent = nullptr);
GameObject* BuildHospital(Scene& scene, const Vec3& base, const WorldLookData& look, Transform* parent = nullptr);
// A turbine standing on `base`; returns the tower; its rotor is the child "Rotor" (spins about z).
GameObject* BuildWindTurbine(Scene& scene, const Vec3& base, float yawDeg, const WorldLookData& look,
                             Transform* parent = nullptr);
// `count` low-poly trees scattered in a ring around `centre` (clear of `keepClear`), one mesh.
GameObject* BuildForest(Scene& scene, const Vec3& centre, float radius, int count, uint32_t seed, const Color& leaves,
                        const WorldLookData& look, Transform* parent, float keepClearHalfZ);
GameObject* BuildHouse(Scene& scene, const Vec3& base, float yawDeg, const Color& walls, const Color& roof,
                       const WorldLookData& look, Transform* parent = nullptr);
// The island of every airport of the world.
std::vector<IslandShape> LayoutIslands(const WorldData& world);
// An airport's scenery (houses, blocks, hospitals, wind turbines, forests) around its runway.
void BuildScenery(Scene& scene, const AirportData& airport, const WorldLookData& look, Transform* parent);
// Sea, islands, runways and each airport's scenery; returns the root "World".
GameObject* BuildWorld(Scene& scene, const WorldData& world);
// The plane model under `parent`, nose along the parent's +z, in the world's colours.
PlaneModel BuildPlaneModel(Scene& scene, Transform* parent, const PlaneModelLook& look);

}  // namespace WorldArt
}  // namespace sky
