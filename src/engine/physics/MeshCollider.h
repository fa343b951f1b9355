#pragma once
// A collider made of triangles in the object's local space (islands, buildings), scaled with the
// transform. With `convex` set the hull of the vertices is used instead, which is what a moving
// or trigger mesh needs: two non-convex meshes never touch each other.
//
// The triangle data is shared between copies (Instantiate), never copied; set it with SetMesh.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;

namespace sky {

// Vertices and triangle indices (three per triangle), immutable once made.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

class MeshCollider : public Collider {
  SKY_COMPONENT(MeshCollider)

  bool convex = false;

  MeshCollider() = default;
  MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices, bool isConvex = false);

  // Replaces the triangles. Indices out of range or a count that is not a multiple of three are
  // logged and leave the collider without a shape.
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  size_t vertexCount() const { return mesh_ ? mesh_->vertices.size() : 0; }
  size_t triangleCount() const { return mesh_ ? mesh_->indices.size() / 3 : 0; }

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

  static void Reflect(Reflector<MeshCollider>& r);

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  uint32_t meshVersion_ = 0;  // bumped by SetMesh so the world rebuilds the shape
  // The triangle tree of the current mesh, shared with copies; made on first use.
  mutable std::shared_ptr<btBvhTriangleMeshShape> tree_;
  mutable uint32_t treeVersion_ = 0;
};

}  // namespace sky
