// The Bézier spline's geometry and the walker that carries an object along it.
#include "engine/Scene.h"
#include "engine/spline/BezierSpline.h"
#include "engine/spline/SplineWalker.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A straight path 30 long along +z, on a holder at (100, 0, 0), whose tangents bunch the
// control points near the start: evenly spaced t must still give even distances.
BezierSpline* MakeStraight(Scene& scene) {
  GameObject* holder = scene.CreateGameObject("path");
  holder->transform().localPosition = {100, 0, 0};
  auto* s = holder->AddComponent<BezierSpline>();
  s->AddPoint({0, 0, 0}, {0, 0, -1}, {0, 0, 1});
  s->AddPoint({0, 0, 30}, {0, 0, -25}, {0, 0, 1});
  return s;
}

// A quarter turn in the holder's space: from the origin heading +z to (10, 0, 10) heading +x.
BezierSpline* MakeTurn(Scene& scene) {
  auto* s = scene.CreateGameObject("turn")->AddComponent<BezierSpline>();
  s->AddPoint({0, 0, 0}, {0, 0, -5.5f}, {0, 0, 5.5f});
  s->AddPoint({10, 0, 10}, {-5.5f, 0, 0}, {5.5f, 0, 0});
  return s;
}

TEST(BezierSpline, EvaluatesByDistanceInWorldSpace) {
  Scene scene;
  BezierSpline* s = MakeStraight(scene);
  EXPECT_NEAR(s->length(), 30.0f, 1e-3f);
  const struct {
    float t;
    Vec3 at;
  } cases[] = {{0.0f, {100, 0, 0}},  {0.25f, {100, 0, 7.5f}}, {0.5f, {100, 0, 15}},
               {1.0f, {100, 0, 30}}, {-1.0f, {100, 0, 0}},    {2.0f, {100, 0, 30}}};
  for (auto& c : cases) ExpectNear(s->Evaluate(c.t), c.at, 0.02f);
  ExpectNear(s->EvaluateTangent(0.5f), {0, 0, 1}, 1e-4f);
  // Scaling the holder scales the path and its length.
  s->transform().localScale = Vec3(2.0f);
  EXPECT_NEAR(s->length(), 60.0f, 1e-2f);
  ExpectNear(s->Evaluate(1.0f), {100, 0, 60}, 1e-3f);
}

TEST(BezierSpline, DegeneratePaths) {
  Scene scene;
  auto* s = scene.CreateGameObject("empty")->AddComponent<BezierSpline>();
  s->transform().localPosition = {1, 2, 3};
  EXPECT_EQ(s->length(), 0.0f);
  ExpectNear(s->Evaluate(0.5f), {1, 2, 3}, 1e-6f, "no points: the holder");
  ExpectNear(s->EvaluateTangent(0.5f), Math::Forward, 1e-6f, "no points: the holder's forward");
  s->AddPoint({0, 1, 0}, {}, {});
  ExpectNear(s->Evaluate(0.5f), {1, 3, 3}, 1e-6f, "one point");
  // Two points with no tangents: a straight line, and its direction is still known at the ends.
  s->AddPoint({0, 1, 4}, {}, {});
  ExpectNear(s->Evaluate(0.5f), {1, 3, 5}, 1e-2f, "line");
  ExpectNear(s->EvaluateTangent(0.0f), {0, 0, 1}, 1e-3f, "line start");
  ExpectNear(s->EvaluateTangent(1.0f), {0, 0, 1}, 1e-3f, "line end");
}

class WalkerFixture : public ::testing::Test {
 protected:
  Scene scene;
  GameObject* plane = scene.CreateGameObject("plane");
  int completions = 0;

  SplineWalker* AddWalker(BezierSpline* s, float travelTime, bool realTime) {
    auto* w = plane->AddComponent<SplineWalker>();
    w->travelTime = travelTime;
    w->useRealTime = realTime;
    w->SetSpline(s);
    w->onCompleted.AddListener([this] { ++completions; });
    return w;
  }
};

TEST_F(WalkerFixture, CarriesTheObjectFromStartToEndInTheTravelTime) {
  SplineWalker* w = AddWalker(MakeStraight(scene), 10.0f, true);
  ExpectNear(plane->transform().position(), {100, 0, 0}, 1e-3f, "placed at the start");
  EXPECT_TRUE(w->IsPlaying());
  const float dt = 0.1f;
  for (int i = 0; i < 50; ++i) scene.Tick(dt);  // the walker moves from its first frame on
  EXPECT_NEAR(w->progress(), 0.5f, 1e-4f);
  ExpectNear(plane->transform().position(), {100, 0, 15}, 0.02f, "half way");
  EXPECT_EQ(completions, 0);
  for (int i = 0; i < 49; ++i) scene.Tick(dt);
  EXPECT_EQ(completions, 0);
  scene.Tick(dt);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(w->completed());
  EXPECT_FALSE(w->IsPlaying());
  ExpectNear(plane->transform().position(), {100, 0, 30}, 1e-3f, "at the end");
  test::RunFor(scene, 5.0);
  EXPECT_EQ(completions, 1);  // once only
  ExpectNear(plane->transform().position(), {100, 0, 30}, 1e-3f, "stays at the end");
}

