/*
 * Checks the moving scenery and a few small display helpers by building a bare scene for each,
 * stepping it by fixed amounts of time and looking at where things ended up. Where a value may
 * vary, as with a balloon's speed or place, the check is a range. Settings are made before the
 * first frame or while the object is off, because several of the components read them when they
 * start or are shown.
 */
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/flow/TutorialManager.h"
#include "game/presentation/AIKayakController.h"
#include "game/presentation/AutoOff.h"
#include "game/presentation/BalloonSpawner.h"
#include "game/presentation/BoatController.h"
#include "game/presentation/ModelReplacer.h"
#include "support/TestUtil.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace sky {
namespace {

// A spawner at a given height with the player at (10, 30, -20) and an inactive balloon template.
struct Balloons {
  Scene scene{7};
  Transform* player = nullptr;
  GameObject* prefab = nullptr;
  BalloonSpawner* spawner = nullptr;
  explicit Balloons(float height, bool rigidBody = false) {
    player = &scene.CreateGameObject("Plane")->transform();
    player->SetPosition({10, 30, -20});
    prefab = scene.CreateGameObject("Balloon");
    if (rigidBody) {
      Rigidbody* body = prefab->AddComponent<Rigidbody>();
      body->useGravity = false;
    }
    // The template is off, so Live doesn't count it even though it bears the same name as its
    // copies.
    prefab->SetActive(false);
    GameObject* go = scene.CreateGameObject("Spawner");
    go->transform().SetPosition({0, height, 0});
    spawner = go->AddComponent<BalloonSpawner>();
    spawner->player = Ref<Transform>(player);
    spawner->balloonPrefab = Ref<GameObject>(prefab);
  }
  std::vector<BalloonMover*> Movers() { return scene.FindObjectsOfType<BalloonMover>(); }
  int Live() {
    int n = 0;
    for (Transform* root : scene.roots())
      if (root->gameObject().name == "Balloon" && root->gameObject().activeSelf()) ++n;
    return n;
  }
};

// 40 is below the limit of 50: a balloon starts 50 under the spawner, which here would be at -10.
TEST(Balloons, ASpawnerBelowFiftyNeverReleasesAny) {
  Balloons b(40.0f);
  test::RunFor(b.scene, 30.0, 0.05f);
  EXPECT_EQ(b.Live(), 0);
}

TEST(Balloons, RiseFromFiftyBelowNearThePlayerAndVanishAfterTheirLifetime) {
  Balloons b(60.0f);
  test::RunFor(b.scene, 0.05, 0.05f);
  GameObject* balloon = b.spawner->SpawnBalloon();
  ASSERT_NE(balloon, nullptr);
  const Vec3 start = balloon->transform().position();
  // 60 - 50 = 10 for the height; the sideways check measures from the player's x of 10 and z of
  // -20, at most 3 away.
  EXPECT_FLOAT_EQ(start.y, 10.0f);
  EXPECT_LE(glm::length(Vec2(start.x - 10.0f, start.z + 20.0f)), 3.0f + 1e-4f);
  // The template has no mover; the spawner adds it to a copy without a body.
  BalloonMover* mover = balloon->GetComponent<BalloonMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_GE(mover->upwardSpeed, 1.0f);
  EXPECT_LE(mover->upwardSpeed, 3.0f);
  EXPECT_FLOAT_EQ(mover->driftAmount, 0.5f);
  test::RunFor(b.scene, 2.0, 0.05f);
  const Vec3 later = balloon->transform().position();
  // The allowance of 0.06 is a little more than one 0.05 s step, so a frame counted more or less
  // doesn't matter.
  EXPECT_NEAR(later.y - start.y, 2.0f * mover->upwardSpeed, 0.06f * mover->upwardSpeed);
  EXPECT_LE(glm::length(Vec2(later.x - start.x, later.z - start.z)), 2.0f * 0.5f * 1.5f) << "jitter stays small";
  Ref<GameObject> ref(balloon);
  // 2.0 + 6.1 = 8.1 s since the spawn, just past the lifetime. The Ref is needed since the raw
  // pointer can't tell that the object is gone.
  test::RunFor(b.scene, 6.1, 0.05f);
  EXPECT_FALSE(ref.Get()) << "removed after 8 s";
}

TEST(Balloons, KeepComingEveryTwoToFiveSecondsAndGoAgain) {
  Balloons b(60.0f);
  test::RunFor(b.scene, 60.0, 0.05f);
  // Alive at once: those of the last 8 s, one per 2 to 5 s.
  EXPECT_GE(b.Live(), 1);
  // With a gap of 2 s, 8 / 2 = 4 balloons are alive, and 5 if both ends of the span fall on a
  // release; with 5 s there is still one.
  EXPECT_LE(b.Live(), 5);
  for (BalloonMover* m : b.Movers()) EXPECT_GT(m->transform().position().y, 10.0f);
}

TEST(Balloons, ATemplateWithABodyRisesAtASteadyVelocity) {
  Balloons b(60.0f, /*rigidBody=*/true);
  test::RunFor(b.scene, 0.05, 0.05f);
  GameObject* balloon = b.spawner->SpawnBalloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->GetComponent<BalloonMover>(), nullptr);
  const Vec3 v = balloon->GetComponent<Rigidbody>()->velocity;
  EXPECT_GE(glm::length(v), 1.0f - 1e-4f);
  EXPECT_LE(glm::length(v), 3.0f + 1e-4f);
  EXPECT_GT(v.y / glm::length(v), 0.8f) << "mostly upwards";
}

