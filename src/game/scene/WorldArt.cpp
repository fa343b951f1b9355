#include "game/scene/WorldArt.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/Layers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// Repeatable lattice noise in 0..1: the same island every run.
float Hash(int x, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float z, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
  const float fx = x - ix, fz = z - iz;
  const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
  const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed), c = Hash(ix, iz + 1, seed),
              d = Hash(ix + 1, iz + 1, seed);
  return Math::LerpUnclamped(Math::LerpUnclamped(a, b, sx), Math::LerpUnclamped(c, d, sx), sz);
}

float SmoothStep(float e0, float e1, float x) {
  const float t = Math::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

Mat4 At(const Vec3& p, float yawDeg = 0.0f, const Vec3& scale = Vec3(1.0f)) {
  Mat4 m = glm::translate(Mat4(1.0f), p);
  if (yawDeg != 0.0f) m = m * glm::mat4_cast(Math::AngleAxis(yawDeg, Math::Up));
  return glm::scale(m, scale);
}

Mat4 AtRot(const Vec3& p, const Quat& q) { return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q); }

MeshPtr NewMesh(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

// Distance from a point to the outside of a rounded box of half size h (0 inside).
float OutsideDistance(Vec2 p, Vec2 h) {
  const Vec2 q = glm::max(glm::abs(p) - h, Vec2(0.0f));
  return glm::length(q);
}

// Seven-segment digits painted flat on the runway: segment boxes in a 1 x 2 cell.
void PaintDigit(Mesh& m, int digit, const Vec3& origin, float size, float yaw, const Color& c) {
  static const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // Segment a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g middle;
  // in the digit's own frame x across, z up the digit.
  struct Seg {
    float x, z, w, d;
  };
  const float t = 0.18f;  // stroke, in cells
  const Seg segs[7] = {{0.5f, 2.0f, 1.0f, t}, {1.0f, 1.5f, t, 1.0f}, {1.0f, 0.5f, t, 1.0f}, {0.5f, 0.0f, 1.0f, t},
                       {0.0f, 0.5f, t, 1.0f}, {0.0f, 1.5f, t, 1.0f}, {0.5f, 1.0f, 1.0f, t}};
  MeshPtr box = MeshLibrary::Box({1, 0.03f, 1}, c);
  const uint8_t bits = kSegments[digit % 10];
  for (int s = 0; s < 7; ++s) {
    if (!(bits & (1 << s))) continue;
    const Seg& g = segs[s];
    const Mat4 frame = At(origin, yaw);
    const Mat4 local = glm::translate(Mat4(1.0f), Vec3(g.x * size, 0.0f, g.z * size)) *
                       glm::scale(Mat4(1.0f), Vec3(g.w * size + t * size, 1.0f, g.d * size + t * size));
    m.Append(*box, frame * local);
  }
}

}  // namespace

