// Pins the game's rotation conventions: left-handed, y up, Euler z-x-y, angles in [0, 360).
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct AxisCase {
  const char* what;
  Vec3 axis;
  float degrees;
  Vec3 probe;     // own axis to follow
  Vec3 expected;  // where it ends up in the world
};

TEST(TransformConventions, RotationsAboutOwnAxes) {
  const AxisCase cases[] = {
      {"+90 about y turns the nose right", Math::Up, 90, Math::Forward, {1, 0, 0}},
      {"+90 about x lowers the nose", Math::Right, 90, Math::Forward, {0, -1, 0}},
      {"+90 about z raises the right wing", Math::Forward, 90, Math::Right, {0, 1, 0}},
      {"-90 about y turns the nose left", Math::Up, -90, Math::Forward, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    Transform& t = scene.CreateGameObject("plane")->transform();
    t.Rotate(c.axis, c.degrees);
    ExpectNear(t.rotation() * c.probe, c.expected);
  }
}

TEST(TransformConventions, OwnAxisRotationPostMultiplies) {
  Scene scene;
  Transform& t = scene.CreateGameObject("plane")->transform();
  t.SetEulerAngles({0, 90, 0});  // facing +x
  t.Rotate(Math::Right, 90);     // pitch about its own right axis (now -z): nose goes down
  ExpectNear(t.forward(), {0, -1, 0});
  t.SetEulerAngles({0, 90, 0});
  t.Rotate(Math::Right, 90, Space::World);  // about the world x axis instead: the nose stays on x
  ExpectNear(t.forward(), {1, 0, 0});
}

TEST(TransformConventions, EulerOrderIsZThenXThenY) {
  // Roll 90 first, then pitch 90, then yaw 90, about the world axes.
  const Quat q = Math::Euler(90, 90, 90);
  const Quat manual =
      Math::AngleAxis(90, Math::Up) * Math::AngleAxis(90, Math::Right) * Math::AngleAxis(90, Math::Forward);
  ExpectNear(q * Math::Forward, manual * Math::Forward);
  ExpectNear(q * Math::Right, manual * Math::Right);
}

TEST(TransformConventions, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 0, 0}, {0, 270, 45}, {45, 135, 300}, {89, 0, 0}};
  for (const Vec3& e : cases) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    const Vec3 back = Math::ToEuler(Math::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The same rotation, even where the angles read differently.
    EXPECT_LT(Math::Angle(Math::Euler(back), Math::Euler(e)), 0.05f);
  }
  ExpectNear(Math::ToEuler(Math::Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);
}

TEST(TransformConventions, LookRotationAtATarget) {
  Scene scene;
  Transform& t = scene.CreateGameObject("eye")->transform();
  t.SetPosition({0, 0, 0});
  t.LookAt({10, 0, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
  ExpectNear(t.eulerAngles(), {0, 90, 0}, 1e-3f);
  t.LookAt({0, -5, 5});
  ExpectNear(t.eulerAngles(), {45, 0, 0}, 1e-3f);
}

TEST(TransformConventions, SignedAngleAboutUpIsPositiveTurningRight) {
  EXPECT_NEAR(Math::SignedAngle(Math::Forward, Math::Right, Math::Up), 90.0f, 1e-3f);
  EXPECT_NEAR(Math::SignedAngle(Math::Forward, -Math::Right, Math::Up), -90.0f, 1e-3f);
}

TEST(TransformConventions, InterpolationClampsAndSlerpTurnsAboutTheShortArc) {
  const Quat from = Math::Euler({0, 0, 0});
  const Quat to = Math::Euler({0, 90, 0});
  const struct {
    float t;
    float lerp;      // Lerp(2, 6, t)
    float yawAfter;  // yaw of Slerp(from, to, t)
  } cases[] = {{-1.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f},  {0.25f, 3.0f, 22.5f},
               {0.5f, 4.0f, 45.0f}, {1.0f, 6.0f, 90.0f}, {2.0f, 6.0f, 90.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(Math::Lerp(2.0f, 6.0f, c.t), c.lerp, 1e-5f);
    ExpectNear(Math::Lerp(Vec3(2.0f), Vec3(6.0f), c.t), Vec3(c.lerp));
    const Quat q = Math::Slerp(from, to, c.t);
    EXPECT_NEAR(Math::Angle(q, from), c.yawAfter, 1e-2f);
    ExpectNear(q * Math::Up, Math::Up);  // a turn about y only
  }
  EXPECT_NEAR(Math::LerpUnclamped(2.0f, 6.0f, 2.0f), 10.0f, 1e-5f);
  // The short way: from 350 to 10 degrees of yaw passes through 0, not 180.
  const Quat mid = Math::Slerp(Math::Euler({0, 350, 0}), Math::Euler({0, 10, 0}), 0.5f);
  EXPECT_NEAR(Math::Angle(mid, from), 0.0f, 1e-2f);
}

TEST(TransformHierarchy, WorldPoseThroughParentsAndReparenting) {
  Scene scene;
  Transform& parent = scene.CreateGameObject("parent")->transform();
  Transform& child = scene.CreateGameObject("child", &parent)->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.localScale = Vec3(2.0f);
  child.localPosition = {0, 0, 1};  // one unit in front of the parent, scaled by 2
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});

  // Keeping the world pose moves the local values...
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.localScale, {2, 2, 2});
  // ...resetting keeps the local values and so moves it in the world.
  child.SetParent(&parent, false);
  ExpectNear(child.localPosition, {12, 0, 0});
  ExpectNear(child.position(), {10, 0, -24});
}

TEST(TransformHierarchy, TranslateInOwnFrameAndSiblingOrder) {
  Scene scene;
  Transform& t = scene.CreateGameObject("plane")->transform();
  t.SetEulerAngles({0, 90, 0});
  t.Translate({0, 0, 5});
  ExpectNear(t.position(), {5, 0, 0});
  t.Translate({0, 0, 5}, Space::World);
  ExpectNear(t.position(), {5, 0, 5});

  Transform& root = scene.CreateGameObject("root")->transform();
  Transform& a = scene.CreateGameObject("a", &root)->transform();
  Transform& b = scene.CreateGameObject("b", &root)->transform();
  Transform& c = scene.CreateGameObject("c", &root)->transform();
  c.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &c);
  a.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(2), &a);
  b.SetSiblingIndex(0);
  EXPECT_EQ(b.GetSiblingIndex(), 0u);
  EXPECT_EQ(root.Find("a"), &a);
  // A parent cannot become a child of its own child.
  root.SetParent(&a);
  EXPECT_EQ(root.parent(), nullptr);
}

TEST(SceneFind, PathsActiveAndInactive) {
  Scene scene;
  GameObject* canvas = scene.CreateGameObject("Canvas");
  GameObject* flight = scene.CreateGameObject("Flight", &canvas->transform());
  GameObject* btn = scene.CreateGameObject("OrderBtn", &flight->transform());
  EXPECT_EQ(scene.Find("Canvas/Flight/OrderBtn"), btn);
  EXPECT_EQ(scene.Find("OrderBtn"), btn);
  EXPECT_EQ(scene.Find("Canvas/Nope/OrderBtn"), nullptr);
  flight->SetActive(false);
  EXPECT_EQ(scene.Find("Canvas/Flight/OrderBtn"), nullptr);
  EXPECT_EQ(scene.Find("Canvas/Flight/OrderBtn", true), btn);
}

}  // namespace
}  // namespace sky
