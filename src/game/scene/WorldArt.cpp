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
#include <limits>

namespace sky {
namespace {

// Repeatable lattice noise in 0..1: the same island every run.
float Hash(int x, int z, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative lattice coordinates and overflowing
  // products are well defined and repeatable.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 24 bits, as many as a float holds exactly, so the result covers 0 to 1 with both ends
  // possible.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Blends the hashes of the four lattice corners around the point. Neighbouring cells share
// corners, so the noise has no jumps.
float ValueNoise(float x, float z, uint32_t seed) {
  // Floor, not a plain cast, which rounds towards zero: x = -0.3 must fall in cell -1 with
  // fraction 0.7, or the pattern would break at the axes.
  const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
  const float fx = x - ix, fz = z - iz;
  // Eased weights have zero slope at 0 and 1, so cell borders do not show as creases.
  const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
  const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed), c = Hash(ix, iz + 1, seed),
              d = Hash(ix + 1, iz + 1, seed);
  return Math::LerpUnclamped(Math::LerpUnclamped(a, b, sx), Math::LerpUnclamped(c, d, sx), sz);
}

// Eased 0 to 1 ramp between e0 and e1, flat outside them. The two edges must differ, as their
// difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = Math::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Applied to a shape in the order scale, yaw, move, so `scale` works along the shape's own axes
// and never stretches the position.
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
  // Beside an edge one axis counts, past a corner both do, which rounds the corners: p (100, 45)
  // with h (95, 40) leaves (5, 5), a distance of 7.07.
  const Vec2 q = glm::max(glm::abs(p) - h, Vec2(0.0f));
  return glm::length(q);
}

// Seven-segment digits painted flat on the runway: segment boxes in a 1 x 2 cell.
void PaintDigit(Mesh& m, int digit, const Vec3& origin, float size, float yaw, const Color& c) {
  static const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // Segment a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g middle;
  // in the digit's own frame x across, z up the digit.
  struct Seg {
    // Centre and extents of a segment, in cells. The stroke is added to both extents when the
    // segment is painted.
    float x, z, w, d;
  };
  const float t = 0.18f;  // stroke, in cells
  const Seg segs[7] = {{0.5f, 2.0f, 1.0f, t}, {1.0f, 1.5f, t, 1.0f}, {1.0f, 0.5f, t, 1.0f}, {0.5f, 0.0f, 1.0f, t},
                       {0.0f, 0.5f, t, 1.0f}, {0.0f, 1.5f, t, 1.0f}, {0.5f, 1.0f, 1.0f, t}};
  // A 1 x 1 footprint, so the scale below is directly the painted size, while the height stays
  // 0.03.
  MeshPtr box = MeshLibrary::Box({1, 0.03f, 1}, c);
  // The remainder keeps larger values inside the table, but a negative digit would still index
  // before it.
  const uint8_t bits = kSegments[digit % 10];
  for (int s = 0; s < 7; ++s) {
    // Bit s of the pattern switches segs[s], so the order of the segment list and the bits must
    // stay in step.
    if (!(bits & (1 << s))) continue;
    const Seg& g = segs[s];
    const Mat4 frame = At(origin, yaw);
    // The extra stroke on both axes makes neighbouring segments overlap and closes the corners.
    // With size 2.2 a horizontal segment is 1.18 * 2.2 = 2.6 long and 0.36 * 2.2 = 0.79 wide.
    const Mat4 local = glm::translate(Mat4(1.0f), Vec3(g.x * size, 0.0f, g.z * size)) *
                       glm::scale(Mat4(1.0f), Vec3(g.w * size + t * size, 1.0f, g.d * size + t * size));
    m.Append(*box, frame * local);
  }
}

}  // namespace

