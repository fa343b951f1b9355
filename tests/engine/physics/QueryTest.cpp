// Ray casts and sphere overlaps: nearest hit, masks, triggers, shapes, scale and freshness.
#include "engine/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sky {
namespace {

using test::MakeBox;
using test::Step;

// Builds small scenes of box, sphere, capsule and mesh colliders and checks what Physics::Raycast
// and Physics::OverlapSphere report about them. Expected distances follow from where each surface
// must lie. Many tests query without stepping first, because queries have to see transforms, sizes
// and enabled flags as they are at the call; Step comes in where trigger pairs, body motion or a
// change since the last step matter. Names turns an overlap result into object names in the order
// returned, so those comparisons pin the order too.
std::vector<std::string> Names(const std::vector<Collider*>& list) {
  std::vector<std::string> out;
  for (Collider* c : list) out.push_back(c->gameObject().name);
  return out;
}

// Unit boxes on the +z axis at z = 5 (layer 8), 10 (layer 9, trigger) and 15 (layer 9).
class QueryFixture : public ::testing::Test {
 protected:
  // Has to stay the first member: the initializers below build into it, and members are
  // initialized in declaration order.
  Scene scene;
  // Creation order is near, gate, far, and the overlap lists below expect the same order. With
  // half extents of 0.5 the faces towards the origin lie at z = 4.5, 9.5 and 14.5.
  GameObject* near = MakeBox(scene, "near", {0, 0, 5}, {1, 1, 1}, false);
  GameObject* gate = MakeBox(scene, "gate", {0, 0, 10}, {1, 1, 1}, true);
  GameObject* far = MakeBox(scene, "far", {0, 0, 15}, {1, 1, 1}, false);
  void SetUp() override {
    near->SetLayer(8);
    gate->SetLayer(9);
    far->SetLayer(9);
  }
};

TEST_F(QueryFixture, RaycastGivesTheNearestHitOnTheMask) {
  struct Case {
    const char* what;
    LayerMask mask;
    bool triggers;
    float maxDistance;
    const char* hit;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"all layers", kAllLayers, true, 100, "near", 4.5f},
      {"near's layer left out", ~LayerTable::Bit(8), true, 100, "gate", 9.5f},
      {"and triggers left out", ~LayerTable::Bit(8), false, 100, "far", 14.5f},
      {"only layer 8", LayerTable::Bit(8), true, 100, "near", 4.5f},
      {"nothing on the mask", LayerTable::Bit(3), true, 100, nullptr, 0},
      {"too short", kAllLayers, true, 4.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2, yet the distances come back in world units (4.5, not 2.25), so
    // it counts only as a direction. The same holds for the limit: 4.0 stops short of the face at
    // 4.5.
    const bool got = Physics::Raycast(scene, {0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.hit != nullptr) << c.what;
    if (!got) {
      // The hit is declared anew for each case, so a null collider here shows that a miss fills
      // nothing in, not that an older result was cleared.
      EXPECT_EQ(hit.collider, nullptr) << c.what;
      continue;
    }
    EXPECT_EQ(hit.gameObject->name, c.hit) << c.what;
    // Looking up the base type finds the BoxCollider, so the hit must carry the very component and
    // not just the right object.
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>()) << c.what;
    EXPECT_EQ(hit.transform, &hit.gameObject->transform()) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << c.what;
  }
}

TEST_F(QueryFixture, RaycastFromTheOtherSideHitsTheFarBoxWithItsNormalTowardsTheRay) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 30}, {0, 0, -1}, hit, 100));
  EXPECT_EQ(hit.gameObject, far);
  // The far box ends at z = 15.5, and 30 - 15.5 = 14.5. The normal points back along +z, against
  // the ray.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
}

TEST_F(QueryFixture, RaycastWithNoDirectionOrDistanceHitsNothing) {
  RaycastHit hit;
  // A zero vector cannot be normalized, so it has to be turned away as a miss before it yields
  // not-a-number values.
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 0}, hit, 100));
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 0));
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, -5));
}

