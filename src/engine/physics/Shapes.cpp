// Bullet shapes of the collider kinds, and their field lists.
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// A half extent, radius or capsule cylinder must be larger than this, in world units after
// scaling, to count.
constexpr float kMinExtent = 1e-4f;

// Shapes this thin are as good as none for a game, and Bullet dislikes them.
bool Usable(float v) { return std::isfinite(v) && v > kMinExtent; }

// The triangle tree of one mesh, built once and shared by every collider (and copy) using
// that mesh; it keeps the triangles it reads in place alive with it.
class SharedTriangleTree : public btBvhTriangleMeshShape {
 public:
  // The base class gets the raw pointer before arrays is moved into its member, which is sound
  // because bases are initialised first. The two flags ask for quantized boxes and for the tree to
  // be built at once.
  SharedTriangleTree(std::shared_ptr<const TriangleMesh> mesh, std::unique_ptr<btTriangleIndexVertexArray> arrays)
      : btBvhTriangleMeshShape(arrays.get(), true, true), mesh_(std::move(mesh)), arrays_(std::move(arrays)) {}

 private:
  // Bullet reads through plain pointers: the base points at arrays_, which in turn points into the
  // vectors of mesh_.
  std::shared_ptr<const TriangleMesh> mesh_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

// One collider's scaled view of a shared tree.
class ScaledTriangleMesh : public btScaledBvhTriangleMeshShape {
 public:
  ScaledTriangleMesh(std::shared_ptr<btBvhTriangleMeshShape> tree, const btVector3& scale)
      : btScaledBvhTriangleMeshShape(tree.get(), scale), tree_(std::move(tree)) {}

 private:
  // Keeps the tree alive for this view even after the collider has switched to another mesh.
  std::shared_ptr<btBvhTriangleMeshShape> tree_;
};

}  // namespace

// ---- box ----

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
  // A box is symmetric, so a mirroring scale needs only its absolute value: size (1,2,1) under
  // scale (-2,1,1) gives half extents (1,1,0.5).
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  if (!Usable(half.x) || !Usable(half.y) || !Usable(half.z)) return nullptr;
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // The default margin would round the corners of small boxes; keep it well inside.
  shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return shape;
}

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

// ---- sphere ----

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1,3,2)
  // becomes 1.5.
  const float r = radius * std::max({s.x, s.y, s.z});
  if (!Usable(r)) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

// ---- capsule ----

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
  if (direction < 0 || direction > 2) {
    Log::Warning("Capsule collider on '{}' has direction {} (0, 1 or 2 expected)", name(), direction);
    return nullptr;
  }
  const Vec3 s = glm::abs(scale);
  // a is the capsule's own axis, b and c are the two across it; direction 1 gives 1, 2 and 0. The
  // larger cross scale sets the radius.
  const int a = direction, b = (direction + 1) % 3, c = (direction + 2) % 3;
  const float r = radius * std::max(s[b], s[c]);
  const float h = height * s[a];
  if (!Usable(r)) return nullptr;
  // The height includes both caps, while Bullet wants the length between the cap centres. Height 2
  // and radius 0.5 with direction 1 and scale (1,2,1) give h = 4, r = 0.5 and a cylinder of 3.
  const float cylinder = h - 2.0f * r;
  // A height no greater than the diameter leaves just a sphere. NaN fails this comparison and is
  // caught by the next line.
  if (cylinder <= kMinExtent) return std::make_unique<btSphereShape>(r);
  if (!std::isfinite(cylinder)) return nullptr;
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    // Only direction 1 gets here, since other values were refused above; btCapsuleShape stands
    // along Y.
    default:
      return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// ---- mesh ----

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices, bool isConvex)
    : convex(isConvex) {
  SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  SetMesh(std::shared_ptr<const TriangleMesh>(std::move(m)));
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  // The new version changes shapeKey, which makes the world rebuild the shape, and marks tree_ as
  // outdated. Setting the same mesh again counts as a change too.
  ++meshVersion_;
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  // A float holds whole numbers exactly up to 2^24, hence the 24-bit mask. Unmasked, 16777217
  // would round to 16777216 and that change would go unnoticed.
  return {convex ? 1.0f : 0.0f, static_cast<float>(meshVersion_ & 0xFFFFFFu), 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) const {
  if (!mesh_ || mesh_->vertices.empty()) return nullptr;
  const TriangleMesh& m = *mesh_;
  const std::string& who = gameObject_ ? name() : std::string();
  for (const Vec3& v : m.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Warning("Mesh collider on '{}' has a vertex that is not a number; it has no shape", who);
      return nullptr;
    }
  // Bullet divides by the scale of a mesh; a flattened or broken transform makes no shape.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(scale[i]) || std::fabs(scale[i]) < 1e-6f) return nullptr;
  const btVector3 s(scale.x, scale.y, scale.z);
  // The hull is spanned by the vertices alone, so a convex collider works without valid indices.
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the box update, which recalcLocalAabb then does once for all the
    // points.
    for (const Vec3& v : m.vertices) hull->addPoint(btVector3(v.x, v.y, v.z), false);
    hull->recalcLocalAabb();
    hull->setLocalScaling(s);
    hull->setMargin(0.01f);
    return hull;
  }
  if (m.indices.empty() || m.indices.size() % 3 != 0) {
    Log::Warning("Mesh collider on '{}' has {} indices (a multiple of 3 expected); it has no shape", who,
                 m.indices.size());
    return nullptr;
  }
  const uint32_t n = static_cast<uint32_t>(m.vertices.size());
  // Bullet follows the indices without a bounds check, so a single bad one would read past the
  // vertex array.
  if (std::any_of(m.indices.begin(), m.indices.end(), [n](uint32_t i) { return i >= n; })) {
    Log::Warning("Mesh collider on '{}' has an index beyond its {} vertices; it has no shape", who, n);
    return nullptr;
  }
  // The tree is built in unscaled mesh space and kept until the version changes, so a new scale
  // costs only a new ScaledTriangleMesh and not a new tree.
  if (!tree_ || treeVersion_ != meshVersion_) {
    // Bullet reads the shared arrays in place; the tree keeps them alive.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
    // Strides are in bytes: three 4-byte indices put the next triangle 12 bytes on.
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(m.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    auto arrays = std::make_unique<btTriangleIndexVertexArray>();
    arrays->addIndexedMesh(part, PHY_INTEGER);
    tree_ = std::make_shared<SharedTriangleTree>(mesh_, std::move(arrays));
    treeVersion_ = meshVersion_;
  }
  return std::make_unique<ScaledTriangleMesh>(tree_, s);
}

// Lists the convex flag and the two counts; the vertices and indices themselves are not among the
// fields.
void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
  r.Base<Collider>()
      .Field("convex", &MeshCollider::convex)
      .Property<int>("vertexCount", [](MeshCollider& c) { return static_cast<int>(c.vertexCount()); })
      .Property<int>("triangleCount", [](MeshCollider& c) { return static_cast<int>(c.triangleCount()); });
}

}  // namespace sky
