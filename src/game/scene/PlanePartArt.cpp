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
const Color kGlass = Color::Hex(0x8FC9E8);
const Color kRubber = Color::Hex(0x2B2B2B);
const Color kMetal = Color::Hex(0x9A8F84);

Color Darker(const Color& c, float f = 0.75f) { return Color{c.r * f, c.g * f, c.b * f, 1.0f}; }

float Half(const PlaneStyle& s) { return s.length * 0.5f; }
float WingHeight(const PlaneStyle& s) { return s.shape == "highwing" ? 0.62f : s.shape == "lowwing" ? -0.35f : 0.0f; }

}  // namespace

float WingTip(const PlaneStyle& s) { return s.shape == "biplane" ? 3.2f : 3.6f; }

Vec3 PartSpot(PartName kind, const PlaneStyle& s) {
  const float h = Half(s);
  switch (kind) {
    case PartName::body:
      return {0.0f, 0.0f, 0.0f};
    case PartName::Wing:
      return {0.0f, WingHeight(s), 0.45f};
    case PartName::Stabilizer:
      return {0.0f, 0.3f, -h + 0.25f};
    case PartName::VStabilizer:
      return {0.0f, 0.9f, -h + 0.2f};
    case PartName::Propeller:
      return {0.0f, 0.0f, h + 0.05f};
    case PartName::Tires:
      return {0.0f, -0.75f, 0.0f};
    case PartName::none:
      break;
  }
  return Vec3(0.0f);
}

Vec3 CloseUpOffset(PartName kind, const PlaneStyle& s) {
  switch (kind) {
    case PartName::body:
      return {4.5f, 2.5f, 5.5f};
    case PartName::Wing:
      return {3.5f, 4.0f, 3.5f};
    case PartName::Stabilizer:
      return {3.0f, 2.2f, -3.0f};
    case PartName::VStabilizer:
      return {3.2f, 1.4f, -2.6f};
    case PartName::Propeller:
      return {1.8f, 1.0f, 3.2f};
    case PartName::Tires:
      return {3.0f, -0.2f, 2.8f};
    case PartName::none:
      break;
  }
  (void)s;
  return {3.0f, 2.0f, 3.0f};
}