TEST_F(QueryFixture, QueriesSeeCollidersMovedSinceTheLastStep) {
  // The step lets the world take in the old position first. The move after it is then a real
  // change that the query has to pick up by itself: the front face goes from 4.5 to 2 - 0.5 = 1.5.
  Step(scene);
  near->transform().localPosition = {0, 0, 2};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject, near);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_EQ(Names(Physics::OverlapSphere(scene, {0, 0, 0}, 2.0f)), (std::vector<std::string>{"near"}));
}

TEST_F(QueryFixture, DisabledAndInactiveCollidersAreNotSeen) {
  // Two ways out of the world are covered: switching off one component, and deactivating a whole
  // object. Reactivating the gate must not bring back near, whose own collider stays disabled.
  near->GetComponent<BoxCollider>()->SetEnabled(false);
  gate->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject, far);
  gate->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject, gate);
}

TEST_F(QueryFixture, OverlapSphereFindsEveryColliderWithinTheRadius) {
  struct Case {
    Vec3 center;
    float radius;
    LayerMask mask;
    bool triggers;
    std::vector<std::string> found;
  };
  // From the origin the nearest face is 4.5 away, so 4.4 misses it and 4.6 reaches it. From z = 10
  // the faces of near (5.5) and far (14.5) are both 4.5 away, so radius 5 takes in all three.
  // Radius zero still tests a point, while a negative radius finds nothing.
  const Case cases[] = {
      {{0, 0, 0}, 4.4f, kAllLayers, true, {}},
      {{0, 0, 0}, 4.6f, kAllLayers, true, {"near"}},
      {{0, 0, 10}, 0.1f, kAllLayers, true, {"gate"}},  // inside the box
      {{0, 0, 10}, 5.0f, kAllLayers, true, {"near", "gate", "far"}},
      {{0, 0, 10}, 5.0f, LayerTable::Bit(9), true, {"gate", "far"}},
      {{0, 0, 10}, 5.0f, LayerTable::Bit(9), false, {"far"}},
      {{0, 0, 10}, 0.0f, kAllLayers, true, {"gate"}},  // a point
      {{0, 0, 10}, -1.0f, kAllLayers, true, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics::OverlapSphere(scene, c.center, c.radius, c.mask, c.triggers)), c.found)
        << "radius " << c.radius << " at z " << c.center.z;
}

TEST(Queries, EqualDistancesGoToTheColliderCreatedFirst) {
  Scene scene;
  MakeBox(scene, "first", {0, 0, 5}, {1, 1, 1}, false);
  MakeBox(scene, "second", {0, 0, 5}, {1, 1, 1}, false);
  RaycastHit hit;
  // Both front faces are at 4.5. Without a fixed rule for ties the answer could change with the
  // order in which candidates are visited.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject->name, "first");
}