namespace WorldArt {

// Made on the first call and then shared, as are the three below, so a change to the returned
// material shows on everything that uses it.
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

// Static is the default. Pass false for anything that will move on its own, as the rotor and the
// plane parts do. The builders still place static objects after this returns.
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
  rs.fogColor = look.skyHorizon;
  rs.fogDensity = look.fogDensity;
  rs.skyZenith = look.skyZenith;
  rs.skyHorizon = look.skyHorizon;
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
    setup.sand = world.look.sand;
    setup.rock = world.look.rock;
    setup.seed = look.seed;
    out.push_back(setup);
  }
  return out;
}

GameObject* BuildSea(Scene& scene, const std::vector<IslandShape>& islands, const SeaData& seaData,
                     const WorldLookData& look, Transform* parent) {
  // A big sheet under every airport, reaching past the fog, in tiles so a view that looks
  // one way does not draw the others.
  constexpr int kCellsPerTile = 10;
  const Vec2 centre = seaData.centre;
  const int tiles = seaData.tilesPerSide;
  const float size = seaData.tileSize * static_cast<float>(tiles);
  const float tileSize = size / static_cast<float>(tiles);
  GameObject* sea = scene.CreateGameObject("Sea", parent);
  sea->SetLayer(GameLayers::kWater);
  for (int ti = 0; ti < tiles; ++ti)
    for (int tj = 0; tj < tiles; ++tj) {
      const Vec2 tileCentre = centre + Vec2((ti + 0.5f) * tileSize - size * 0.5f, (tj + 0.5f) * tileSize - size * 0.5f);
      MeshPtr m = MeshLibrary::Plane(tileSize, tileSize, kCellsPerTile, look.seaDeep);
      m->name = "Sea";
      // Colour per corner (not per face), so the water shades smoothly from deep to shallow.
      for (size_t v = 0; v < m->vertices.size(); ++v) {
        const Vec3 c = m->vertices[v] + Vec3(tileCentre.x, 0.0f, tileCentre.y);
        float nearest = std::numeric_limits<float>::max();
        for (const IslandShape& is : islands) {
          const Vec2 local = Vec2(c.x, c.z) - Vec2(is.runwayCentre.x + is.offset.x, is.runwayCentre.z + is.offset.y);
          nearest = std::min(nearest, OutsideDistance(local, is.plateauHalfSize + Vec2(is.slopeWidth + is.beachWidth)));
        }
        const float shallow = 1.0f - SmoothStep(0.0f, look.shallowReach, nearest);
        m->colors[v] = Math::Lerp(look.seaDeep, look.seaShallow, shallow);
      }
      m->MarkChanged();
      GameObject* tile = MakeMeshObject(scene, "SeaTile", m, WaterMaterial(), &sea->transform());
      tile->transform().SetPosition({tileCentre.x, 0.0f, tileCentre.y});
      tile->SetLayer(GameLayers::kWater);
    }
  return sea;
}

namespace {

// The terrain's profile across the shore, outward from the plateau's edge: the plateau sits
// just under the runway's top; the slope falls to the beach's top, the beach to the
// waterline, and past it the ground sinks to the sea floor.
constexpr float kPlateauUnderRunway = 0.12f;
constexpr float kBeachTop = 1.1f;
constexpr float kWaterline = 0.3f;
constexpr float kSeaFloor = -4.0f;
constexpr float kSeaFloorReach = 14.0f;  // past the beach, also the terrain's margin
constexpr int kTerrainCells = 36;
// The shore's wobble (so it is no perfect rounded box): its noise scale and height, eased in
// over the first `kWobbleEase` past the edge.
constexpr float kWobbleScale = 0.05f;
constexpr float kWobble = 10.0f;
constexpr float kWobbleEase = 4.0f;
// Hills on the plateau's far side, rising from `kHillsFrom` to `kHillsFull` beyond the runway
// strip and easing off `kHillsEdge` from the plateau's ends.
constexpr float kHillsFrom = 8.0f;
constexpr float kHillsFull = 30.0f;
constexpr float kHillsEdge = 20.0f;
constexpr float kHillsScale = 0.04f;
constexpr float kHillsShift = 3.0f;
constexpr uint32_t kHillsSeed = 7;
// Sand below this height, rock on slopes steeper than this; two grasses in patches.
constexpr float kSandBelow = 1.3f;
constexpr float kRockSlope = 0.42f;
constexpr float kGrassScale = 0.08f;
constexpr float kGrassShift = 11.0f;
constexpr uint32_t kGrassSeed = 3;
constexpr float kDarkGrassOver = 0.55f;

}  // namespace

