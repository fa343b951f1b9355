// The camera brain's choice of live camera, its blends and hold; the free-look orbit;
// follow damping.
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/input/Input.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sky::test {
namespace {

// Stands in for the renderer's camera: the brain writes any "Camera" type's fieldOfView.
class Camera final : public Component {
  SKY_COMPONENT(Camera)
  float fieldOfView = 60.0f;
  // The field is registered under a string name, so code that does not know this type can still
  // find it; the blend tests read the lens value written that way.
  static void Reflect(Reflector<Camera>& r) { r.Field("fieldOfView", &Camera::fieldOfView); }
};

// A main camera with a brain and a lens.
struct RigWorld {
  RigWorld() {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    // Brain and lens sit on the same object, so the brain's own transform is the view that Pos()
    // reads.
    brain = cam->AddComponent<CameraBrain>();
    lens = cam->AddComponent<Camera>();
  }
  // The camera is active as soon as it is made, so the order of the Vcam calls is also the
  // activation order that decides ties.
  VirtualCamera* Vcam(const std::string& name, Vec3 at, int priority, float fov = 60.0f) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->lens.fieldOfView = fov;
    return v;
  }
  void Frame(float dt = 0.1f) { scene.Tick(dt); }
  Vec3 Pos() const { return brain->transform().position(); }

  Scene scene;
  // Both pointers refer to components living in scene, so they are valid only as long as it is.
  CameraBrain* brain;
  Camera* lens;
};

// Tests deriving from this get one world each; those that loop over cases build a RigWorld per
// pass instead, so no blend state leaks from one case to the next.
class CameraRig : public ::testing::Test, public RigWorld {};

TEST_F(CameraRig, HighestPriorityWinsAndTheNewestOnATie) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = Vcam("B", {10, 0, 0}, 10);
  VirtualCamera* c = Vcam("C", {20, 0, 0}, 5);
  // With a cut the view reaches the chosen camera in the same frame, so one Frame is enough before
  // checking the position.
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // same priority, activated later
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);  // now the newest
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_EQ(Pos(), Vec3(0, 0, 0));
  c->priority = 11;
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  // Each camera drops out in a different way: C by its disabled component, B by its layer being
  // masked out, A by its inactive object.
  c->SetEnabled(false);
  b->gameObject().SetLayer(3);
  brain->cullingMask = ~LayerTable::Bit(3);  // B is not this brain's
  a->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(Pos(), Vec3(20, 0, 0));  // nothing live: the view holds
}

struct BlendCase {
  CameraBlendStyle style;
  std::vector<Vec2> curve;
  float weightAtQuarter;  // of a 1 s blend
};

TEST(CameraBlendTiming, BlendMovesPoseAndLensOverItsTimeOnRealTime) {
  // Weights at t = 0.25. Ease is 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. The custom curve rises
  // from 0 to 1 over the first half, so a quarter of the way in it stands at 0.5.
  const BlendCase cases[] = {
      {CameraBlendStyle::Linear, {}, 0.25f},
      {CameraBlendStyle::EaseInOut, {}, 0.15625f},
      {CameraBlendStyle::Custom, {{0, 0}, {0.5f, 1}, {1, 1}}, 0.5f},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(EnumToString(c.style));
    RigWorld rig;
    VirtualCamera* a = rig.Vcam("A", {0, 0, 0}, 10, 60);
    rig.brain->defaultBlend = CameraBlend{c.style, 1.0f, c.curve};
    rig.Frame();
    EXPECT_FALSE(rig.brain->IsBlending());  // the first camera is taken at once
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), a);
    // Set only after A is live; with scaled time at zero, only the unscaled frame time can move
    // the blend.
    rig.scene.time().timeScale = 0.0f;  // blends run on real time
    VirtualCamera* b = rig.Vcam("B", {100, 0, 0}, 20, 40);
    rig.Frame(0.25f);
    EXPECT_TRUE(rig.brain->IsBlending());
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);
    // For the linear case x is 25 and the field of view 60 - 5 = 55; position and lens must share
    // one weight.
    EXPECT_NEAR(rig.Pos().x, 100.0f * c.weightAtQuarter, 1e-3f);
    EXPECT_NEAR(rig.lens->fieldOfView, 60.0f - 20.0f * c.weightAtQuarter, 1e-3f);
    rig.Frame(0.5f);
    // At 0.75 s the custom curve has already been at 1 since the half-way point, yet the blend
    // still counts as running: its time ends it, not its weight.
    EXPECT_TRUE(rig.brain->IsBlending());
    // 0.25 + 0.5 + 0.25 adds up to exactly 1 in floating point, so the blend ends on this frame
    // without a rounding remainder.
    rig.Frame(0.25f);
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_NEAR(rig.Pos().x, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.brain->OutputFieldOfView(), 40.0f);
  }
}