TEST(Queries, ShapesFollowTheirTransformsScaleAndCenter) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> build;
    float distance;  // along +x from the origin, to an object at x = 10
  };
  // The capsule's height includes its round ends: lying along x, height 4 reaches 2 from the
  // centre, giving 8.0, while upright only the radius faces the ray, giving 9.5. A height of 0.5
  // is less than twice the radius of 1, so only a sphere is left and the hit is at 9.0.
  const Case cases[] = {
      {"box scaled by 4",
       [](GameObject* g) {
         // The scale is set after the collider was added, so the shape has to follow a later
         // change: 0.5 * 4 = 2, and 10 - 2 = 8.
         g->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
         g->transform().localScale = Vec3(4.0f);
       },
       8.0f},
      {"box with a center", [](GameObject* g) { g->AddComponent<BoxCollider>(Vec3(-1, 0, 0), Vec3(1.0f)); }, 8.5f},
      {"scaled center",
       [](GameObject* g) {
         // The scale applies to the center offset as well: -1 * 2 puts the middle at x = 8, and a
         // half extent of 1 brings the face to 7.
         g->AddComponent<BoxCollider>(Vec3(-1, 0, 0), Vec3(1.0f));
         g->transform().localScale = Vec3(2.0f);
       },
       7.0f},
      {"rotated thin box",
       [](GameObject* g) {
         // The quarter turn about y lays the 6-long side along the ray, so the face is at 10 - 3 =
         // 7. With the rotation ignored it would be at 9.9.
         g->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(0.2f, 1, 6));
         g->transform().localRotation = Math::Euler(0, 90, 0);
       },
       7.0f},
      {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>(2.0f); }, 8.0f},
      {"sphere, uneven scale takes the largest",
       [](GameObject* g) {
         // A sphere cannot be stretched, so the largest factor scales the whole radius: 10 - 3 =
         // 7, although the scale along the ray is only 1.
         g->AddComponent<SphereCollider>(1.0f);
         g->transform().localScale = {1, 3, 1};
       },
       7.0f},
      {"capsule along x", [](GameObject* g) { g->AddComponent<CapsuleCollider>(0.5f, 4.0f, 0); }, 8.0f},
      {"capsule along y", [](GameObject* g) { g->AddComponent<CapsuleCollider>(0.5f, 4.0f, 1); }, 9.5f},
      {"short capsule is a sphere", [](GameObject* g) { g->AddComponent<CapsuleCollider>(1.0f, 0.5f, 0); }, 9.0f},
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject* g = scene.CreateGameObject("thing");
    g->transform().localPosition = {10, 0, 0};
    c.build(g);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {1, 0, 0}, hit, 100)) << c.what;
    // Round shapes are cast iteratively by Bullet, good to a few thousandths.
    EXPECT_NEAR(hit.distance, c.distance, 5e-3f) << c.what;
  }
}

TEST(Queries, FlattenedOrBrokenScalesMakeNoShape) {
  // Zero or not-a-number scales would reach Bullet as divisions by zero.
  const Vec3 scales[] = {{0, 0, 0}, {1, 0, 1}, {1, std::nanf(""), 1}, {std::numeric_limits<float>::infinity(), 1, 1}};
  // The triangle stands across the z axis and contains its own origin, so once the scale is usable
  // both the ray and the sensor at z = 5 meet it.
  const std::vector<Vec3> tri = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  for (const Vec3& s : scales) {
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " scale " << s.x << "," << s.y << "," << s.z);
      Scene scene;
      GameObject* g = scene.CreateGameObject("flat");
      g->transform().localPosition = {0, 0, 5};
      g->transform().localScale = s;
      // The branches yield different pointer types, so they are cast to Collider* to give the
      // conditional a single type. Kind 0 is a box, 1 a triangle mesh and 2 a convex mesh.
      Collider* c =
          kind == 0 ? static_cast<Collider*>(g->AddComponent<BoxCollider>())
          : kind == 1
              ? static_cast<Collider*>(g->AddComponent<MeshCollider>(tri, std::vector<uint32_t>{0, 1, 2}))
              : static_cast<Collider*>(g->AddComponent<MeshCollider>(tri, std::vector<uint32_t>{0, 1, 2}, true));
      c->isTrigger = true;
      // The sensor brings the Rigidbody that a reported pair needs. It sits on layer 5 so that the
      // queries on layer 0 see only the object under test.
      test::MakeSensor(scene, "sensor", {0, 0, 5}, 0.5f, nullptr)->SetLayer(5);
      RaycastHit hit;
      EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100, LayerTable::Bit(0)));
      EXPECT_EQ(Physics::OverlapSphere(scene, {0, 0, 5}, 2.0f, LayerTable::Bit(0)).size(), 0u);
      Step(scene);
      EXPECT_EQ(scene.System<PhysicsWorld>().overlappingPairCount(), 0u);
      // Having no shape is not the same as being unregistered: the collider stays known to the
      // world, which is why restoring the scale is enough to bring it back.
      EXPECT_TRUE(c->isRegistered());
      // Back to a usable scale, the shape comes back.
      g->transform().localScale = Vec3(1.0f);
      Step(scene);
      // This also shows that the count of 0 above came from the missing shape and not from a badly
      // placed sensor.
      EXPECT_EQ(scene.System<PhysicsWorld>().overlappingPairCount(), 1u);
      EXPECT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100, LayerTable::Bit(0)));
    }
  }
}

