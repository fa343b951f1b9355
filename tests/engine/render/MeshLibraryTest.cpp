// Procedural meshes must be closed-up, front-facing and consistently lit: a wrong winding
// shows as a missing face once back faces are culled, a wrong normal as a dark face.
#include "engine/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sky {
namespace {

// Checks the generated shapes triangle by triangle, then their sizes and colours, and finally how
// a Mesh merges and validates. Each ShapeCase feeds one run of the same parameterised test, which
// builds the mesh through `make` and walks its index list in threes. The direction implied by a
// triangle's winding is compared with the stored normals, and then with the way the surface ought
// to face. Validate comes before these walks, because they use the indices without bounds checks
// of their own.
struct ShapeCase {
  std::string name;
  std::function<MeshPtr()> make;
  Vec3 center;  // a point inside the solid (outward = away from it); unused for open shapes
  bool closed;  // every face should face away from `center`
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, ListsFitAndFacesPointOutwardWithMatchingNormals) {
  const ShapeCase& c = GetParam();
  MeshPtr m = c.make();
  ASSERT_TRUE(m);
  std::string why;
  ASSERT_TRUE(m->Validate(why)) << why;
  // An empty mesh would skip the loop below and pass without a single triangle being looked at.
  ASSERT_GT(m->triangleCount(), 0u);
  EXPECT_EQ(m->normals.size(), m->vertices.size());
  EXPECT_EQ(m->colors.size(), m->vertices.size());
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    const Vec3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]], d = m->vertices[m->indices[t + 2]];
    // A triangle without area has a zero cross product, which normalizes to NaN; the comparisons
    // below then fail, so slivers collapsed at a pole or tip are caught too.
    const Vec3 face = glm::normalize(glm::cross(b - a, d - a));  // clockwise front: points out
    for (int k = 0; k < 3; ++k) {
      const Vec3 n = m->normals[m->indices[t + k]];
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
      // The dot product of unit vectors is the cosine of their angle, so 0.99 allows about 8
      // degrees. That demands flat shading: normals smoothed around a 7-sided cylinder would lean
      // about 26 degrees from their faces.
      EXPECT_GT(glm::dot(n, face), 0.99f) << c.name << " triangle " << t / 3 << ": normal disagrees with winding";
    }
    if (c.closed) {
      // Works for convex solids: seen from a point inside, each face lies on the side its outward
      // normal points to.
      const Vec3 centroid = (a + b + d) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid - c.center), 0.0f) << c.name << " triangle " << t / 3 << " faces inwards";
    } else {
      EXPECT_GT(face.y, 0.0f) << c.name << " triangle " << t / 3 << " faces down";
    }
  }
}

// The last argument turns each case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    ::testing::Values(ShapeCase{"Box",
                                [] {
                                  return MeshLibrary::Box({2, 3, 4});
                                },
                                {0, 0, 0},
                                true},
                      ShapeCase{"Cylinder", [] { return MeshLibrary::Cylinder(1, 2, 7); }, {0, 0, 0}, true},
                      ShapeCase{"Cone", [] { return MeshLibrary::Cone(1, 2, 9); }, {0, -0.5f, 0}, true},
                      ShapeCase{"Sphere", [] { return MeshLibrary::Sphere(1.5f, 6, 10); }, {0, 0, 0}, true},
                      ShapeCase{"Capsule", [] { return MeshLibrary::Capsule(0.5f, 3, 6, 8); }, {0, 0, 0}, true},
                      ShapeCase{"Plane", [] { return MeshLibrary::Plane(10, 6, 3); }, {0, 0, 0}, false},
                      ShapeCase{"HeightField",
                                [] {
                                  // The height changes by at most 0.6 per unit of x and 0.1 per
                                  // unit of z, so the surface is tilted nearly everywhere but
                                  // stays well short of vertical.
                                  return MeshLibrary::HeightField(
                                      20, 20, 6, [](float x, float z) { return std::sin(x * 0.3f) * 2 + z * 0.1f; },
                                      [](const Vec3&, float) { return Color{}; });
                                },
                                {0, 0, 0},
                                false}),
    [](const auto& info) { return info.param.name; });