GameObject* BuildIsland(Scene& scene, const IslandShape& setup, Transform* parent) {
  const float top = setup.runwayCentre.y - kPlateauUnderRunway;
  const Vec2 half = setup.plateauHalfSize;
  const float reach = setup.slopeWidth + setup.beachWidth + kSeaFloorReach;
  const float width = 2.0f * (half.x + reach), depth = 2.0f * (half.y + reach);
  const uint32_t seed = setup.seed;
  auto height = [=](float x, float z) {
    const float d = OutsideDistance({x, z}, half);
    const float wobble = (ValueNoise(x * kWobbleScale, z * kWobbleScale, seed) - 0.5f) * kWobble;
    const float dd = std::max(0.0f, d + wobble * SmoothStep(0.0f, kWobbleEase, d));
    float h;
    if (dd <= 0.0f)
      h = top;
    else if (dd < setup.slopeWidth)
      h = Math::LerpUnclamped(top, kBeachTop, SmoothStep(0.0f, setup.slopeWidth, dd));
    else if (dd < setup.slopeWidth + setup.beachWidth)
      h = Math::LerpUnclamped(kBeachTop, kWaterline, (dd - setup.slopeWidth) / setup.beachWidth);
    else
      h = Math::LerpUnclamped(kWaterline, kSeaFloor,
                              SmoothStep(0.0f, kSeaFloorReach, dd - setup.slopeWidth - setup.beachWidth));
    // Hills on the far side of the plateau, away from the runway strip.
    if (setup.hills > 0.0f && z > kHillsFrom - setup.offset.y && dd <= 0.0f) {
      const float away = SmoothStep(kHillsFrom, kHillsFull, z + setup.offset.y);
      h += setup.hills * away * ValueNoise(x * kHillsScale + kHillsShift, z * kHillsScale, seed + kHillsSeed) *
           SmoothStep(0.0f, kHillsEdge, half.x - std::fabs(x));
    }
    return h;
  };
  auto color = [=](const Vec3& p, float slope) {
    if (p.y < kSandBelow) return setup.sand;
    if (slope > kRockSlope) return setup.rock;
    const float n = ValueNoise(p.x * kGrassScale + kGrassShift, p.z * kGrassScale, seed + kGrassSeed);
    return n > kDarkGrassOver ? setup.grassDark : setup.grass;
  };
  MeshPtr terrain = MeshLibrary::HeightField(width, depth, kTerrainCells, height, color);
  terrain->name = setup.name + " terrain";
  GameObject* go = MakeMeshObject(scene, setup.name + " Island", terrain, WorldMaterial(), parent);
  go->transform().SetPosition({setup.runwayCentre.x + setup.offset.x, 0.0f, setup.runwayCentre.z + setup.offset.y});
  return go;
}

namespace {

// The runway's paint, along x (its length) in its own space: a slab of asphalt, paint a hair
// above it; centre dashes clear of the ends; threshold bars across both ends; side lines; the
// numbers; and edge lights every `kEdgeLightStep`, a little outside the edges.
constexpr float kAsphaltThickness = 0.3f;
constexpr float kPaintLift = 0.02f;
constexpr float kPaintThickness = 0.03f;
constexpr float kDashesClearOfEnds = 22.0f;
constexpr float kDashStep = 10.0f;
const Vec2 kDash{5.0f, 0.45f};
constexpr int kThresholdBars = 6;
constexpr float kThresholdFirstBar = -7.5f;
constexpr float kThresholdBarStep = 3.0f;
constexpr float kThresholdFromEnd = 4.0f;
const Vec2 kThresholdBar{6.0f, 1.3f};
constexpr float kSideLineIn = 0.8f;
constexpr float kSideLineShort = 2.0f;
constexpr float kSideLineWidth = 0.3f;
constexpr float kDigitCell = 2.2f;
constexpr float kDigitsFromEnd = 12.0f;
constexpr float kDigitsApart = 1.2f;  // each digit's inner edge from the centre line
constexpr float kEdgeLightStep = 10.0f;
constexpr float kEdgeLightOutside = 0.6f;
const Vec3 kEdgeLamp{0.5f, 0.35f, 0.5f};
constexpr float kEdgeLampLift = 0.17f;
constexpr float kReadWest = -90.0f, kReadEast = 90.0f;  // a digit's yaw for a reader rolling that way

}  // namespace