TEST(Queries, ParentScaleAndRotationApply) {
  Scene scene;
  GameObject* root = scene.CreateGameObject("root");
  root->transform().localPosition = {0, 0, 10};
  root->transform().localScale = Vec3(2.0f);
  root->transform().localRotation = Math::Euler(0, 90, 0);  // local +z now points along world +x
  GameObject* child = MakeBox(scene, "child", {0, 0, 2}, {1, 1, 1}, false);
  // Passing false keeps the local values, so (0, 0, 2) is now read in the root's space: doubled to
  // 4, turned onto +x and added to (0, 0, 10).
  child->transform().SetParent(&root->transform(), false);
  // The child's centre is at (4, 0, 10) in the world and it is 2 wide.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 10}, {1, 0, 0}, hit, 100));
  // Centre at x = 4 less a half width of 1, the parent's scale having doubled the unit box.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  const Bounds b = child->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.center.x, 4.0f, 1e-3f);
  EXPECT_NEAR(b.size.x, 2.0f, 1e-3f);
  EXPECT_NEAR(b.size.y, 2.0f, 1e-3f);
}

TEST(Queries, BoundsOfAColliderOutsideTheWorldAreItsPosition) {
  Scene scene;
  GameObject* g = MakeBox(scene, "box", {1, 2, 3}, {2, 4, 6}, false);
  auto* box = g->GetComponent<BoxCollider>();
  Bounds b = box->bounds();
  EXPECT_NEAR(b.size.y, 4.0f, 1e-4f);
  // The box spans 0 to 2, 0 to 4 and 0 to 6, so this point lies just inside its upper corner.
  EXPECT_TRUE(b.Contains({1.9f, 3.9f, 5.9f}));
  // Once disabled, the collider must not go on reporting its last extents: the bounds shrink to a
  // point at the object's position.
  box->SetEnabled(false);
  b = box->bounds();
  EXPECT_EQ(b.center, Vec3(1, 2, 3));
  EXPECT_EQ(b.size, Vec3(0.0f));
}

// A 20 x 20 ground square at y = 0 made of two triangles.
MeshCollider* MakeGround(Scene& scene, bool convex = false) {
  GameObject* g = scene.CreateGameObject("ground");
  // The two triangles share corners 0 and 2, the diagonal of the square, so four vertices are
  // enough for six indices.
  return g->AddComponent<MeshCollider>(std::vector<Vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                       std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, convex);
}

TEST(Queries, MeshColliderIsHitFromEitherSide) {
  Scene scene;
  MeshCollider* ground = MakeGround(scene);
  EXPECT_EQ(ground->triangleCount(), 2u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {3, 5, 3}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The same surface now answers with -y: the normal faces the side the ray comes from, whatever
  // the winding of the triangles.
  ASSERT_TRUE(Physics::Raycast(scene, {3, -2, 3}, {0, 1, 0}, hit, 10));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(scene, {30, 5, 3}, {0, -1, 0}, hit, 10));  // beside it
  // The sink probe: 1.2 units down does not reach ground 5 below.
  EXPECT_FALSE(Physics::Raycast(scene, {3, 5, 3}, {0, -1, 0}, hit, 1.2f));
  // The half depth shrinks from 10 to 1, so z = 3 is now past the edge while z = 0.5 is still over
  // the ground.
  ground->transform().localScale = {1, 1, 0.1f};  // now only 2 deep
  EXPECT_FALSE(Physics::Raycast(scene, {3, 5, 3}, {0, -1, 0}, hit, 10));
  EXPECT_TRUE(Physics::Raycast(scene, {3, 5, 0.5f}, {0, -1, 0}, hit, 10));
}