TEST(Boat, BobsAroundItsHeightAndTurnsBackIntoItsCircle) {
  Scene scene(3);
  GameObject* go = scene.CreateGameObject("Boat");
  go->transform().SetPosition({5, 0, 5});
  BoatController* boat = go->AddComponent<BoatController>();
  // A frame of no length starts the boat before it can move, so its centre is taken from (5, 0,
  // 5).
  test::RunFrames(scene, 1, 0.0f);
  float low = 1e9f, high = -1e9f, furthest = 0.0f;
  for (int i = 0; i < 60 * 60; ++i) {
    test::RunFrames(scene, 1, 1.0f / 60.0f);
    const Vec3 p = go->transform().position();
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    furthest = std::max(furthest, glm::length(Vec2(p.x - 5.0f, p.z - 5.0f)));
  }
  EXPECT_NEAR(low, -0.3f, 0.01f);
  EXPECT_NEAR(high, 0.3f, 0.01f);
  // The boat turns after crossing the 20-unit edge, so it overshoots; staying below 30 means the
  // turn comes round in time.
  EXPECT_GT(furthest, 20.0f) << "it does leave the circle";
  EXPECT_LT(furthest, 30.0f) << "and comes back";
  EXPECT_EQ(boat->areaCenter, Vec3(5, 0, 5)) << "a zero centre becomes its own start position";
}

TEST(Boat, FarOutsideItHeadsForTheCentre) {
  Scene scene(3);
  GameObject* go = scene.CreateGameObject("Boat");
  BoatController* boat = go->AddComponent<BoatController>();
  // Set before the first frame: a centre left at zero would be replaced by the boat's own
  // position.
  boat->areaCenter = {100, 0, 0};  // 100 units away: outside the 20-unit circle
  test::RunFrames(scene, 1, 0.0f);
  test::RunFor(scene, 5.0, 1.0f / 60.0f);
  const Vec3 toCentre = glm::normalize(boat->areaCenter - go->transform().position());
  // A dot product of 0.95 is a heading about 18 degrees off the centre.
  EXPECT_GT(glm::dot(go->transform().forward(), toCentre), 0.95f);
  const float before = glm::length(boat->areaCenter - go->transform().position());
  test::RunFor(scene, 2.0, 1.0f / 60.0f);
  EXPECT_LT(glm::length(boat->areaCenter - go->transform().position()), before);
}

