// Trails, cameras, particles and fog as the front end reads them.
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Screen.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Moves its object along +x at a set speed (before the trail records, in Update).
class Mover : public Component {
  SKY_COMPONENT(Mover)
  float speed = 12.0f;
  void Update() override { transform().Translate(Vec3(speed * time().deltaTime, 0, 0), Space::World); }
};

TEST(TrailRenderer, RecordsMovementAndAgesPointsOutOnGameTime) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("tip");
  go->AddComponent<Mover>();
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  test::RunFor(scene, 1.0, 0.05f);  // 0.5 units a frame, 20 frames
  const auto& pts = trail->points();
  ASSERT_FALSE(pts.empty());
  // Only the last half second is kept: about 10 points, oldest first, all in the past.
  EXPECT_GE(pts.size(), 9u);
  EXPECT_LE(pts.size(), 11u);
  for (size_t i = 1; i < pts.size(); ++i) EXPECT_GT(pts[i].position.x, pts[i - 1].position.x);
  EXPECT_GE(pts.front().birthTime, scene.time().time - 0.5 - 1e-6);
  EXPECT_NEAR(pts.back().position.x, go->transform().position().x, 1e-4f);

  // Standing still adds nothing; the points die out.
  go->GetComponent<Mover>()->speed = 0;
  test::RunFor(scene, 0.6, 0.05f);
  EXPECT_EQ(trail->positionCount(), 1) << "only the point where it stopped (re-added once everything aged)";

  // Not emitting: nothing new; frozen game time: nothing ages.
  trail->Clear();
  trail->emitting = false;
  go->GetComponent<Mover>()->speed = 10;
  test::RunFor(scene, 0.2, 0.05f);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  test::RunFor(scene, 0.2, 0.05f);
  const int n = trail->positionCount();
  scene.time().timeScale = 0;
  test::RunFor(scene, 2.0, 0.05f);
  EXPECT_EQ(trail->positionCount(), n);
}

TEST(TrailRenderer, WidthRunsFromStartToEndAndSwitchingOffForgetsTheRibbon) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("tip");
  go->AddComponent<Mover>();
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->startWidth = 0.4f;
  trail->endWidth = 0.1f;
  EXPECT_FLOAT_EQ(trail->WidthAt(0), 0.4f);
  EXPECT_FLOAT_EQ(trail->WidthAt(1), 0.1f);
  EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.25f);
  test::RunFrames(scene, 5);
  EXPECT_GT(trail->positionCount(), 0);
  trail->SetEnabled(false);
  EXPECT_EQ(trail->positionCount(), 0);
  test::RunFrames(scene, 5);
  EXPECT_EQ(trail->positionCount(), 0) << "a switched-off trail records nothing";
}

TEST(Camera, MainIsTheEnabledTaggedCamera) {
  Scene scene;
  EXPECT_EQ(Camera::main(scene), nullptr);
  GameObject* other = scene.CreateGameObject("Other");
  other->AddComponent<Camera>();
  GameObject* mainGo = scene.CreateGameObject("Main Camera");
  mainGo->tag = "MainCamera";
  auto* cam = mainGo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
  cam->SetEnabled(true);
  mainGo->SetActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(Camera, ProjectsTheLeftHandedSceneOntoTheScreen) {
  Scene scene;
  scene.System<Screen>().SetSize(800, 400);
  GameObject* go = scene.CreateGameObject("cam");
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 90;
  go->transform().SetPosition({0, 0, -10});
  // Straight ahead: the centre; right (+x) and up (+y) land right and up on the screen.
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 400, 1e-3f);
  EXPECT_NEAR(centre.y, 200, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  Vec3 rightUp = cam->WorldToScreenPoint({5, 5, 0});
  EXPECT_GT(rightUp.x, 400);
  EXPECT_GT(rightUp.y, 200);
  // 90 degrees vertically: at distance 10 the top edge is 10 up.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 0}).y, 400, 1e-2f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0) << "behind the camera";

  // Turned to look along +x (yaw 90): +x is ahead, +z is to the left.
  go->transform().SetEulerAngles({0, 90, 0});
  go->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, 400, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint({10, 0, 3}).x, 400);

  // A ray through a pixel passes back through the point that lands there.
  const Vec3 p{7, 2, -1.5f};
  const Vec3 s = cam->WorldToScreenPoint(p);
  const Ray ray = cam->ScreenPointToRay({s.x, s.y});
  const Vec3 onRay = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
  EXPECT_LT(glm::length(onRay - p), 1e-3f);

  // Orthographic: size is half the height in world units.
  cam->orthographic = true;
  cam->orthographicSize = 5;
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 5, 0}).y, 400, 1e-2f);
  // A target texture sets the aspect, not the screen.
  cam->targetTexture = std::make_shared<RenderTexture>(100, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST(ParticleEffect, ShowingTheObjectThrowsABurstThatFadesAndEnds) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("ExplosionEffect");
  go->SetActive(false);
  auto* fx = go->AddComponent<ParticleEffect>();
  fx->particleCount = 20;
  fx->lifetime = 1.0f;
  EXPECT_FALSE(fx->isPlaying());
  go->transform().SetPosition({0, 50, 0});
  go->SetActive(true);
  ASSERT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particles().size(), 20u);
  test::RunFor(scene, 0.3);
  float spread = 0;
  for (const Particle& p : fx->particles()) spread = std::max(spread, glm::length(p.position - Vec3(0, 50, 0)));
  EXPECT_GT(spread, 1.0f);
  EXPECT_LT(fx->ColorOf(fx->particles().front()).a, 1.0f);
  test::RunFor(scene, 1.2);  // longest life is 1.3 s
  EXPECT_FALSE(fx->isPlaying());
  // Same seed, same burst: the effect does not touch the scene's random sequence.
  Scene other;
  const float before = other.random().Value();
  Scene third;
  GameObject* g2 = third.CreateGameObject("fx");
  g2->AddComponent<ParticleEffect>();
  EXPECT_EQ(third.random().Value(), before);
}

TEST(RenderSettings, FogFactorPerMode) {
  Scene scene;
  RenderSettings& rs = scene.System<RenderSettings>();
  rs.fog = false;
  EXPECT_EQ(rs.FogFactor(1000), 1.0f);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 110;
  EXPECT_FLOAT_EQ(rs.FogFactor(5), 1.0f);
  EXPECT_FLOAT_EQ(rs.FogFactor(60), 0.5f);
  EXPECT_FLOAT_EQ(rs.FogFactor(200), 0.0f);
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.01f;
  EXPECT_NEAR(rs.FogFactor(100), std::exp(-1.0f), 1e-6f);
  rs.fogMode = FogMode::ExponentialSquared;
  EXPECT_NEAR(rs.FogFactor(100), std::exp(-1.0f), 1e-6f);
  EXPECT_NEAR(rs.FogFactor(200), std::exp(-4.0f), 1e-6f);
}

}  // namespace
}  // namespace sky