TEST(Queries, MeshColliderTouchesSpheresAndTriggers) {
  Scene scene;
  MakeGround(scene);
  test::Journal j;
  // The centre is 0.5 above the surface, so radius 0.6 reaches it and 0.4 does not.
  EXPECT_EQ(Names(Physics::OverlapSphere(scene, {0, 0.5f, 0}, 0.6f)), (std::vector<std::string>{"ground"}));
  EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 0.5f, 0}, 0.4f).empty());
  // A crash sensor dipping into the ground.
  GameObject* sensor = test::MakeSensor(scene, "sensor", {0, 2, 0}, 0.5f, &j);
  Step(scene);
  EXPECT_TRUE(j.empty());
  // The sphere's lowest point goes from 2 - 0.5 = 1.5 to 0.3 - 0.5 = -0.2, through the surface.
  sensor->transform().localPosition.y = 0.3f;
  Step(scene);
  // Only the sensor writes here, because the ground has no TriggerCounter. The ground needs
  // neither a Rigidbody nor a trigger flag, since the sensor brings both.
  EXPECT_EQ(j, (test::Journal{"sensor.Enter(ground)"}));
}

TEST(Queries, ConvexMeshIsSolidInside) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("hull");
  // A tetrahedron around the origin; the convex flag ignores the triangles.
  g->AddComponent<MeshCollider>(std::vector<Vec3>{{-2, -1, -2}, {2, -1, -2}, {0, -1, 2}, {0, 3, 0}},
                                std::vector<uint32_t>{}, true);
  // The small sphere touches none of the faces, so it is found only if the hull counts as filled.
  // A surface made of triangles would miss it.
  EXPECT_EQ(Names(Physics::OverlapSphere(scene, {0, 0, 0}, 0.1f)), (std::vector<std::string>{"hull"}));
  RaycastHit hit;
  // The ray comes down onto the top vertex at y = 3, so the ideal distance is 10 - 3 = 7.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 10, 0}, {0, -1, 0}, hit, 20));
  EXPECT_NEAR(hit.distance, 7.0f, 0.05f);  // the hull keeps a small margin
}