TEST(Kayak, TurnsAtEachWaypointAndVisitsThemInOrder) {
  Scene scene;
  std::vector<Transform*> points;
  for (Vec3 p : {Vec3(0, 0, 30), Vec3(30, 0, 30), Vec3(30, 0, 0)}) {
    points.push_back(&scene.CreateGameObject("Waypoint")->transform());
    points.back()->SetPosition(p);
  }
  GameObject* go = scene.CreateGameObject("Kayak");
  AIKayakController* kayak = go->AddComponent<AIKayakController>();
  for (Transform* p : points) kayak->waypoints.emplace_back(p);
  std::vector<int> visited{kayak->currentWaypointIndex};
  Vec3 headingAtFirstTurn{0.0f};
  // Ends after six entries, two rounds, or after 120 s, so a kayak that gets stuck fails the check
  // instead of looping.
  for (int i = 0; i < 60 * 120 && visited.size() < 6; ++i) {
    test::RunFrames(scene, 1, 1.0f / 60.0f);
    if (kayak->currentWaypointIndex != visited.back()) {
      // With one entry so far, this is the change made on reaching the first point, which lies
      // straight ahead along z.
      if (visited.size() == 1) headingAtFirstTurn = go->transform().forward();
      visited.push_back(kayak->currentWaypointIndex);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_GT(headingAtFirstTurn.z, 0.9f) << "heading for the first point when it was reached";
}

TEST(Kayak, SwingsRoundTowardsTheNextWaypoint) {
  Scene scene;
  Transform* a = &scene.CreateGameObject("A")->transform();
  // Half a unit ahead, close enough to count as reached in the first frame, which leaves B as the
  // goal. B lies along x, so the turn shows in forward().x.
  a->SetPosition({0, 0, 0.5f});
  Transform* b = &scene.CreateGameObject("B")->transform();
  b->SetPosition({40, 0, 0.5f});
  GameObject* go = scene.CreateGameObject("Kayak");
  AIKayakController* kayak = go->AddComponent<AIKayakController>();
  kayak->waypoints = {Ref<Transform>(a), Ref<Transform>(b)};
  test::RunFrames(scene, 1, 1.0f / 60.0f);
  ASSERT_EQ(kayak->currentWaypointIndex, 1) << "the first point was within reach";
  const float startX = go->transform().forward().x;
  test::RunFor(scene, 1.5, 1.0f / 60.0f);
  EXPECT_GT(go->transform().forward().x, startX + 0.5f);
  EXPECT_GT(go->transform().forward().x, 0.9f);
}

TEST(Spinner, TurnsInRealTimeAlsoWhilePaused) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("Turbine");
  go->AddComponent<Rotator_3>();
  scene.time().timeScale = 0.0f;
  // 50 frames of 0.01 s are 0.5 s of real time, which at 100 degrees a second is 50 degrees; with
  // scaled time the angle would stay 0.
  test::RunFrames(scene, 50, 0.01f);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 50.0f, 0.1f) << "100 degrees a second";
}

TEST(AutoOff, HidesItsObjectOnePointOneSecondsAfterEachShowing) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("Flash");
  go->SetActive(false);
  go->AddComponent<AutoOff>();
  go->SetActive(true);
  test::RunFor(scene, 1.0, 0.01f);
  EXPECT_TRUE(go->activeSelf());
  go->SetActive(false);
  go->SetActive(true);  // shown again: the count starts over
  // 2 s in all since the first showing, but just 1 s since the second, so it's still on. Another
  // 0.15 s makes 1.15, past 1.1.
  test::RunFor(scene, 1.0, 0.01f);
  EXPECT_TRUE(go->activeSelf());
  test::RunFor(scene, 0.15, 0.01f);
  EXPECT_FALSE(go->activeSelf());
}

TEST(MakeMeTransparent, InvisibleDuringTheTutorialOnly) {
  Scene scene;
  TutorialManager* tutorial = scene.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
  GameObject* go = scene.CreateGameObject("Hint");
  go->SetActive(false);
  Image* img = go->AddComponent<Image>();
  img->color = {0.2f, 0.4f, 0.6f, 0.8f};
  go->AddComponent<MakeMeTransparent>();
  tutorial->isTutorial = true;
  // No frame is run: the alpha changes as the object is switched on, so isTutorial has to be set
  // before.
  go->SetActive(true);
  EXPECT_FLOAT_EQ(img->color.a, 0.0f);
  EXPECT_FLOAT_EQ(img->color.r, 0.2f);
  go->SetActive(false);
  tutorial->isTutorial = false;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(img->color.a, 0.8f);
}

TEST(ModelReplacer, PutsCopiesWhereThePlaceholdersStood) {
  Scene scene;
  GameObject* model = scene.CreateGameObject("House");
  GameObject* parent = scene.CreateGameObject("Village");
  GameObject* spot = scene.CreateGameObject("Placeholder", &parent->transform());
  spot->transform().SetPosition({5, 1, 2});
  spot->transform().localScale = Vec3(2.0f);
  ModelReplacer* r = scene.CreateGameObject("Tools")->AddComponent<ModelReplacer>();
  EXPECT_EQ(r->Replace(), 0) << "nothing set: a warning only";
  r->prefab = Ref<GameObject>(model);
  r->targets.emplace_back(spot);
  EXPECT_EQ(r->Replace(), 1);
  EXPECT_FALSE(spot->activeSelf());
  // The placeholder is hidden, not removed, so the parent has two children and the copy is the
  // last.
  ASSERT_EQ(parent->transform().children().size(), 2u);
  Transform* copy = parent->transform().children().back();
  EXPECT_NEAR(copy->position().x, 5.0f, 1e-4f);
  EXPECT_EQ(copy->localScale, Vec3(2.0f));
}

}  // namespace
}  // namespace sky
