#include "game/scene/PlanePartArt.h"

#include "engine/render/MeshLibrary.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace sky::PlanePartArt {
namespace {

// The product applies scale first, then rotation, then the move to p, so p is never rotated or
// scaled.
Mat4 At(const Vec3& p, const Quat& q = Quat(1, 0, 0, 0), const Vec3& s = Vec3(1.0f)) {
  return glm::scale(glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q), s);
}

MeshPtr NewMesh(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

const Quat kAlongZ = Math::AngleAxis(90.0f, Math::Right);       // a y-up shape pointing along +z
const Quat kBackZ = Math::AngleAxis(-90.0f, Math::Right);       // pointing along -z
const Quat kWheelAxis = Math::AngleAxis(90.0f, Math::Forward);  // a y-up cylinder rolling along z
constexpr float kShade = 0.75f;                                 // a darker paint's share of the paint

Color Darker(const Color& c, float f = kShade) { return Color{c.r * f, c.g * f, c.b * f, 1.0f}; }

float Half(const PlaneStyle& s) { return s.length * 0.5f; }

// Where each kind of part sits: the wing's height by the plane's shape; the tail's parts and
// the propeller from the plane's ends.
constexpr float kHighWing = 0.62f, kLowWing = -0.35f;
float WingHeight(const PlaneStyle& s) {
  return s.shape == "highwing" ? kHighWing : s.shape == "lowwing" ? kLowWing : 0.0f;
}
constexpr float kWingAhead = 0.45f;
const Vec2 kStabilizerSpot{0.3f, 0.25f};  // up, in from the tail
const Vec2 kFinSpot{0.9f, 0.2f};
constexpr float kPropellerAhead = 0.05f;  // past the nose
constexpr float kTiresBelow = -0.75f;
constexpr float kBiplaneTip = 3.2f, kWingTip = 3.6f;

// The hangar's close-up of each kind of part, from the part's spot.
struct CloseUp {
  PartName kind;
  Vec3 offset;
};
const CloseUp kCloseUps[] = {{PartName::body, {4.5f, 2.5f, 5.5f}},        {PartName::Wing, {3.5f, 4.0f, 3.5f}},
                             {PartName::Stabilizer, {3.0f, 2.2f, -3.0f}}, {PartName::VStabilizer, {3.2f, 1.4f, -2.6f}},
                             {PartName::Propeller, {1.8f, 1.0f, 3.2f}},   {PartName::Tires, {3.0f, -0.2f, 2.8f}}};
const Vec3 kAnyCloseUp{3.0f, 2.0f, 3.0f};

// The fuselage: a box between the nose and the tail cone (their lengths taken off the
// plane's), a cockpit, and for better entries one and then two bands of trim.
constexpr float kNoseAndTail = 1.8f;
const Vec2 kFuselage{1.1f, 1.15f};  // across, up
constexpr float kFuselageRadius = 0.55f;
constexpr int kRoundSides = 8;
constexpr float kNoseLength = 0.9f, kNoseOut = 0.4f;
constexpr float kTailLength = 1.6f, kTailOut = 0.75f, kTailUp = 0.1f;
const Vec3 kCockpitSize{0.9f, 0.5f, 1.3f}, kCockpit{0.0f, 0.8f, 0.7f};
struct Band {
  Vec2 size;         // across, up
  float ofFuselage;  // its length, of the fuselage's
  float up;
};
const Band kBands[] = {{{1.14f, 0.22f}, 0.95f, -0.1f}, {{1.16f, 0.14f}, 0.9f, 0.32f}};
const Vec3 kBiplaneCabane{1.3f, 0.2f, 0.2f}, kBiplaneCabaneAt{0.0f, 0.85f, 1.6f};

// Wings: longer for better entries, with trim caps at the tips; a biplane's two wings with
// struts between them; a high wing's struts down to the fuselage.
constexpr float kBiplaneSpan = 6.4f, kSpan = 7.2f, kSpanPerEntry = 0.3f;
const Vec2 kWingSection{0.16f, 1.4f};  // thickness, chord
const Vec3 kWingCap{0.35f, 0.2f, 1.44f};
constexpr float kWingCapIn = 0.15f;
constexpr float kUpperWing = 1.05f, kLowerWing = -0.45f;
constexpr float kBiplaneStrutOut = 2.3f, kBiplaneStrutUp = 0.3f;
const Vec3 kBiplaneStrut{0.08f, 1.5f, 0.08f};
constexpr float kHighWingStrutOut = 1.6f * 0.6f;
const Vec3 kHighWingStrut{0.07f, 0.9f, 0.07f}, kHighWingStrutAt{0.0f, -0.45f, 0.1f};
constexpr float kHighWingStrutLean = 40.0f;

// The tail: the stabilizer wider and the fin taller for better entries, each with trim.
constexpr float kStabilizerSpan = 2.6f, kStabilizerPerEntry = 0.2f;
const Vec2 kStabilizerSection{0.12f, 0.8f};
const Vec3 kStabilizerTrim{1.01f, 0.13f, 0.2f};  // its span of the stabilizer's; thickness, chord
constexpr float kStabilizerTrimBack = -0.32f;
constexpr float kFinHeight = 1.25f, kFinPerEntry = 0.12f;
const Vec2 kFinSection{0.12f, 0.9f};
const Vec3 kFinTrim{0.13f, 0.35f, 0.92f};  // thickness, its height of the fin's, chord
constexpr float kFinTrimUp = 0.32f;        // of the fin's height

// The propeller: a spinner and one more blade for each better entry, up to four.
constexpr int kLeastBlades = 2, kMostBlades = 4;
constexpr float kSpinnerRadius = 0.28f, kSpinnerLength = 0.5f, kSpinnerAhead = 0.15f;
const Vec3 kPropellerBlade{0.18f, 1.2f, 0.06f};

// The tires: two main wheels on legs, larger for better entries and then with fairings, and a
// tail wheel.
constexpr float kMainWheelOut = 0.9f, kMainWheelAhead = 0.9f, kMainWheelDown = -0.1f;
constexpr float kMainWheel = 0.3f, kWheelPerEntry = 0.04f, kMainWheelWidth = 0.25f;
constexpr int kMainWheelSides = 10;
const Vec3 kWheelLeg{0.08f, 0.6f, 0.08f};
constexpr float kWheelLegIn = 0.8f, kWheelLegUp = 0.25f;
const Vec3 kFairing{0.34f, 0.3f, 0.8f};
constexpr float kFairingUp = 0.05f;
constexpr float kTailWheel = 0.2f, kTailWheelWidth = 0.18f, kTailWheelUp = 0.05f, kTailWheelIn = 0.9f;

void BodyMesh(Mesh& m, const PlaneStyle& s, const Color& paint, int index) {
  const float core = s.length - kNoseAndTail;
  m.Append(*MeshLibrary::Box({kFuselage.x, kFuselage.y, core}, paint), At({0, 0, 0}));
  m.Append(*MeshLibrary::Cylinder(kFuselageRadius, kNoseLength, kRoundSides, paint),
           At({0, 0, core * 0.5f + kNoseOut}, kAlongZ));
  m.Append(*MeshLibrary::Cone(kFuselageRadius, kTailLength, kRoundSides, paint),
           At({0, kTailUp, -core * 0.5f - kTailOut}, kBackZ));
  m.Append(*MeshLibrary::Box(kCockpitSize, s.glass), At(kCockpit));
  for (int b = 0; b < index && b < 2; ++b)
    m.Append(*MeshLibrary::Box({kBands[b].size.x, kBands[b].size.y, core * kBands[b].ofFuselage}, s.trim),
             At({0, kBands[b].up, 0}));
  if (s.shape == "biplane") m.Append(*MeshLibrary::Box(kBiplaneCabane, Darker(paint)), At(kBiplaneCabaneAt));
}

void WingMesh(Mesh& m, const PlaneStyle& s, const Color& paint, int index) {
  const float span = (s.shape == "biplane" ? kBiplaneSpan : kSpan) + kSpanPerEntry * static_cast<float>(index);
  auto wing = [&](float y) {
    m.Append(*MeshLibrary::Box({span, kWingSection.x, kWingSection.y}, paint), At({0, y, 0}));
    if (index >= 1)
      for (float x : {-span * 0.5f, span * 0.5f})
        m.Append(*MeshLibrary::Box(kWingCap, s.trim), At({x - kWingCapIn * (x > 0 ? 1.0f : -1.0f), y, 0}));
  };
  if (s.shape == "biplane") {
    wing(kUpperWing);
    wing(kLowerWing);
    for (float x : {-kBiplaneStrutOut, kBiplaneStrutOut})
      m.Append(*MeshLibrary::Box(kBiplaneStrut, s.metal), At({x, kBiplaneStrutUp, 0}));
  } else {
    wing(0.0f);
    if (s.shape == "highwing")
      for (float x : {-kHighWingStrutOut, kHighWingStrutOut})
        m.Append(*MeshLibrary::Box(kHighWingStrut, s.metal),
                 At(kHighWingStrutAt + Vec3(x, 0.0f, 0.0f),
                    Math::AngleAxis(x > 0 ? -kHighWingStrutLean : kHighWingStrutLean, Math::Forward)));
  }
}

void TailMesh(Mesh& m, PartName kind, const PlaneStyle& s, const Color& paint, int index) {
  if (kind == PartName::Stabilizer) {
    const float span = kStabilizerSpan + kStabilizerPerEntry * static_cast<float>(index);
    m.Append(*MeshLibrary::Box({span, kStabilizerSection.x, kStabilizerSection.y}, paint), At({0, 0, 0}));
    if (index >= 1)
      m.Append(*MeshLibrary::Box({span * kStabilizerTrim.x, kStabilizerTrim.y, kStabilizerTrim.z}, s.trim),
               At({0, 0, kStabilizerTrimBack}));
    return;
  }
  const float tall = kFinHeight + kFinPerEntry * static_cast<float>(index);
  m.Append(*MeshLibrary::Box({kFinSection.x, tall, kFinSection.y}, paint), At({0, 0, 0}));
  m.Append(*MeshLibrary::Box({kFinTrim.x, tall * kFinTrim.y, kFinTrim.z}, s.trim), At({0, tall * kFinTrimUp, 0}));
}

void PropellerMesh(Mesh& m, const PlaneStyle& s, const Color& paint, int index) {
  const int blades = std::clamp(kLeastBlades + index, kLeastBlades, kMostBlades);
  m.Append(*MeshLibrary::Cone(kSpinnerRadius, kSpinnerLength, kRoundSides, index >= 1 ? s.trim : s.spinner),
           At({0, 0, kSpinnerAhead}, kAlongZ));
  for (int b = 0; b < blades; ++b) {
    const float a = 360.0f * static_cast<float>(b) / static_cast<float>(blades);
    m.Append(*MeshLibrary::Box(kPropellerBlade, paint),
             At({0, 0, 0}, Math::AngleAxis(a, Math::Forward)) * At({0, kPropellerBlade.y * 0.5f, 0}));
  }
}

void TiresMesh(Mesh& m, const PlaneStyle& s, const Color& paint, int index) {
  const float r = kMainWheel + kWheelPerEntry * static_cast<float>(index);
  for (float x : {-kMainWheelOut, kMainWheelOut}) {
    m.Append(*MeshLibrary::Cylinder(r, kMainWheelWidth, kMainWheelSides, s.rubber),
             At({x, kMainWheelDown, kMainWheelAhead}, kWheelAxis));
    m.Append(*MeshLibrary::Box(kWheelLeg, s.metal), At({x * kWheelLegIn, kWheelLegUp, kMainWheelAhead}));
    if (index >= 1) m.Append(*MeshLibrary::Box(kFairing, paint), At({x, kFairingUp, kMainWheelAhead}));
  }
  m.Append(*MeshLibrary::Cylinder(kTailWheel, kTailWheelWidth, kRoundSides, s.rubber),
           At({0, kTailWheelUp, -Half(s) + kTailWheelIn}, kWheelAxis));
}

}  // namespace

