#pragma once
// Triangle geometry in an object's local space: positions, normals, vertex colours and an
// index list. Triangles wind clockwise seen from their front (the scene is left-handed), so
// cross(b - a, c - a) points out of the front face. Meshes are shared between renderers
// (std::shared_ptr); `version` rises on every edit so a front end knows to re-upload.
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bounds.h"

namespace sky {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;      // one per vertex (may be empty until RecalculateNormals)
  std::vector<Color> colors;      // one per vertex (empty reads as white)
  std::vector<Vec2> uv;           // optional texture coordinates
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangleCount() const { return indices.size() / 3; }
  uint64_t version() const { return version_; }
  // Call after editing the lists directly.
  void MarkChanged() { ++version_; }

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
  void RecalculateNormals();
  Bounds RecalculateBounds() const;
  // Colours every vertex the same.
  void SetColor(const Color& c);
  // Appends another mesh transformed by `m` (normals by its inverse transpose), tinted.
  // A negative-determinant matrix (a mirror) flips the winding so faces stay front-facing.
  void Append(const Mesh& other, const Mat4& m, const Color& tint = Color{});
  // False with the reason when the lists do not fit together (index out of range, ...).
  bool Validate(std::string& why) const;

 private:
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace sky