TEST_F(WalkerFixture, RealTimeWalkerArrivesWhileTheGameIsFrozenAndAGameTimeOneDoesNot) {
  BezierSpline* path = MakeStraight(scene);
  SplineWalker* real = AddWalker(path, 2.0f, true);
  GameObject* other = scene.CreateGameObject("other");
  auto* frozen = other->AddComponent<SplineWalker>();
  frozen->useRealTime = false;
  frozen->travelTime = 2.0f;
  frozen->SetSpline(path);
  int frozenDone = 0;
  frozen->onCompleted.AddListener([&] { ++frozenDone; });

  scene.time().timeScale = 0.0f;
  test::RunFor(scene, 3.0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(real->completed());
  EXPECT_EQ(frozenDone, 0);
  EXPECT_EQ(frozen->progress(), 0.0f);
  ExpectNear(other->transform().position(), {100, 0, 0}, 1e-3f);

  scene.time().timeScale = 1.0f;
  test::RunFor(scene, 2.1);
  EXPECT_EQ(frozenDone, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(WalkerFixture, FacesTheDirectionOfTravel) {
  BezierSpline* turn = MakeTurn(scene);
  turn->transform().localRotation = Math::Euler(0, 90, 0);  // the holder's +z is the world's +x
  SplineWalker* w = AddWalker(turn, 1.0f, true);
  ExpectNear(plane->transform().forward(), {1, 0, 0}, 1e-3f, "heading at the start");
  const Vec3 mid = turn->EvaluateTangent(0.5f);
  test::RunFor(scene, 0.5, 0.05f);
  ASSERT_NEAR(w->progress(), 0.5f, 1e-4f);
  const Vec3 now = turn->EvaluateTangent(w->progress());
  ExpectNear(plane->transform().forward(), now, 1e-3f, "follows the tangent");
  EXPECT_GT(glm::dot(mid, Vec3(1, 0, -1) / std::sqrt(2.0f)), 0.99f);  // half way round the turn
  test::RunFor(scene, 1.0, 0.05f);
  ExpectNear(plane->transform().forward(), {0, 0, -1}, 1e-3f, "heading at the end");
  ExpectNear(plane->transform().position(), {10, 0, -10}, 1e-3f, "end of the turn");
}

TEST_F(WalkerFixture, StopHoldsPlayResumesAndANewSplineStartsOver) {
  BezierSpline* path = MakeStraight(scene);
  SplineWalker* w = AddWalker(path, 1.0f, true);
  test::RunFor(scene, 0.5, 0.05f);
  w->Stop();
  const float held = w->progress();
  test::RunFor(scene, 1.0, 0.05f);
  EXPECT_EQ(w->progress(), held);
  w->Play();
  test::RunFor(scene, 1.0, 0.05f);
  EXPECT_EQ(completions, 1);
  // Playing after the end runs the path again and completes again.
  w->Play();
  EXPECT_EQ(w->progress(), 0.0f);
  test::RunFor(scene, 1.1, 0.05f);
  EXPECT_EQ(completions, 2);
  // A spline written straight into the field starts a fresh run from its beginning.
  BezierSpline* turn = MakeTurn(scene);
  w->spline = turn;
  scene.Tick(0.05f);
  EXPECT_FALSE(w->completed());
  EXPECT_NEAR(w->progress(), 0.05f, 1e-4f);
  // Clearing the spline (as the landing does before removing the walker) stops it quietly.
  w->spline = nullptr;
  test::RunFor(scene, 2.0, 0.05f);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(w->IsPlaying());
}

TEST_F(WalkerFixture, ACompletionListenerMayRemoveTheWalker) {
  SplineWalker* w = AddWalker(MakeStraight(scene), 0.5f, true);
  w->onCompleted.RemoveAllListeners();
  w->onCompleted.AddListener([this, w] {
    ++completions;
    w->spline = nullptr;
    scene.Destroy(w);
  });
  test::RunFor(scene, 1.0, 0.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(plane->GetComponent<SplineWalker>(), nullptr);
}

TEST_F(WalkerFixture, TheSplineGoingAwayStopsTheWalker) {
  BezierSpline* path = MakeStraight(scene);
  SplineWalker* w = AddWalker(path, 1.0f, true);
  test::RunFor(scene, 0.3, 0.05f);
  scene.Destroy(&path->gameObject());
  const Vec3 at = plane->transform().position();
  test::RunFor(scene, 2.0, 0.05f);
  EXPECT_FALSE(w->IsPlaying());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(plane->transform().position(), at);
}

}  // namespace
}  // namespace sky