GameObject* BuildRunway(Scene& scene, const Vec3& centre, const RunwayShapeData& shape, const WorldLookData& look,
                        Transform* parent) {
  const float length = shape.length, width = shape.width;
  MeshPtr strip = NewMesh("Runway");
  strip->Append(*MeshLibrary::Box({length, kAsphaltThickness, width}, look.asphalt),
                At({0, -kAsphaltThickness * 0.5f, 0}));
  MeshPtr paintBox = MeshLibrary::Box({1, kPaintThickness, 1}, look.runwayPaint);
  const float paint = kPaintLift;
  for (float x = -length * 0.5f + kDashesClearOfEnds; x <= length * 0.5f - kDashesClearOfEnds; x += kDashStep)
    strip->Append(*paintBox, At({x, paint, 0}, 0.0f, {kDash.x, 1.0f, kDash.y}));
  for (int end = -1; end <= 1; end += 2)
    for (int i = 0; i < kThresholdBars; ++i) {
      const float z = kThresholdFirstBar + i * kThresholdBarStep;
      strip->Append(*paintBox, At({end * (length * 0.5f - kThresholdFromEnd), paint, z}, 0.0f,
                                  {kThresholdBar.x, 1.0f, kThresholdBar.y}));
    }
  for (int side = -1; side <= 1; side += 2)
    strip->Append(*paintBox, At({0, paint, side * (width * 0.5f - kSideLineIn)}, 0.0f,
                                {length - kSideLineShort, 1.0f, kSideLineWidth}));
  // "27" at the east end reads for a plane rolling west; "09" at the west end for one rolling east.
  // A digit's cell runs from its origin along its own x, which is the reader's right: facing
  // west that is +z, facing east -z, so the first digit sits on the reader's left of the centre.
  const float ds = kDigitCell, east = length * 0.5f - kDigitsFromEnd, west = -east;
  PaintDigit(*strip, 2, {east, paint, -kDigitsApart - ds}, ds, kReadWest, look.runwayPaint);
  PaintDigit(*strip, 7, {east, paint, kDigitsApart}, ds, kReadWest, look.runwayPaint);
  PaintDigit(*strip, 0, {west, paint, kDigitsApart + ds}, ds, kReadEast, look.runwayPaint);
  PaintDigit(*strip, 9, {west, paint, -kDigitsApart}, ds, kReadEast, look.runwayPaint);

  GameObject* go = MakeMeshObject(scene, "Runway", strip, WorldMaterial(), parent);
  go->transform().SetPosition(centre);

  // Edge lights glow on their own: unlit, merged into one mesh.
  MeshPtr lights = NewMesh("RunwayLights");
  MeshPtr lamp = MeshLibrary::Box(kEdgeLamp, look.edgeLight);
  const float lastLight = length * 0.5f + kEdgeLightStep * 0.001f;  // the far end's light too, despite rounding
  for (float x = -length * 0.5f; x <= lastLight; x += kEdgeLightStep)
    for (int side = -1; side <= 1; side += 2)
      lights->Append(*lamp, At({x, kEdgeLampLift, side * (width * 0.5f + kEdgeLightOutside)}));
  MakeMeshObject(scene, "EdgeLights", lights, GlowMaterial(), &go->transform());
  return go;
}