TEST_F(CameraRig, CutAndZeroTimeSwitchAtOnce) {
  Vcam("A", {0, 0, 0}, 10);
  Frame();
  brain->defaultBlend = CameraBlend{CameraBlendStyle::EaseInOut, 0.0f, {}};
  Vcam("B", {5, 0, 0}, 20);
  Frame();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Pos(), Vec3(5, 0, 0));
}

TEST(CameraBlendTiming, BlendsWithoutAUsableTimeAreCuts) {
  // NaN fails every ordered comparison, so a plain "time <= 0" check would let it through, and an
  // infinite time would leave the weight at zero forever.
  const float times[] = {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()};
  for (float t : times) {
    SCOPED_TRACE(t);
    RigWorld rig;
    rig.Vcam("A", {0, 0, 0}, 10);
    rig.Frame();
    rig.brain->defaultBlend = CameraBlend{CameraBlendStyle::EaseInOut, t, {}};
    rig.Vcam("B", {5, 0, 0}, 20);
    rig.Frame();
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.Pos(), Vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(rig.brain->BlendWeight(), 1.0f);
  }
}

TEST_F(CameraRig, SwitchedBackOnWithTheSameLiveCameraBlendsFromTheHeldView) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
  brain->defaultBlend = CameraBlend{CameraBlendStyle::Linear, 1.0f, {}};
  Frame();
  brain->SetEnabled(false);
  a->transform().SetPosition({100, 0, 0});  // the live camera moves on while the view is held
  Frame(0.5f);
  EXPECT_EQ(Pos(), Vec3(0, 0, 0));
  brain->SetEnabled(true);
  // The live camera has not changed, so it is the switching on that starts this blend. Half of 1 s
  // puts the view midway between the held 0 and A's new 100.
  Frame(0.5f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(Pos().x, 50.0f, 1e-3f);
  Frame(0.5f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(Pos().x, 100.0f, 1e-4f);
}

TEST_F(CameraRig, SwitchedOffBrainHoldsTheViewAndBlendsFromItWhenBack) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
  brain->defaultBlend = CameraBlend{CameraBlendStyle::Linear, 1.0f, {}};
  Frame();
  brain->SetEnabled(false);
  Vcam("B", {100, 0, 0}, 20);
  a->transform().SetPosition({-50, 0, 0});
  Frame(0.5f);
  EXPECT_EQ(Pos(), Vec3(0, 0, 0));
  // While off, the brain does not choose again either: B has the higher priority but A is still
  // reported.
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  brain->SetEnabled(true);
  Frame(0.5f);
  EXPECT_TRUE(brain->IsBlending());
  // Blending from A's new place would give 25 instead, midway between -50 and 100.
  EXPECT_NEAR(Pos().x, 50.0f, 1e-3f);  // halfway from the held view, not from A's new place
}

