#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace sky::MeshLibrary {
namespace {

// Collects flat-shaded faces: every triangle gets its own three vertices and its face normal.
class FlatBuilder {
 public:
  explicit FlatBuilder(std::string name, const Color& color) : color_(color) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = std::move(name);
  }
  // a, b, c clockwise seen from the front.
  void Tri(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole's sliver): nothing to see
    const Vec3 nn = glm::normalize(n);
    const uint32_t base = static_cast<uint32_t>(mesh_->vertices.size());
    for (const Vec3* p : {&a, &b, &c}) {
      mesh_->vertices.push_back(*p);
      mesh_->normals.push_back(nn);
      mesh_->colors.push_back(color_);
    }
    mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
  }
  // a, b, c, d clockwise seen from the front.
  void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  void SetColor(const Color& c) { color_ = c; }
  MeshPtr Done() {
    mesh_->MarkChanged();
    return mesh_;
  }

 private:
  MeshPtr mesh_;
  Color color_;
};

Vec3 Ring(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

}  // namespace

MeshPtr Box(const Vec3& size, const Color& color) {
  FlatBuilder b("Box", color);
  const Vec3 h = size * 0.5f;
  const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  b.Quad(p[0], p[3], p[2], p[1]);  // -z
  b.Quad(p[5], p[6], p[7], p[4]);  // +z
  b.Quad(p[4], p[7], p[3], p[0]);  // -x
  b.Quad(p[1], p[2], p[6], p[5]);  // +x
  b.Quad(p[3], p[7], p[6], p[2]);  // +y
  b.Quad(p[0], p[1], p[5], p[4]);  // -y
  return b.Done();
}

// A surface of revolution about y through a profile from bottom to top: (radius, y) pairs.
// Caps close the ends where the radius is not zero.
static MeshPtr Revolve(std::string name, const std::vector<Vec2>& profile, int segments, const Color& color) {
  segments = std::max(3, segments);
  FlatBuilder b(std::move(name), color);
  const float step = 2.0f * Math::Pi / segments;
  for (int s = 0; s < segments; ++s) {
    const float a0 = s * step, a1 = (s + 1) * step;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      const Vec2 lo = profile[i], hi = profile[i + 1];
      const Vec3 p00 = Ring(lo.x, a0, lo.y), p01 = Ring(lo.x, a1, lo.y);
      const Vec3 p10 = Ring(hi.x, a0, hi.y), p11 = Ring(hi.x, a1, hi.y);
      // Seen from outside, a0 -> a1 runs to the viewer's left (ring direction sin, cos).
      b.Quad(p00, p01, p11, p10);
    }
    const Vec2 bottom = profile.front(), top = profile.back();
    if (bottom.x > 0.0f) b.Tri(Vec3(0, bottom.y, 0), Ring(bottom.x, a1, bottom.y), Ring(bottom.x, a0, bottom.y));
    if (top.x > 0.0f) b.Tri(Vec3(0, top.y, 0), Ring(top.x, a0, top.y), Ring(top.x, a1, top.y));
  }
  return b.Done();
}

MeshPtr Cylinder(float radius, float height, int segments, const Color& color) {
  const float h = height * 0.5f;
  return Revolve("Cylinder", {{radius, -h}, {radius, h}}, segments, color);
}

MeshPtr Cone(float radius, float height, int segments, const Color& color) {
  const float h = height * 0.5f;
  return Revolve("Cone", {{radius, -h}, {0.0f, h}}, segments, color);
}

MeshPtr Sphere(float radius, int rings, int segments, const Color& color) {
  rings = std::max(2, rings);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = -Math::Pi / 2 + Math::Pi * i / rings;
    profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(t), radius * std::sin(t)});
  }
  MeshPtr m = Revolve("Sphere", profile, segments, color);
  return m;
}

MeshPtr Capsule(float radius, float height, int rings, int segments, const Color& color) {
  rings = std::max(2, rings);
  const int half = std::max(1, rings / 2);
  const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  std::vector<Vec2> profile;
  for (int i = 0; i <= half; ++i) {  // bottom hemisphere, pole to equator
    const float t = -Math::Pi / 2 + (Math::Pi / 2) * i / half;
    profile.push_back({i == 0 ? 0.0f : radius * std::cos(t), -straight + radius * std::sin(t)});
  }
  for (int i = 0; i <= half; ++i) {  // top hemisphere, equator to pole
    const float t = (Math::Pi / 2) * i / half;
    profile.push_back({i == half ? 0.0f : radius * std::cos(t), straight + radius * std::sin(t)});
  }
  return Revolve("Capsule", profile, segments, color);
}

MeshPtr Plane(float width, float depth, int subdivisions, const Color& color) {
  subdivisions = std::max(1, subdivisions);
  FlatBuilder b("Plane", color);
  const float dx = width / subdivisions, dz = depth / subdivisions;
  const float x0 = -width * 0.5f, z0 = -depth * 0.5f;
  for (int i = 0; i < subdivisions; ++i)
    for (int j = 0; j < subdivisions; ++j) {
      const float xa = x0 + i * dx, xb = xa + dx, za = z0 + j * dz, zb = za + dz;
      // Seen from above (+y) with z up the page and x right, this runs clockwise.
      b.Quad({xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za});
    }
  return b.Done();
}

MeshPtr HeightField(float width, float depth, int resolution, const HeightFn& height, const TerrainColorFn& color) {
  resolution = std::max(1, resolution);
  FlatBuilder b("HeightField", Color{});
  const float dx = width / resolution, dz = depth / resolution;
  const float x0 = -width * 0.5f, z0 = -depth * 0.5f;
  auto at = [&](int i, int j) {
    const float x = x0 + i * dx, z = z0 + j * dz;
    return Vec3(x, height ? height(x, z) : 0.0f, z);
  };
  auto tri = [&](const Vec3& a, const Vec3& c1, const Vec3& c2) {
    const Vec3 n = Math::SafeNormalize(glm::cross(c1 - a, c2 - a));
    const float slope = 1.0f - Math::Clamp01(std::fabs(n.y));
    b.SetColor(color ? color((a + c1 + c2) / 3.0f, slope) : Color{});
    b.Tri(a, c1, c2);
  };
  for (int i = 0; i < resolution; ++i)
    for (int j = 0; j < resolution; ++j) {
      const Vec3 p00 = at(i, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1), p10 = at(i + 1, j);
      // Alternate the diagonal so facets do not all lean one way.
      if ((i + j) % 2 == 0) {
        tri(p00, p01, p11);
        tri(p00, p11, p10);
      } else {
        tri(p00, p01, p10);
        tri(p01, p11, p10);
      }
    }
  return b.Done();
}

}  // namespace sky::MeshLibrary