namespace {

// One box of a prop's mesh: its size and centre from the prop's base, and what it is made of.
enum class Stuff { Walls, Cross, Glass, Door, Paint };
struct PropBox {
  Vec3 size, centre;
  Stuff stuff;
};

// The hospital: the main block and a wing, window bands, red crosses on the roof and over the
// door (the door side faces -z, towards the runway), the door, and a helipad (a grey disc
// with a white H) beside it.
const PropBox kHospital[] = {
    {{22.0f, 9.0f, 14.0f}, {0.0f, 4.5f, 0.0f}, Stuff::Walls},
    {{10.0f, 4.0f, 10.0f}, {15.0f, 2.0f, 1.0f}, Stuff::Walls},
    {{19.0f, 1.3f, 0.1f}, {0.0f, 3.0f, -7.02f}, Stuff::Glass},
    {{19.0f, 1.3f, 0.1f}, {0.0f, 3.0f + 3.2f, -7.02f}, Stuff::Glass},  // a floor above the first
    {{7.0f, 0.1f, 2.2f}, {0.0f, 9.05f, 0.0f}, Stuff::Cross},
    {{2.2f, 0.1f, 7.0f}, {0.0f, 9.05f, 0.0f}, Stuff::Cross},
    {{3.2f, 1.0f, 0.1f}, {-6.0f, 7.6f, -7.08f}, Stuff::Cross},
    {{1.0f, 3.2f, 0.1f}, {-6.0f, 7.6f, -7.08f}, Stuff::Cross},
    {{3.0f, 2.6f, 0.2f}, {0.0f, 1.3f, -7.05f}, Stuff::Door},
};
const Vec3 kHelipad{-20.0f, 0.08f, 2.0f};
constexpr float kHelipadRadius = 6.0f;
constexpr float kHelipadThickness = 0.16f;
constexpr int kHelipadSides = 16;
const PropBox kHelipadH[] = {
    {{0.7f, 0.05f, 5.0f}, {-1.6f, 0.1f, 0.0f}, Stuff::Paint},
    {{0.7f, 0.05f, 5.0f}, {1.6f, 0.1f, 0.0f}, Stuff::Paint},
    {{2.6f, 0.05f, 0.7f}, {0.0f, 0.1f, 0.0f}, Stuff::Paint},
};

// The house: walls, a door and two windows on the -z side; its roof is a four-sided cone
// turned 45 degrees, a pyramid over the square-ish walls.
const PropBox kHouseWalls[] = {{{6.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f}, Stuff::Walls}};
const PropBox kHouseFront[] = {
    {{1.2f, 2.0f, 0.1f}, {0.0f, 1.0f, -2.52f}, Stuff::Door},
    {{1.0f, 1.0f, 0.1f}, {-1.9f, 2.4f, -2.52f}, Stuff::Glass},
    {{1.0f, 1.0f, 0.1f}, {1.9f, 2.4f, -2.52f}, Stuff::Glass},
};
constexpr float kRoofRadius = 4.6f;
constexpr float kRoofHeight = 2.8f;
const Vec3 kRoofCentre{0.0f, 5.4f, 0.0f};
constexpr float kRoofTurn = 45.0f;
const Vec3 kRoofScale{1.0f, 1.0f, 0.85f};

// The wind turbine: a tapering tower with the nacelle on top, and a rotor of three blades in
// front of it.
constexpr float kTowerHeight = 26.0f;
constexpr float kTowerRadius = 1.1f;
constexpr float kTowerConeOverTower = 1.25f;  // the cone runs past the top, so the top is not a point
constexpr int kTowerSides = 10;
const Vec3 kNacelle{1.6f, 1.6f, 3.6f};
constexpr float kNacelleBack = 0.3f;
constexpr float kHubRadius = 0.9f;
const Vec3 kBlade{0.9f, 11.0f, 0.25f};
constexpr float kBladeOut = 6.0f;
constexpr int kBlades = 3;
constexpr float kRotorAhead = -1.8f;

// A tree: a trunk under two cones of leaves, each tree scaled and turned by the forest's seed.
// The forest is an ellipse, wide along the runway and shallow across it.
constexpr float kTrunkRadius = 0.35f;
constexpr float kTrunkHeight = 2.0f;
constexpr int kTrunkSides = 5;
struct LeafCone {
  float radius, height, lift;
};
const LeafCone kLeaves[] = {{2.2f, 4.5f, 4.0f}, {1.6f, 3.2f, 6.2f}};
constexpr int kLeafSides = 6;
constexpr float kLeafTurn = 60.0f;
const Vec2 kForestStretch{1.9f, 0.8f};
constexpr float kTreeScaleLeast = 0.8f, kTreeScaleSpread = 0.6f;
const Vec3 kShadedLeaves{0.8f, 0.85f, 0.8f};  // the darkest tint of a tree's leaves
constexpr int kTriesPerTree = 8;

// What each kind of box of a prop is painted with.
struct PropPaint {
  Color walls, cross, glass, door, paint;
  const Color& Of(Stuff s) const {
    switch (s) {
      case Stuff::Walls:
        return walls;
      case Stuff::Cross:
        return cross;
      case Stuff::Glass:
        return glass;
      case Stuff::Door:
        return door;
      case Stuff::Paint:
        break;
    }
    return paint;
  }
};

template <size_t N>
void AppendBoxes(Mesh& m, const PropBox (&boxes)[N], const Vec3& at, const PropPaint& paint) {
  for (const PropBox& b : boxes) m.Append(*MeshLibrary::Box(b.size, paint.Of(b.stuff)), At(at + b.centre));
}

}  // namespace