TEST_F(CameraRig, InterruptedBlendStartsFromWhereTheViewIs) {
  Vcam("A", {0, 0, 0}, 10);
  brain->defaultBlend = CameraBlend{CameraBlendStyle::Linear, 1.0f, {}};
  Frame();
  VirtualCamera* b = Vcam("B", {100, 0, 0}, 20);
  Frame(0.5f);
  ASSERT_NEAR(Pos().x, 50.0f, 1e-3f);
  b->gameObject().SetActive(false);  // back to A mid-way
  Frame(0.5f);
  EXPECT_TRUE(brain->IsBlending());
  // The way back takes a full blend time of its own, from 50 to A at 0, so 0.5 s in the view is at
  // 25. Starting from B's place would give 50.
  EXPECT_NEAR(Pos().x, 25.0f, 1e-3f);
}

TEST_F(CameraRig, FollowWithDampingLagsAndRigidFollowDoesNot) {
  GameObject* plane = scene.CreateGameObject("Plane");
  VirtualCamera* v = Vcam("Chase", {0, 0, 0}, 10);
  v->follow = &plane->transform();
  v->lookAt = &plane->transform();
  v->body.followOffset = {0, 2, -10};
  // Only z is damped, so one move of the target shows both the rigid and the lagging follow.
  v->body.xDamping = v->body.yDamping = 0.0f;
  v->body.zDamping = 1.0f;
  Frame();
  EXPECT_NEAR(glm::length(Pos() - Vec3(0, 2, -10)), 0.0f, 1e-4f);  // going live snaps
  // The wanted camera position becomes (5, 2, 10), which leaves a gap of 20 along z from the
  // present -10.
  plane->transform().SetPosition({5, 0, 20});
  Frame(0.1f);
  EXPECT_NEAR(Pos().x, 5.0f, 1e-4f);  // no damping across
  EXPECT_NEAR(Pos().y, 2.0f, 1e-4f);
  EXPECT_LT(Pos().z, 9.0f);  // lags behind along the heading
  EXPECT_GT(Pos().z, -10.0f);
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  // Ten frames of 0.1 s make up the 1 s damping time. 1% of the 20 gap is 0.2, and the tolerance
  // of 0.22 leaves a little room for rounding.
  EXPECT_NEAR(Pos().z, 10.0f, 20.0f * 0.011f);  // 99% of the gap closed in the damping time
  // Aimed at the plane.
  const Vec3 fwd = brain->transform().forward();
  const Vec3 toPlane = glm::normalize(plane->transform().position() - Pos());
  EXPECT_GT(glm::dot(fwd, toPlane), 0.9999f);
}

TEST_F(CameraRig, AimOffsetIsInTheTargetsFrame) {
  GameObject* target = scene.CreateGameObject("Target");
  target->transform().SetEulerAngles({0, 90, 0});  // its forward is world +x
  VirtualCamera* v = Vcam("V", {0, 0, -10}, 10);
  v->lookAt = &target->transform();
  v->aim.trackedObjectOffset = {0, 0, 10};  // 10 ahead of the target: world (10, 0, 0)
  Frame();
  // The direction is 45 degrees between +x and +z. An offset taken in world axes would point at
  // (0, 0, 10) and have the camera look straight along +z.
  const Vec3 expected = glm::normalize(Vec3(10, 0, 0) - Vec3(0, 0, -10));
  EXPECT_GT(glm::dot(brain->transform().forward(), expected), 0.9999f);
}

// Adds a free-look camera as the only virtual camera in the world, so a single Frame makes it live
// and Pos() shows its orbit.
class FreeLook : public CameraRig {
 protected:
  FreeLook() {
    target = scene.CreateGameObject("Plane");
    target->transform().SetPosition({1, 2, 3});
    GameObject* go = scene.CreateGameObject("FreeLook");
    fl = go->AddComponent<FreeLookCamera>();
    fl->follow = &target->transform();
    fl->lookAt = &target->transform();
    // Listed top, middle, bottom, each as height above the target and then radius.
    fl->orbits = {Orbit{6, 2}, Orbit{3, 5}, Orbit{0.5f, 3}};
  }
  GameObject* target;
  FreeLookCamera* fl;
};