float WingTip(const PlaneStyle& s) { return s.shape == "biplane" ? kBiplaneTip : kWingTip; }

Vec3 PartSpot(PartName kind, const PlaneStyle& s) {
  const float h = Half(s);
  switch (kind) {
    case PartName::body:
      return {0.0f, 0.0f, 0.0f};
    case PartName::Wing:
      return {0.0f, WingHeight(s), kWingAhead};
    case PartName::Stabilizer:
      return {0.0f, kStabilizerSpot.x, -h + kStabilizerSpot.y};
    case PartName::VStabilizer:
      return {0.0f, kFinSpot.x, -h + kFinSpot.y};
    case PartName::Propeller:
      return {0.0f, 0.0f, h + kPropellerAhead};
    case PartName::Tires:
      return {0.0f, kTiresBelow, 0.0f};
    case PartName::none:
      break;
  }
  return Vec3(0.0f);
}

Vec3 CloseUpOffset(PartName kind, const PlaneStyle& s) {
  (void)s;
  for (const CloseUp& c : kCloseUps)
    if (c.kind == kind) return c.offset;
  return kAnyCloseUp;
}

MeshPtr PartMesh(PartName kind, const PlaneStyle& s, const CatalogueEntry& e, int index) {
  MeshPtr m = NewMesh(ToString(kind));
  switch (kind) {
    case PartName::body:
      BodyMesh(*m, s, e.color, index);
      break;
    case PartName::Wing:
      WingMesh(*m, s, e.color, index);
      break;
    case PartName::Stabilizer:
    case PartName::VStabilizer:
      TailMesh(*m, kind, s, e.color, index);
      break;
    case PartName::Propeller:
      PropellerMesh(*m, s, e.color, index);
      break;
    case PartName::Tires:
      TiresMesh(*m, s, e.color, index);
      break;
    case PartName::none:
      break;
  }
  m->RecalculateNormals();
  return m;
}