GameObject* BuildHospital(Scene& scene, const Vec3& base, const WorldLookData& look, Transform* parent) {
  MeshPtr m = NewMesh("Hospital");
  const PropPaint paint{look.hospitalWalls, look.hospitalCross, look.glass, look.hospitalDoor, look.runwayPaint};
  AppendBoxes(*m, kHospital, Vec3(0.0f), paint);
  m->Append(*MeshLibrary::Cylinder(kHelipadRadius, kHelipadThickness, kHelipadSides, look.helipad), At(kHelipad));
  AppendBoxes(*m, kHelipadH, kHelipad, paint);
  GameObject* go = MakeMeshObject(scene, "Hospital", m, WorldMaterial(), parent);
  go->transform().SetPosition(base);
  return go;
}

GameObject* BuildWindTurbine(Scene& scene, const Vec3& base, float yawDeg, const WorldLookData& look,
                             Transform* parent) {
  MeshPtr tower = NewMesh("TurbineTower");
  const float cone = kTowerHeight * kTowerConeOverTower;
  tower->Append(*MeshLibrary::Cone(kTowerRadius, cone, kTowerSides, look.turbineTower), At({0, cone * 0.5f, 0}));
  tower->Append(*MeshLibrary::Box(kNacelle, look.turbineTower), At({0, kTowerHeight, kNacelleBack}));
  GameObject* go = MakeMeshObject(scene, "WindTurbine", tower, WorldMaterial(), parent);
  go->transform().SetPosition(base);
  go->transform().SetEulerAngles({0, yawDeg, 0});

  // The rotor turns, so it is its own (dynamic) object.
  MeshPtr rotor = NewMesh("TurbineRotor");
  rotor->Append(*MeshLibrary::Sphere(kHubRadius, 4, 8, look.turbineBlades), Mat4(1.0f));
  MeshPtr blade = MeshLibrary::Box(kBlade, look.turbineBlades);
  for (int i = 0; i < kBlades; ++i)
    rotor->Append(*blade, AtRot({0, 0, 0}, Math::AngleAxis(i * 360.0f / kBlades, Math::Forward)) *
                              glm::translate(Mat4(1.0f), {0, kBladeOut, 0}));
  GameObject* r = MakeMeshObject(scene, "Rotor", rotor, WorldMaterial(), &go->transform(), false);
  r->transform().localPosition = {0, kTowerHeight, kRotorAhead};
  return go;
}