TEST(Queries, BrokenMeshesAreLoggedAndTouchNothing) {
  struct Case {
    const char* what;
    std::vector<uint32_t> indices;
    const char* line;
  };
  const Case cases[] = {
      {"index out of range", {0, 1, 7}, "Mesh collider on 'bad' has an index beyond its 3 vertices; it has no shape"},
      {"not whole triangles",
       {0, 1},
       "Mesh collider on 'bad' has 2 indices (a multiple of 3 expected); it has no shape"},
  };
  for (const Case& c : cases) {
    // The capture has to exist before the component is added, because that is when the broken mesh
    // is reported.
    LogCapture log;
    Scene scene;
    GameObject* g = scene.CreateGameObject("bad");
    auto* mesh = g->AddComponent<MeshCollider>(std::vector<Vec3>{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, c.indices);
    // The collider registers even without a shape, so SetMesh alone can repair it later, with no
    // need to add or enable it again.
    EXPECT_TRUE(mesh->isRegistered()) << c.what;
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(scene, {0, 5, 0}, {0, -1, 0}, hit, 10)) << c.what;
    // Fixing the data brings the shape in.
    mesh->SetMesh(std::vector<Vec3>{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_TRUE(Physics::Raycast(scene, {0, 5, 0}, {0, -1, 0}, hit, 10)) << c.what;
  }
}

TEST(Queries, CopiesShareTheirMeshData) {
  Scene scene;
  MeshCollider* ground = MakeGround(scene);
  GameObject* copy = scene.Instantiate(ground->gameObject());
  // The original spans x from -10 to 10, so a ray at x = 100 can only meet the copy. The shared
  // data is placed by each collider's own transform.
  copy->transform().localPosition = {100, 0, 0};
  auto* copied = copy->GetComponent<MeshCollider>();
  EXPECT_EQ(copied->mesh(), ground->mesh());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {100, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, copied);
}

TEST(Rigidbodies, BodiesThatAreNotKinematicFollowTheirVelocity) {
  Scene scene;
  GameObject* balloon = scene.CreateGameObject("balloon");
  auto* rb = balloon->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = {0, 2, 0};
  GameObject* stone = scene.CreateGameObject("stone");
  // Left at its defaults, this body falls, so gravity is on and kinematic is off unless set
  // otherwise.
  auto* falling = stone->AddComponent<Rigidbody>();
  GameObject* crate = scene.CreateGameObject("crate");
  auto* held = crate->AddComponent<Rigidbody>();
  held->isKinematic = true;
  // If this velocity were applied, the crate would end up at x = 5. Gravity is not switched off
  // either, so the position check covers both.
  held->velocity = {5, 0, 0};
  // 50 steps of 0.02 s. The balloon rises 2 * 1 = 2 and the stone reaches -9.81. Its exact fall
  // would be 4.905, and the bound of -4.5 leaves room for the error of stepwise integration.
  for (int i = 0; i < 50; ++i) Step(scene);  // one second
  EXPECT_NEAR(balloon->transform().position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
  EXPECT_LT(stone->transform().position().y, -4.5f);
  EXPECT_EQ(crate->transform().position(), Vec3(0.0f));  // kinematic: moved only by its owner
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(Queries, ARayStartingInsideAColliderDoesNotHitIt) {
  Scene scene;
  test::MakeBox(scene, "room", {0, 0, 0}, {4, 4, 4}, false);
  test::MakeBox(scene, "beyond", {0, 0, 10}, {1, 1, 1}, false);
  GameObject* ball = scene.CreateGameObject("ball");
  ball->AddComponent<SphereCollider>(3.0f);
  // The ball now spans z from -2.5 to 3.5 and the room from -2 to 2, so both enclose the ray's
  // start. Their far sides at 3.5 and 2 must not count as hits either, which leaves the box
  // beyond.
  ball->transform().localPosition = {0, 0, 0.5f};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject->name, "beyond");
}

TEST(Queries, FieldsAreListedForTheInspectorAndScripts) {
  struct Case {
    const TypeInfo& type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {TypeOf<Rigidbody>(), {"isKinematic", "useGravity", "collisionDetectionMode", "velocity"}},
      {TypeOf<BoxCollider>(), {"isTrigger", "bounds", "center", "size"}},
      {TypeOf<SphereCollider>(), {"isTrigger", "center", "radius"}},
      {TypeOf<CapsuleCollider>(), {"isTrigger", "center", "radius", "height", "direction"}},
      {TypeOf<MeshCollider>(), {"isTrigger", "convex", "vertexCount", "triangleCount"}},
  };
  // Fields are only looked up by name, so a renamed or dropped one fails here while an additional
  // one goes unnoticed.
  for (const Case& c : cases)
    for (const char* f : c.fields) EXPECT_NE(c.type.FindField(f), nullptr) << c.type.name << "." << f;
  EXPECT_TRUE(TypeOf<BoxCollider>().IsA("Collider"));

  // Writing a field through the registry reshapes the collider.
  Scene scene;
  GameObject* g = test::MakeBox(scene, "box", {0, 0, 10}, {1, 1, 1}, false);
  auto* box = g->GetComponent<BoxCollider>();
  EXPECT_EQ(TypeOf<BoxCollider>().FindField("size")->cursor(box)->Set(Json::array({1, 1, 4})), "");
  // An enum field reads back as its name rather than a number, and a new Rigidbody starts out as
  // Discrete.
  EXPECT_EQ(TypeOf<Rigidbody>().FindField("collisionDetectionMode")->cursor(g->AddComponent<Rigidbody>())->Get(),
            "Discrete");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100));
  // A depth of 4 gives a half extent of 2, so the face moves from 9.5 to 10 - 2 = 8. The write
  // must therefore reach the shape and not just the stored field.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace sky