MeshPtr PartMesh(PartName kind, const PlaneStyle& s, const CatalogueEntry& e, int index) {
  MeshPtr m = NewMesh(ToString(kind));
  const Color paint = e.color;
  const Color trim = s.trim;
  const float h = Half(s);
  switch (kind) {
    case PartName::body: {
      const float core = s.length - 1.8f;
      m->Append(*MeshLibrary::Box({1.1f, 1.15f, core}, paint), At({0, 0, 0}));
      m->Append(*MeshLibrary::Cylinder(0.55f, 0.9f, 8, paint), At({0, 0, core * 0.5f + 0.4f}, kAlongZ));
      m->Append(*MeshLibrary::Cone(0.55f, 1.6f, 8, paint), At({0, 0.1f, -core * 0.5f - 0.75f}, kBackZ));
      m->Append(*MeshLibrary::Box({0.9f, 0.5f, 1.3f}, kGlass), At({0, 0.8f, 0.7f}));
      if (index >= 1) m->Append(*MeshLibrary::Box({1.14f, 0.22f, core * 0.95f}, trim), At({0, -0.1f, 0}));
      if (index >= 2) m->Append(*MeshLibrary::Box({1.16f, 0.14f, core * 0.9f}, trim), At({0, 0.32f, 0}));
      if (s.shape == "biplane") m->Append(*MeshLibrary::Box({1.3f, 0.2f, 0.2f}, Darker(paint)), At({0, 0.85f, 1.6f}));
      break;
    }
    case PartName::Wing: {
      const float span = (s.shape == "biplane" ? 6.4f : 7.2f) + 0.3f * static_cast<float>(index);
      auto wing = [&](float y) {
        m->Append(*MeshLibrary::Box({span, 0.16f, 1.4f}, paint), At({0, y, 0}));
        if (index >= 1)
          for (float x : {-span * 0.5f, span * 0.5f})
            m->Append(*MeshLibrary::Box({0.35f, 0.2f, 1.44f}, trim), At({x - 0.15f * (x > 0 ? 1.0f : -1.0f), y, 0}));
      };
      if (s.shape == "biplane") {
        wing(1.05f);
        wing(-0.45f);
        for (float x : {-2.3f, 2.3f}) m->Append(*MeshLibrary::Box({0.08f, 1.5f, 0.08f}, kMetal), At({x, 0.3f, 0}));
      } else {
        wing(0.0f);
        if (s.shape == "highwing")
          for (float x : {-1.6f, 1.6f})
            m->Append(*MeshLibrary::Box({0.07f, 0.9f, 0.07f}, kMetal),
                      At({x * 0.6f, -0.45f, 0.1f}, Math::AngleAxis(x > 0 ? -40.0f : 40.0f, Math::Forward)));
      }
      break;
    }
    case PartName::Stabilizer: {
      const float span = 2.6f + 0.2f * static_cast<float>(index);
      m->Append(*MeshLibrary::Box({span, 0.12f, 0.8f}, paint), At({0, 0, 0}));
      if (index >= 1) m->Append(*MeshLibrary::Box({span * 1.01f, 0.13f, 0.2f}, trim), At({0, 0, -0.32f}));
      break;
    }
    case PartName::VStabilizer: {
      const float tall = 1.25f + 0.12f * static_cast<float>(index);
      m->Append(*MeshLibrary::Box({0.12f, tall, 0.9f}, paint), At({0, 0, 0}));
      m->Append(*MeshLibrary::Box({0.13f, tall * 0.35f, 0.92f}, trim), At({0, tall * 0.32f, 0}));
      break;
    }
    case PartName::Propeller: {
      const int blades = std::clamp(2 + index, 2, 4);
      m->Append(*MeshLibrary::Cone(0.28f, 0.5f, 8, index >= 1 ? trim : Color::Hex(0xEDEDED)),
                At({0, 0, 0.15f}, kAlongZ));
      for (int b = 0; b < blades; ++b) {
        const float a = 360.0f * static_cast<float>(b) / static_cast<float>(blades);
        m->Append(*MeshLibrary::Box({0.18f, 1.2f, 0.06f}, paint),
                  At({0, 0, 0}, Math::AngleAxis(a, Math::Forward)) * At({0, 0.6f, 0}));
      }
      break;
    }
    case PartName::Tires: {
      const float r = 0.3f + 0.04f * static_cast<float>(index);
      for (float x : {-0.9f, 0.9f}) {
        m->Append(*MeshLibrary::Cylinder(r, 0.25f, 10, kRubber), At({x, -0.1f, 0.9f}, kWheelAxis));
        m->Append(*MeshLibrary::Box({0.08f, 0.6f, 0.08f}, kMetal), At({x * 0.8f, 0.25f, 0.9f}));
        if (index >= 1) m->Append(*MeshLibrary::Box({0.34f, 0.3f, 0.8f}, paint), At({x, 0.05f, 0.9f}));
      }
      m->Append(*MeshLibrary::Cylinder(0.2f, 0.18f, 8, kRubber), At({0, 0.05f, -h + 0.9f}, kWheelAxis));
      break;
    }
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

float Box(Vec2 p, Vec2 c, Vec2 half, float r = 0.0f) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
Vec2 Turn(Vec2 p, float deg) {
  const float a = deg * Math::Deg2Rad;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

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
      return [](Vec2 p) { return std::max(Box(p, {0, 0}, {0.4f, 0.7f}, 0.05f), p.x * 0.9f + p.y * 0.5f - 0.35f); };
    case PartName::Propeller:
      return [detail](Vec2 p) {
        float d = Circle(p, {0, 0}, 0.2f);
        const int blades = std::clamp(2 + detail, 2, 4);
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
    PaintIcon(KindIconName(k), Color::Hex(0xFFFFFF), KindShape(k, 0));
  for (const CataloguePlane& p : catalogue.planes) {
    PaintIcon(p.planeIcon, p.look.body, PlaneShape);
    for (const CatalogueSlot& s : p.parts)
      for (size_t i = 0; i < s.items.size(); ++i)
        PaintIcon(s.items[i].icon, s.items[i].color, KindShape(s.partName, static_cast<int>(i)));
  }
}

}  // namespace sky::PlanePartArt