GameObject* BuildForest(Scene& scene, const Vec3& centre, float radius, int count, uint32_t seed, const Color& leaves,
                        const WorldLookData& look, Transform* parent, float keepClearHalfZ) {
  MeshPtr m = NewMesh("Forest");
  MeshPtr trunk = MeshLibrary::Cylinder(kTrunkRadius, kTrunkHeight, kTrunkSides, look.trunk);
  const Color shaded{leaves.r * kShadedLeaves.x, leaves.g * kShadedLeaves.y, leaves.b * kShadedLeaves.z, 1};
  int placed = 0;
  for (int i = 0; placed < count && i < count * kTriesPerTree; ++i) {
    const float a = Hash(i, 1, seed) * 2.0f * Math::Pi;
    const float r = std::sqrt(Hash(i, 2, seed)) * radius;
    const Vec3 p{std::cos(a) * r * kForestStretch.x, 0.0f, std::sin(a) * r * kForestStretch.y};
    if (std::fabs(p.z) < keepClearHalfZ) continue;  // leave the runway strip clear
    const float s = kTreeScaleLeast + kTreeScaleSpread * Hash(i, 3, seed);
    const Color tint = Math::Lerp(leaves, shaded, Hash(i, 4, seed));
    m->Append(*trunk, At(p + Vec3(0, kTrunkHeight * 0.5f * s, 0), 0.0f, Vec3(s)));
    for (int k = 0; k < 2; ++k) {
      const LeafCone& c = kLeaves[k];
      m->Append(*MeshLibrary::Cone(c.radius, c.height, kLeafSides, tint),
                At(p + Vec3(0, c.lift * s, 0), Hash(i, 5 + k, seed) * kLeafTurn, Vec3(s)));
    }
    ++placed;
  }
  GameObject* go = MakeMeshObject(scene, "Forest", m, WorldMaterial(), parent);
  go->transform().SetPosition(centre);
  return go;
}

GameObject* BuildHouse(Scene& scene, const Vec3& base, float yawDeg, const Color& walls, const Color& roof,
                       const WorldLookData& look, Transform* parent) {
  MeshPtr m = NewMesh("House");
  const PropPaint paint{walls, walls, look.glass, look.houseDoor, look.runwayPaint};
  AppendBoxes(*m, kHouseWalls, Vec3(0.0f), paint);
  m->Append(*MeshLibrary::Cone(kRoofRadius, kRoofHeight, 4, roof), At(kRoofCentre, kRoofTurn, kRoofScale));
  AppendBoxes(*m, kHouseFront, Vec3(0.0f), paint);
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
  for (const PlacedData& t : s.windTurbines) BuildWindTurbine(scene, c + t.offset, t.yaw, look, root);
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
    BuildRunway(scene, islands[i].runwayCentre, worldData.flight.runway, worldData.look, root);
    BuildScenery(scene, worldData.airports[i], worldData.look, root);
  }
  return world;
}

namespace {

// The islands' plane, in its own space (nose +z, about 6 units long): the parts the hangar's
// kinds name, each a simple shape.
constexpr float kFuselageRadius = 0.55f;
constexpr int kRoundSides = 8;
const Vec3 kFuselage{1.1f, 1.15f, 4.2f};
constexpr float kNoseLength = 0.9f;
const Vec3 kNose{0.0f, 0.0f, 2.5f};
constexpr float kTailLength = 1.6f;
const Vec3 kTail{0.0f, 0.1f, -2.85f};
const Vec3 kCockpitSize{0.9f, 0.5f, 1.3f}, kCockpit{0.0f, 0.8f, 0.7f};
const Vec3 kWingSize{7.2f, 0.16f, 1.4f}, kWing{0.0f, 0.05f, 0.5f};
const Vec3 kStabilizerSize{2.8f, 0.12f, 0.8f}, kStabilizer{0.0f, 0.35f, -2.9f};
const Vec3 kFinSize{0.12f, 1.3f, 0.9f}, kFin{0.0f, 1.0f, -3.0f};
// Two main wheels either side under the wings and a tail wheel.
struct Wheel {
  float radius, width;
  Vec3 at;
};
const Wheel kWheels[] = {
    {0.32f, 0.25f, {-0.9f, -0.85f, 0.9f}}, {0.32f, 0.25f, {0.9f, -0.85f, 0.9f}}, {0.22f, 0.2f, {0.0f, -0.65f, -2.4f}}};
// The propeller: a spinner and two blades, spinning about the nose axis.
const Vec3 kPropeller{0.0f, 0.0f, 3.0f};
constexpr float kSpinnerRadius = 0.28f, kSpinnerLength = 0.5f, kSpinnerAhead = 0.15f;
const Vec3 kPropellerBlades{0.18f, 2.4f, 0.06f};
// Engine lights at the wing roots' leading edges, and wing-tip trails.
constexpr float kEngineLightOut = 1.2f;
const Vec3 kEngineLight{0.0f, 0.1f, 1.4f};
constexpr float kEngineLightReach = 8.0f;
constexpr float kWingTipOut = 3.55f;
const Vec3 kWingTrail{0.0f, 0.05f, 0.3f};
constexpr float kTrailSeconds = 0.8f;

}  // namespace