// ---- icons ----

namespace {

constexpr int kIcon = 64;

// Paints a 64-pixel sprite from a signed distance function (inside < 0), with a dark rim.
// Painted only when drawn: a catalogue has an icon for every part, few of them on screen.
void PaintIcon(const std::string& name, const Color& fill, const std::function<float(Vec2)>& shape) {
  const Color rim = Darker(fill, 0.45f);
  ShapeSprites::RegisterDistanceSprite(name, kIcon, kIcon, shape, [fill, rim](float d) {
    const float edge = std::clamp((d + 0.07f) / 0.07f, 0.0f, 1.0f);  // 0 deep inside .. 1 at the rim
    return Color{fill.r + (rim.r - fill.r) * edge, fill.g + (rim.g - fill.g) * edge, fill.b + (rim.b - fill.b) * edge,
                 1.0f};
  });
}

// Distance to a rounded box: the half extents shrink by r and the result is grown by r again, so
// rounding keeps the outer size. That holds while r does not exceed the smaller half extent.
float Box(Vec2 p, Vec2 c, Vec2 half, float r = 0.0f) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
Vec2 Turn(Vec2 p, float deg) {
  const float a = deg * Math::Deg2Rad;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Returns the outline for a kind, with min joining shapes and max intersecting them. Only the
// propeller uses detail.
std::function<float(Vec2)> KindShape(PartName kind, int detail) {
  switch (kind) {
    case PartName::body:
      return [](Vec2 p) {
        return std::min(Box(p, {0, 0}, {0.8f, 0.24f}, 0.22f), Box(p, {0.2f, 0.25f}, {0.22f, 0.12f}, 0.08f));
      };
    case PartName::Wing:
      return [](Vec2 p) { return Box(p, {0, 0}, {0.9f, 0.16f}, 0.1f); };
    case PartName::Stabilizer:
      return [](Vec2 p) { return Box(p, {0, 0}, {0.6f, 0.12f}, 0.08f); };
    case PartName::VStabilizer:
      // The rectangle is cut by a slanted line: at y 0.7 only x up to 0 remains, while at y -0.7
      // the full width does.
      return [](Vec2 p) { return std::max(Box(p, {0, 0}, {0.4f, 0.7f}, 0.05f), p.x * 0.9f + p.y * 0.5f - 0.35f); };
    case PartName::Propeller:
      return [detail](Vec2 p) {
        float d = Circle(p, {0, 0}, 0.2f);
        const int blades = std::clamp(2 + detail, 2, 4);
        // The sample point is turned rather than the blade, so one upright box serves for all of
        // them.
        for (int b = 0; b < blades; ++b)
          d = std::min(d, Box(Turn(p, 360.0f * b / blades), {0, 0.5f}, {0.12f, 0.42f}, 0.1f));
        return d;
      };
    case PartName::Tires:
      return [](Vec2 p) { return std::min(Circle(p, {-0.42f, -0.1f}, 0.34f), Circle(p, {0.42f, -0.1f}, 0.34f)); };
    case PartName::none:
      break;
  }
  return [](Vec2 p) { return Circle(p, {0, 0}, 0.7f); };
}

float PlaneShape(Vec2 p) {
  float d = Box(p, {0, 0}, {0.85f, 0.16f}, 0.15f);              // fuselage, nose right
  d = std::min(d, Box(p, {0.1f, 0}, {0.14f, 0.75f}, 0.08f));    // wing seen from above
  d = std::min(d, Box(p, {-0.75f, 0}, {0.08f, 0.32f}, 0.05f));  // tail plane
  return d;
}

}  // namespace

std::string KindIconName(PartName kind) { return "kind_" + ToString(kind); }

void RegisterIcons(const PlaneCatalogue& catalogue) {
  for (PartName k : {PartName::body, PartName::Stabilizer, PartName::Propeller, PartName::Tires, PartName::VStabilizer,
                     PartName::Wing})
    PaintIcon(KindIconName(k), catalogue.kindIcon, KindShape(k, 0));
  for (const CataloguePlane& p : catalogue.planes) {
    PaintIcon(p.planeIcon, p.look.body, PlaneShape);
    for (const CatalogueSlot& s : p.parts)
      for (size_t i = 0; i < s.items.size(); ++i)
        PaintIcon(s.items[i].icon, s.items[i].color, KindShape(s.partName, static_cast<int>(i)));
  }
}

}  // namespace sky::PlanePartArt
