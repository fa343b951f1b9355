/*
 * Edits and checks triangle meshes held as parallel per-vertex lists plus an index list. The
 * editing methods finish with MarkChanged, so the version rises once per call, while
 * RecalculateBounds and Validate only read. Append fills missing per-vertex data, so the merged
 * lists stay in step.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace sky {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0.0f));
  // The t + 2 test skips an incomplete last triangle: with 7 indices, only t = 0 and t = 3 run.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalised: longer for bigger faces, so big faces weigh more.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // A vertex that no face uses still holds a zero sum here, which a plain normalize would turn
  // into NaN.
  for (Vec3& n : normals) n = Math::SafeNormalize(n);
  MarkChanged();
}

Bounds Mesh::RecalculateBounds() const {
  Bounds b;
  // An empty mesh yields a default Bounds; otherwise the box starts at the first vertex, so the
  // origin is not drawn in by mistake.
  if (vertices.empty()) return b;
  b = Bounds::FromMinMax(vertices.front(), vertices.front());
  for (const Vec3& v : vertices) b.Encapsulate(v);
  return b;
}

void Mesh::SetColor(const Color& c) {
  colors.assign(vertices.size(), c);
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& m, const Color& tint) {
  // Taken before any vertex is added: with 4 vertices present, the other mesh's index 2 becomes 6.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // Keeps normals perpendicular under uneven scale: stretching x by 2 halves a normal's x before
  // it is normalised again.
  const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  // Keep the per-vertex lists the same length even when one side lacks a list.
  const bool withUv = !uv.empty() || !other.uv.empty();
  // Padding has to come before the loop, so that each pushed value lands at the same index as its
  // vertex.
  if (withUv) uv.resize(vertices.size(), Vec2(0.0f));
  colors.resize(vertices.size(), Color{});
  normals.resize(vertices.size(), Vec3(0, 1, 0));
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(Vec3(m * Vec4(other.vertices[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? Math::SafeNormalize(nm * other.normals[i]) : Vec3(0, 1, 0));
    const Color c = i < other.colors.size() ? other.colors[i] : Color{};
    colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    if (withUv) uv.push_back(i < other.uv.size() ? other.uv[i] : Vec2(0.0f));
  }
  for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
    indices.push_back(base + other.indices[t]);
    // Swapping the last two corners turns 0, 1, 2 into 0, 2, 1, undoing the reversal a mirror
    // causes.
    if (mirrored) {
      indices.push_back(base + other.indices[t + 2]);
      indices.push_back(base + other.indices[t + 1]);
    } else {
      indices.push_back(base + other.indices[t + 1]);
      indices.push_back(base + other.indices[t + 2]);
    }
  }
  MarkChanged();
}

// Stops at the first problem and writes `why` only then. Empty normals, colours or texture
// coordinates pass, because those lists are optional.
bool Mesh::Validate(std::string& why) const {
  if (indices.size() % 3 != 0) {
    why = "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    return false;
  }
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size()) {
      why = "index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) + " of " +
            std::to_string(vertices.size());
      return false;
    }
  if (!normals.empty() && normals.size() != vertices.size()) {
    why = "normals do not match the vertices";
    return false;
  }
  if (!colors.empty() && colors.size() != vertices.size()) {
    why = "colours do not match the vertices";
    return false;
  }
  if (!uv.empty() && uv.size() != vertices.size()) {
    why = "texture coordinates do not match the vertices";
    return false;
  }
  return true;
}

}  // namespace sky