PlaneModel BuildPlaneModel(Scene& scene, Transform* parent, const PlaneModelLook& look) {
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
  part("Body", MeshLibrary::Box(kFuselage, look.body), {0, 0, 0});
  part("Nose", MeshLibrary::Cylinder(kFuselageRadius, kNoseLength, kRoundSides, look.body), kNose, noseForward);
  part("Tail", MeshLibrary::Cone(kFuselageRadius, kTailLength, kRoundSides, look.body), kTail,
       Math::AngleAxis(-90.0f, Math::Right));
  part("Cockpit", MeshLibrary::Box(kCockpitSize, look.cockpit), kCockpit);
  part("Wing", MeshLibrary::Box(kWingSize, look.wings), kWing);
  part("Stabilizer", MeshLibrary::Box(kStabilizerSize, look.wings), kStabilizer);
  part("VStabilizer", MeshLibrary::Box(kFinSize, look.body), kFin);
  const Quat wheelAxis = Math::AngleAxis(90.0f, Math::Forward);  // a y-up cylinder turned to roll along z
  for (const Wheel& w : kWheels)
    part("Tires", MeshLibrary::Cylinder(w.radius, w.width, kRoundSides, look.tires), w.at, wheelAxis);

  GameObject* prop = scene.CreateGameObject("Propeller", root);
  prop->transform().localPosition = kPropeller;
  MeshPtr propMesh = NewMesh("PropellerBlades");
  propMesh->Append(*MeshLibrary::Cone(kSpinnerRadius, kSpinnerLength, kRoundSides, look.spinner),
                   AtRot({0, 0, kSpinnerAhead}, noseForward));
  propMesh->Append(*MeshLibrary::Box(kPropellerBlades, look.blades), Mat4(1.0f));
  prop->AddComponent<MeshFilter>()->mesh = propMesh;
  auto* pr = prop->AddComponent<MeshRenderer>();
  pr->sharedMaterials = {mat};
  out.renderers.push_back(pr);
  out.propellers.push_back(prop);

  for (float x : {-kEngineLightOut, kEngineLightOut}) {
    GameObject* l = scene.CreateGameObject("EngineLight", root);
    l->transform().localPosition = kEngineLight + Vec3(x, 0.0f, 0.0f);
    auto* light = l->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = look.engineLight;
    light->intensity = 0.0f;
    light->range = kEngineLightReach;
    out.engineLights.push_back(light);
  }
  // Wing-tip trails, shown by the flight model when it flies fast.
  for (float x : {-kWingTipOut, kWingTipOut}) {
    GameObject* t = scene.CreateGameObject("WingTrail", root);
    t->transform().localPosition = kWingTrail + Vec3(x, 0.0f, 0.0f);
    auto* trail = t->AddComponent<TrailRenderer>();
    trail->sharedMaterials = {TrailMaterial()};
    trail->startWidth = 0.0f;
    trail->time = kTrailSeconds;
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