TEST(MeshLibrary, SizesAndTriangleCountsFollowTheArguments) {
  // The arguments are full edge lengths around the origin: 2, 4, 6 gives corners at 1, 2, 3 on
  // either side.
  const Bounds box = MeshLibrary::Box({2, 4, 6})->RecalculateBounds();
  EXPECT_EQ(box.min(), Vec3(-1, -2, -3));
  EXPECT_EQ(box.max(), Vec3(1, 2, 3));
  EXPECT_EQ(MeshLibrary::Box({1, 1, 1})->triangleCount(), 12u);
  // Sides (2 per segment) and two caps (1 per segment each).
  EXPECT_EQ(MeshLibrary::Cylinder(1, 1, 8)->triangleCount(), 8u * 4u);
  // 5 cells along each side, two triangles per cell: 5 * 5 * 2 = 50.
  EXPECT_EQ(MeshLibrary::Plane(4, 4, 5)->triangleCount(), 50u);
  // Too few segments is raised to a triangle, not a crash or an empty mesh.
  EXPECT_EQ(MeshLibrary::Cone(1, 1, 0)->triangleCount(), 3u * 2u);
  // The height of 3 includes the round ends, hence 1.5 each way; caps added on top would reach 2.
  const Bounds cap = MeshLibrary::Capsule(0.5f, 3, 8, 8)->RecalculateBounds();
  EXPECT_NEAR(cap.max().y, 1.5f, 1e-4f);
  EXPECT_NEAR(cap.min().y, -1.5f, 1e-4f);
}

TEST(MeshLibrary, HeightFieldColoursFollowHeightAndSlope) {
  // A ramp: steep on x > 0, flat elsewhere. Colour by slope and by height.
  auto height = [](float x, float) { return x > 0 ? x * 3.0f : 0.0f; };
  // Slope is tested first, so high points on the ramp stay red. Blue would need flat ground above
  // 1, which this height function does not have.
  auto color = [](const Vec3& p, float slope) {
    return slope > 0.5f ? Color{1, 0, 0, 1} : (p.y > 1.0f ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1});
  };
  MeshPtr m = MeshLibrary::HeightField(10, 10, 10, height, color);
  int steep = 0, flat = 0;
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    const Vec3 n = m->normals[m->indices[t]];
    const Color c = m->colors[m->indices[t]];
    // The ramp y = 3x has a unit normal with y = 1 / sqrt(1 + 9), about 0.32, while flat ground
    // has 1, so 0.5 separates them.
    if (n.y < 0.5f) {
      ++steep;
      EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    } else if (m->vertices[m->indices[t]].x < 0) {
      ++flat;
      EXPECT_EQ(c, (Color{0, 1, 0, 1}));
    }
  }
  // Both counts must be non-zero, or the colour checks in the loop might not have run.
  EXPECT_GT(steep, 0);
  EXPECT_GT(flat, 0);
}

TEST(Mesh, AppendTransformsTintsAndKeepsMirroredFacesFrontFacing) {
  Mesh merged;
  MeshPtr box = MeshLibrary::Box({1, 1, 1}, Color{0.5f, 1, 1, 1});
  merged.Append(*box, glm::translate(Mat4(1.0f), Vec3(10, 0, 0)), Color{1, 0.5f, 1, 1});
  // A scale of -1 on one axis reverses the winding, so Append has to swap the corner order back
  // for the faces to agree with their normals.
  merged.Append(*box, glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));  // mirrored copy
  std::string why;
  ASSERT_TRUE(merged.Validate(why)) << why;
  ASSERT_EQ(merged.triangleCount(), 24u);
  // The moved box sets the maximum: centre 10 plus half an edge, 0.5. The mirrored one stays
  // around the origin.
  EXPECT_NEAR(merged.RecalculateBounds().max().x, 10.5f, 1e-5f);
  // Tint and vertex colour multiply per channel: (0.5 * 1, 1 * 0.5, 1 * 1, 1 * 1).
  EXPECT_EQ(merged.colors.front(), (Color{0.5f, 0.5f, 1, 1}));
  for (size_t t = 0; t < merged.indices.size(); t += 3) {
    const Vec3 a = merged.vertices[merged.indices[t]], b = merged.vertices[merged.indices[t + 1]],
               c = merged.vertices[merged.indices[t + 2]];
    const Vec3 face = glm::normalize(glm::cross(b - a, c - a));
    EXPECT_GT(glm::dot(face, merged.normals[merged.indices[t]]), 0.99f) << "triangle " << t / 3;
  }
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // With three vertices the last valid index is 2, so the 3 is one past the end.
  m.indices = {0, 1, 3};
  std::string why;
  EXPECT_FALSE(m.Validate(why));
  EXPECT_EQ(why, "index 2 points at vertex 3 of 3");
  // Both remaining indices are in range, leaving the count as the only error; the new message
  // replaces the old one in `why`.
  m.indices = {0, 1};
  EXPECT_FALSE(m.Validate(why));
  EXPECT_EQ(why, "index count 2 is not a multiple of 3");
  m.indices = {0, 2, 1};
  // Fills the normals, which were empty until now, from the winding: edges (0, 1, 0) and (1, 0, 0)
  // have the cross product (0, 0, -1).
  m.RecalculateNormals();
  EXPECT_TRUE(m.Validate(why));
  // Clockwise seen from -z (up, then right): the front, and the normal, face -z.
  EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-6f);
}

}  // namespace
}  // namespace sky