namespace WorldArt {

MaterialPtr WorldMaterial() {
  static const MaterialPtr m = MakeMaterial("World", Color{}, "Standard");
  return m;
}
MaterialPtr GlowMaterial() {
  static const MaterialPtr m = MakeMaterial("WorldGlow", Color{}, "Unlit");
  return m;
}
MaterialPtr WaterMaterial() {
  static const MaterialPtr m = MakeMaterial("Water", Color{}, "Water");
  return m;
}
MaterialPtr TrailMaterial() {
  static const MaterialPtr m = MakeMaterial("Trail", Color{1, 1, 1, 0.7f}, "Transparent");
  return m;
}

GameObject* MakeMeshObject(Scene& scene, std::string name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                           bool isStatic) {
  GameObject* go = scene.CreateGameObject(std::move(name), parent);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = go->AddComponent<MeshRenderer>();
  r->sharedMaterials = {std::move(material)};
  r->isStatic = isStatic;
  return go;
}

void ApplyLook(Scene& scene, const WorldLookData& look, bool fog) {
  RenderSettings& rs = scene.System<RenderSettings>();
  rs.fog = fog;
  rs.fogMode = FogMode::ExponentialSquared;
  rs.fogColor = Palette::SkyHorizon;
  rs.fogDensity = look.fogDensity;
  rs.skyZenith = Palette::SkyZenith;
  rs.skyHorizon = Palette::SkyHorizon;
  rs.ambientLight = look.ambient;
}

GameObject* BuildSun(Scene& scene, const WorldLookData& look, Transform* parent) {
  GameObject* go = scene.CreateGameObject("Sun", parent);
  // From the upper left of the usual view (the plane heads -x): shining down and to the east.
  go->transform().SetEulerAngles(look.sunAngles);
  auto* l = go->AddComponent<Light>();
  l->type = LightType::Directional;
  l->color = look.sunColor;
  l->intensity = look.sunIntensity;
  return go;
}

std::vector<IslandShape> LayoutIslands(const WorldData& world) {
  std::vector<IslandShape> out;
  for (const AirportData& a : world.airports) {
    const IslandLookData& look = a.island;
    IslandShape setup;
    setup.name = a.name;
    setup.runwayCentre = a.runwayCentre;
    setup.plateauHalfSize = look.plateauHalfSize;
    setup.slopeWidth = look.slopeWidth;
    setup.beachWidth = look.beachWidth;
    setup.hills = look.hills;
    setup.offset = look.offset;
    setup.grass = look.grass;
    setup.grassDark = look.grassDark;
    setup.seed = look.seed;
    out.push_back(setup);
  }
  return out;
}

GameObject* BuildSea(Scene& scene, const std::vector<IslandShape>& islands, const SeaData& seaData,
                     const WorldLookData& look, Transform* parent) {
  // A big sheet under every airport, reaching past the fog, in tiles so a view that looks
  // one way does not draw the others.
  const Vec2 centre = seaData.centre;
  const int tiles = seaData.tilesPerSide, cellsPerTile = 10;
  const float size = seaData.tileSize * static_cast<float>(tiles);
  const float tileSize = size / static_cast<float>(tiles);
  GameObject* sea = scene.CreateGameObject("Sea", parent);
  sea->SetLayer(GameLayers::kWater);
  for (int ti = 0; ti < tiles; ++ti)
    for (int tj = 0; tj < tiles; ++tj) {
      const Vec2 tileCentre = centre + Vec2((ti + 0.5f) * tileSize - size * 0.5f, (tj + 0.5f) * tileSize - size * 0.5f);
      MeshPtr m = MeshLibrary::Plane(tileSize, tileSize, cellsPerTile, Palette::SeaDeep);
      m->name = "Sea";
      // Colour per corner (not per face), so the water shades smoothly from deep to shallow.
      for (size_t v = 0; v < m->vertices.size(); ++v) {
        const Vec3 c = m->vertices[v] + Vec3(tileCentre.x, 0.0f, tileCentre.y);
        float nearest = 1e9f;
        for (const IslandShape& is : islands) {
          const Vec2 local = Vec2(c.x, c.z) - Vec2(is.runwayCentre.x + is.offset.x, is.runwayCentre.z + is.offset.y);
          nearest = std::min(nearest, OutsideDistance(local, is.plateauHalfSize + Vec2(is.slopeWidth + is.beachWidth)));
        }
        const float shallow = 1.0f - SmoothStep(0.0f, look.shallowReach, nearest);
        m->colors[v] = Math::Lerp(Palette::SeaDeep, Palette::SeaShallow, shallow);
      }
      m->MarkChanged();
      GameObject* tile = MakeMeshObject(scene, "SeaTile", m, WaterMaterial(), &sea->transform());
      tile->transform().SetPosition({tileCentre.x, 0.0f, tileCentre.y});
      tile->SetLayer(GameLayers::kWater);
    }
  return sea;
}

GameObject* BuildIsland(Scene& scene, const IslandShape& setup, Transform* parent) {
  const float top = setup.runwayCentre.y - 0.12f;
  const Vec2 half = setup.plateauHalfSize;
  const float reach = setup.slopeWidth + setup.beachWidth + 14.0f;
  const float width = 2.0f * (half.x + reach), depth = 2.0f * (half.y + reach);
  const uint32_t seed = setup.seed;
  auto height = [=](float x, float z) {
    const float d = OutsideDistance({x, z}, half);
    // Rim wobble so the shore is not a perfect rounded box.
    const float wobble = (ValueNoise(x * 0.05f, z * 0.05f, seed) - 0.5f) * 10.0f;
    const float dd = std::max(0.0f, d + wobble * SmoothStep(0.0f, 4.0f, d));
    float h;
    if (dd <= 0.0f)
      h = top;
    else if (dd < setup.slopeWidth)
      h = Math::LerpUnclamped(top, 1.1f, SmoothStep(0.0f, setup.slopeWidth, dd));
    else if (dd < setup.slopeWidth + setup.beachWidth)
      h = Math::LerpUnclamped(1.1f, 0.3f, (dd - setup.slopeWidth) / setup.beachWidth);
    else
      h = Math::LerpUnclamped(0.3f, -4.0f, SmoothStep(0.0f, 14.0f, dd - setup.slopeWidth - setup.beachWidth));
    // Hills on the far side of the plateau, away from the runway strip.
    if (setup.hills > 0.0f && z > 8.0f - setup.offset.y && dd <= 0.0f) {
      const float away = SmoothStep(8.0f, 30.0f, z + setup.offset.y);
      h += setup.hills * away * ValueNoise(x * 0.04f + 3.0f, z * 0.04f, seed + 7) *
           SmoothStep(0.0f, 20.0f, half.x - std::fabs(x));
    }
    return h;
  };
  auto color = [=](const Vec3& p, float slope) {
    if (p.y < 1.3f) return Palette::Sand;
    if (slope > 0.42f) return Palette::Rock;
    const float n = ValueNoise(p.x * 0.08f + 11.0f, p.z * 0.08f, seed + 3);
    return n > 0.55f ? setup.grassDark : setup.grass;
  };
  const int res = 36;
  MeshPtr terrain = MeshLibrary::HeightField(width, depth, res, height, color);
  terrain->name = setup.name + " terrain";
  GameObject* go = MakeMeshObject(scene, setup.name + " Island", terrain, WorldMaterial(), parent);
  go->transform().SetPosition({setup.runwayCentre.x + setup.offset.x, 0.0f, setup.runwayCentre.z + setup.offset.y});
  return go;
}

GameObject* BuildRunway(Scene& scene, const Vec3& centre, Transform* parent) {
  const float length = 160.0f, width = 20.0f, thick = 0.3f;
  MeshPtr strip = NewMesh("Runway");
  strip->Append(*MeshLibrary::Box({length, thick, width}, Palette::Asphalt), At({0, -thick * 0.5f, 0}));
  MeshPtr paintBox = MeshLibrary::Box({1, 0.03f, 1}, Palette::Stripe);
  const float paint = 0.02f;
  // Centre dashes.
  for (float x = -length * 0.5f + 22.0f; x <= length * 0.5f - 22.0f; x += 10.0f)
    strip->Append(*paintBox, At({x, paint, 0}, 0.0f, {5.0f, 1.0f, 0.45f}));
  // Threshold bars at both ends.
  for (int end = -1; end <= 1; end += 2)
    for (int i = 0; i < 6; ++i) {
      const float z = -7.5f + i * 3.0f;
      strip->Append(*paintBox, At({end * (length * 0.5f - 4.0f), paint, z}, 0.0f, {6.0f, 1.0f, 1.3f}));
    }
  // Side lines.
  for (int side = -1; side <= 1; side += 2)
    strip->Append(*paintBox, At({0, paint, side * (width * 0.5f - 0.8f)}, 0.0f, {length - 2.0f, 1.0f, 0.3f}));
  // "27" at the east end reads for a plane rolling west; "09" at the west end for one rolling east.
  // A digit's cell runs from its origin along its own x, which is the reader's right: facing
  // west that is +z, facing east -z, so the first digit sits on the reader's left of the centre.
  const float ds = 2.2f;  // digit cell size
  PaintDigit(*strip, 2, {length * 0.5f - 12.0f, paint, -1.2f - ds}, ds, -90.0f, Palette::Stripe);
  PaintDigit(*strip, 7, {length * 0.5f - 12.0f, paint, 1.2f}, ds, -90.0f, Palette::Stripe);
  PaintDigit(*strip, 0, {-length * 0.5f + 12.0f, paint, 1.2f + ds}, ds, 90.0f, Palette::Stripe);
  PaintDigit(*strip, 9, {-length * 0.5f + 12.0f, paint, -1.2f}, ds, 90.0f, Palette::Stripe);

  GameObject* go = MakeMeshObject(scene, "Runway", strip, WorldMaterial(), parent);
  go->transform().SetPosition(centre);

  // Edge lights glow on their own: unlit, merged into one mesh.
  MeshPtr lights = NewMesh("RunwayLights");
  MeshPtr lamp = MeshLibrary::Box({0.5f, 0.35f, 0.5f}, Palette::EdgeLight);
  for (float x = -length * 0.5f; x <= length * 0.5f + 0.01f; x += 10.0f)
    for (int side = -1; side <= 1; side += 2) lights->Append(*lamp, At({x, 0.17f, side * (width * 0.5f + 0.6f)}));
  MakeMeshObject(scene, "EdgeLights", lights, GlowMaterial(), &go->transform());
  return go;
}

GameObject* BuildHospital(Scene& scene, const Vec3& base, const WorldLookData& look, Transform* parent) {
  MeshPtr m = NewMesh("Hospital");
  m->Append(*MeshLibrary::Box({22, 9, 14}, Palette::HospitalWhite), At({0, 4.5f, 0}));
  m->Append(*MeshLibrary::Box({10, 4, 10}, Palette::HospitalWhite), At({15, 2, 1}));
  // Window bands.
  MeshPtr glass = MeshLibrary::Box({1, 1, 1}, look.glass);
  for (int row = 0; row < 2; ++row) m->Append(*glass, At({0, 3.0f + row * 3.2f, -7.02f}, 0.0f, {19.0f, 1.3f, 0.1f}));
  // Red crosses on the roof and over the door (door side faces -z, towards the runway).
  MeshPtr red = MeshLibrary::Box({1, 1, 1}, Palette::HospitalRed);
  m->Append(*red, At({0, 9.05f, 0}, 0.0f, {7.0f, 0.1f, 2.2f}));
  m->Append(*red, At({0, 9.05f, 0}, 0.0f, {2.2f, 0.1f, 7.0f}));
  m->Append(*red, At({-6, 7.6f, -7.08f}, 0.0f, {3.2f, 1.0f, 0.1f}));
  m->Append(*red, At({-6, 7.6f, -7.08f}, 0.0f, {1.0f, 3.2f, 0.1f}));
  m->Append(*MeshLibrary::Box({3.0f, 2.6f, 0.2f}, look.hospitalDoor), At({0, 1.3f, -7.05f}));
  // Helipad: a grey disc with a white H.
  const Vec3 pad{-20, 0.08f, 2};
  m->Append(*MeshLibrary::Cylinder(6.0f, 0.16f, 16, look.helipad), At(pad));
  MeshPtr white = MeshLibrary::Box({1, 0.05f, 1}, Palette::Stripe);
  m->Append(*white, At(pad + Vec3(-1.6f, 0.1f, 0), 0.0f, {0.7f, 1, 5.0f}));
  m->Append(*white, At(pad + Vec3(1.6f, 0.1f, 0), 0.0f, {0.7f, 1, 5.0f}));
  m->Append(*white, At(pad + Vec3(0, 0.1f, 0), 0.0f, {2.6f, 1, 0.7f}));
  GameObject* go = MakeMeshObject(scene, "Hospital", m, WorldMaterial(), parent);
  go->transform().SetPosition(base);
  return go;
}

GameObject* BuildWindTurbine(Scene& scene, const Vec3& base, float yawDeg, Transform* parent) {
  const float towerHeight = 26.0f;
  MeshPtr tower = NewMesh("TurbineTower");
  tower->Append(*MeshLibrary::Cone(1.1f, towerHeight * 1.25f, 10, Palette::TurbineWhite),
                At({0, towerHeight * 0.625f, 0}));
  tower->Append(*MeshLibrary::Box({1.6f, 1.6f, 3.6f}, Palette::TurbineWhite), At({0, towerHeight, 0.3f}));
  GameObject* go = MakeMeshObject(scene, "WindTurbine", tower, WorldMaterial(), parent);
  go->transform().SetPosition(base);
  go->transform().SetEulerAngles({0, yawDeg, 0});

  // The rotor turns, so it is its own (dynamic) object.
  MeshPtr rotor = NewMesh("TurbineRotor");
  rotor->Append(*MeshLibrary::Sphere(0.9f, 4, 8, Palette::TurbineBlade), Mat4(1.0f));
  MeshPtr blade = MeshLibrary::Box({0.9f, 11.0f, 0.25f}, Palette::TurbineBlade);
  for (int i = 0; i < 3; ++i)
    rotor->Append(*blade, AtRot({0, 0, 0}, Math::AngleAxis(i * 120.0f, Math::Forward)) *
                              glm::translate(Mat4(1.0f), {0, 6.0f, 0}));
  GameObject* r = MakeMeshObject(scene, "Rotor", rotor, WorldMaterial(), &go->transform(), false);
  r->transform().localPosition = {0, towerHeight, -1.8f};
  return go;
}

GameObject* BuildForest(Scene& scene, const Vec3& centre, float radius, int count, uint32_t seed, const Color& leaves,
                        const WorldLookData& look, Transform* parent, float keepClearHalfZ) {
  MeshPtr m = NewMesh("Forest");
  MeshPtr trunk = MeshLibrary::Cylinder(0.35f, 2.0f, 5, look.trunk);
  int placed = 0;
  for (int i = 0; placed < count && i < count * 8; ++i) {
    const float a = Hash(i, 1, seed) * 2.0f * Math::Pi;
    const float r = std::sqrt(Hash(i, 2, seed)) * radius;
    const Vec3 p{std::cos(a) * r * 1.9f, 0.0f, std::sin(a) * r * 0.8f};
    if (std::fabs(p.z) < keepClearHalfZ) continue;  // leave the runway strip clear
    const float s = 0.8f + 0.6f * Hash(i, 3, seed);
    const Color tint =
        Math::Lerp(leaves, Color{leaves.r * 0.8f, leaves.g * 0.85f, leaves.b * 0.8f, 1}, Hash(i, 4, seed));
    m->Append(*trunk, At(p + Vec3(0, 1.0f * s, 0), 0.0f, Vec3(s)));
    m->Append(*MeshLibrary::Cone(2.2f, 4.5f, 6, tint), At(p + Vec3(0, 4.0f * s, 0), Hash(i, 5, seed) * 60.0f, Vec3(s)));
    m->Append(*MeshLibrary::Cone(1.6f, 3.2f, 6, tint), At(p + Vec3(0, 6.2f * s, 0), Hash(i, 6, seed) * 60.0f, Vec3(s)));
    ++placed;
  }
  GameObject* go = MakeMeshObject(scene, "Forest", m, WorldMaterial(), parent);
  go->transform().SetPosition(centre);
  return go;
}

GameObject* BuildHouse(Scene& scene, const Vec3& base, float yawDeg, const Color& walls, const Color& roof,
                       const WorldLookData& look, Transform* parent) {
  MeshPtr m = NewMesh("House");
  m->Append(*MeshLibrary::Box({6, 4, 5}, walls), At({0, 2, 0}));
  // A four-sided cone turned 45 degrees is a pyramid roof over the square-ish walls.
  m->Append(*MeshLibrary::Cone(4.6f, 2.8f, 4, roof), At({0, 5.4f, 0}, 45.0f, {1.0f, 1.0f, 0.85f}));
  m->Append(*MeshLibrary::Box({1.2f, 2.0f, 0.1f}, look.houseDoor), At({0, 1.0f, -2.52f}));
  m->Append(*MeshLibrary::Box({1.0f, 1.0f, 0.1f}, look.glass), At({-1.9f, 2.4f, -2.52f}));
  m->Append(*MeshLibrary::Box({1.0f, 1.0f, 0.1f}, look.glass), At({1.9f, 2.4f, -2.52f}));
  GameObject* go = MakeMeshObject(scene, "House", m, WorldMaterial(), parent);
  go->transform().SetPosition(base);
  go->transform().SetEulerAngles({0, yawDeg, 0});
  return go;
}

void BuildScenery(Scene& scene, const AirportData& airport, const WorldLookData& look, Transform* root) {
  const Vec3 c = airport.runwayCentre;
  const SceneryData& s = airport.scenery;
  for (const HouseData& h : s.houses) BuildHouse(scene, c + h.offset, h.yaw, h.walls, h.roof, look, root);
  for (const BlockData& b : s.blocks)
    MakeMeshObject(scene, b.name, MeshLibrary::Box(b.size, b.color), WorldMaterial(), root)
        ->transform()
        .SetPosition(c + b.offset);
  for (const PlacedData& h : s.hospitals) {
    GameObject* hospital = BuildHospital(scene, c + h.offset, look, root);
    if (h.yaw != 0.0f) hospital->transform().SetEulerAngles({0, h.yaw, 0});
  }
  for (const PlacedData& t : s.windTurbines) BuildWindTurbine(scene, c + t.offset, t.yaw, root);
  for (const ForestData& f : s.forests)
    BuildForest(scene, c + f.offset, f.radius, f.count, f.seed, f.leaves, look, root, f.keepClearHalfZ);
}

GameObject* BuildWorld(Scene& scene, const WorldData& worldData) {
  GameObject* world = scene.CreateGameObject("World");
  Transform* root = &world->transform();
  const std::vector<IslandShape> islands = LayoutIslands(worldData);
  BuildSea(scene, islands, worldData.sea, worldData.look, root);
  for (size_t i = 0; i < islands.size(); ++i) {
    BuildIsland(scene, islands[i], root);
    BuildRunway(scene, islands[i].runwayCentre, root);
    BuildScenery(scene, worldData.airports[i], worldData.look, root);
  }
  return world;
}

PlaneModel BuildPlaneModel(Scene& scene, Transform* parent, const Color& body, const Color& wings) {
  PlaneModel out;
  out.root = scene.CreateGameObject("airplanModle", parent);
  Transform* root = &out.root->transform();
  MaterialPtr mat = MakeMaterial("PlaneBody", Color{}, "Standard");
  auto part = [&](const char* name, MeshPtr mesh, const Vec3& pos, const Quat& rot = Quat(1, 0, 0, 0)) {
    GameObject* go = MakeMeshObject(scene, name, std::move(mesh), mat, root, false);
    go->transform().localPosition = pos;
    go->transform().localRotation = rot;
    out.renderers.push_back(go->GetComponent<MeshRenderer>());
    return go;
  };
  const Quat noseForward = Math::AngleAxis(90.0f, Math::Right);  // a y-up shape turned to point along +z
  part("Body", MeshLibrary::Box({1.1f, 1.15f, 4.2f}, body), {0, 0, 0});
  part("Nose", MeshLibrary::Cylinder(0.55f, 0.9f, 8, body), {0, 0, 2.5f}, noseForward);
  part("Tail", MeshLibrary::Cone(0.55f, 1.6f, 8, body), {0, 0.1f, -2.85f}, Math::AngleAxis(-90.0f, Math::Right));
  part("Cockpit", MeshLibrary::Box({0.9f, 0.5f, 1.3f}, Color::Hex(0x8FC9E8)), {0, 0.8f, 0.7f});
  part("Wing", MeshLibrary::Box({7.2f, 0.16f, 1.4f}, wings), {0, 0.05f, 0.5f});
  part("Stabilizer", MeshLibrary::Box({2.8f, 0.12f, 0.8f}, wings), {0, 0.35f, -2.9f});
  part("VStabilizer", MeshLibrary::Box({0.12f, 1.3f, 0.9f}, body), {0, 1.0f, -3.0f});
  const Quat wheelAxis = Math::AngleAxis(90.0f, Math::Forward);  // a y-up cylinder turned to roll along z
  for (float x : {-0.9f, 0.9f})
    part("Tires", MeshLibrary::Cylinder(0.32f, 0.25f, 8, Color::Hex(0x2B2B2B)), {x, -0.85f, 0.9f}, wheelAxis);
  part("Tires", MeshLibrary::Cylinder(0.22f, 0.2f, 8, Color::Hex(0x2B2B2B)), {0, -0.65f, -2.4f}, wheelAxis);

  // Propeller: a hub and two blades, spinning about the nose axis.
  GameObject* prop = scene.CreateGameObject("Propeller", root);
  prop->transform().localPosition = {0, 0, 3.0f};
  MeshPtr propMesh = NewMesh("PropellerBlades");
  propMesh->Append(*MeshLibrary::Cone(0.28f, 0.5f, 8, Color::Hex(0xEDEDED)), AtRot({0, 0, 0.15f}, noseForward));
  propMesh->Append(*MeshLibrary::Box({0.18f, 2.4f, 0.06f}, Color::Hex(0x3A3A3A)), Mat4(1.0f));
  prop->AddComponent<MeshFilter>()->mesh = propMesh;
  auto* pr = prop->AddComponent<MeshRenderer>();
  pr->sharedMaterials = {mat};
  out.renderers.push_back(pr);
  out.propellers.push_back(prop);

  // Engine lights at the wing roots' leading edges.
  for (float x : {-1.2f, 1.2f}) {
    GameObject* l = scene.CreateGameObject("EngineLight", root);
    l->transform().localPosition = {x, 0.1f, 1.4f};
    auto* light = l->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color::Hex(0xFFB400);
    light->intensity = 0.0f;
    light->range = 8.0f;
    out.engineLights.push_back(light);
  }
  // Wing-tip trails, shown by the flight model when it flies fast.
  for (float x : {-3.55f, 3.55f}) {
    GameObject* t = scene.CreateGameObject("WingTrail", root);
    t->transform().localPosition = {x, 0.05f, 0.3f};
    auto* trail = t->AddComponent<TrailRenderer>();
    trail->sharedMaterials = {TrailMaterial()};
    trail->startWidth = 0.0f;
    trail->time = 0.8f;
    out.trails.push_back(trail);
  }
  out.engineSound = out.root->AddComponent<AudioSource>();
  out.engineSound->clip = "engine";
  out.engineSound->loop = true;
  out.engineSound->volume = 0.0f;
  out.engineSound->spatialBlend = 0.0f;
  out.root->tag = "Sound";
  return out;
}

}  // namespace WorldArt
}  // namespace sky