TEST_F(FreeLook, VerticalAxisRunsThroughTheThreeOrbits) {
  struct Case {
    // y = 1 is the top orbit, 0.5 the middle and 0 the bottom; -2 and 3 lie outside the range and
    // must clamp to the ends.
    float y, height, radius;
  } cases[] = {{1.0f, 6, 2}, {0.5f, 3, 5}, {0.0f, 0.5f, 3}, {-2.0f, 0.5f, 3}, {3.0f, 6, 2}};
  for (const Case& c : cases) {
    const Orbit o = fl->OrbitAt(c.y);
    EXPECT_NEAR(o.height, c.height, 1e-4f) << c.y;
    EXPECT_NEAR(o.radius, c.radius, 1e-4f) << c.y;
  }
  // In between the curve stays between its neighbours and is continuous at the middle.
  const Orbit q = fl->OrbitAt(0.75f);
  EXPECT_GT(q.height, 3.0f);
  EXPECT_LT(q.height, 6.0f);
  // The samples lie just either side of the middle orbit, so a jump where the two halves of the
  // curve meet would show up as a height difference.
  EXPECT_NEAR(fl->OrbitAt(0.4999f).height, fl->OrbitAt(0.5001f).height, 1e-2f);
}

TEST_F(FreeLook, HeadingPlacesTheCameraAroundTheTarget) {
  // Without axis names no input feeds the axes, so the values set by hand stay as they are.
  fl->xAxis.inputAxisName = fl->yAxis.inputAxisName = "";
  fl->yAxis.value = 0.5f;
  fl->xAxis.value = 0.0f;
  Frame();
  EXPECT_NEAR(glm::length(Pos() - Vec3(1, 2 + 3, 3 - 5)), 0.0f, 1e-4f);  // behind, on -z
  fl->xAxis.value = 90.0f;
  Frame();
  // Heading 90 faces +x, so behind the target is 5 along -x: (-4, 5, 3).
  EXPECT_NEAR(glm::length(Pos() - Vec3(1 - 5, 5, 3)), 0.0f, 1e-4f);
  fl->xAxis.value = 270.0f;  // wraps
  Frame();
  // 270 - 360 = -90, and the wrapped value is written back to the axis itself, not just used for
  // placing the camera.
  EXPECT_FLOAT_EQ(fl->xAxis.value, -90.0f);
  EXPECT_NEAR(glm::length(Pos() - Vec3(1 + 5, 5, 3)), 0.0f, 1e-4f);
  const Vec3 toTarget = glm::normalize(target->transform().position() - Pos());
  EXPECT_GT(glm::dot(brain->transform().forward(), toTarget), 0.9999f);
}

TEST_F(FreeLook, MouseAxesDriveTheOrbitOnlyWhileInputIsOn) {
  Input& in = scene.System<Input>();
  // Gives the pointer a known starting place, so the next move is measured from (0, 0).
  in.SetPointerPosition({0, 0});
  Frame();
  const float x0 = fl->xAxis.value, y0 = fl->yAxis.value;
  in.SetPointerPosition({10, -2});  // Mouse X 1.0, Mouse Y -0.2
  Frame(0.1f);
  in.EndFrame();
  // Axis value times speed times frame time: 1.0 * 300 * 0.1 turns the heading by 30 degrees, and
  // below, -0.2 * 2 * 0.1 lowers y by 0.04.
  EXPECT_NEAR(fl->xAxis.value, x0 + 1.0f * 300.0f * 0.1f, 1e-3f);
  EXPECT_NEAR(fl->yAxis.value, y0 - 0.2f * 2.0f * 0.1f, 1e-4f);
  fl->SetAxisInput(false);
  in.SetPointerPosition({50, 50});
  Frame(0.1f);
  // The heading still shows only the first move's 30 degrees: switching input off clears the axis
  // name, so the jump to (50, 50) has no effect on it.
  EXPECT_NEAR(fl->xAxis.value, x0 + 30.0f, 1e-3f);
  EXPECT_TRUE(fl->xAxis.inputAxisName.empty());
}

}  // namespace
}  // namespace sky::test
