// Crashes, the shield dodge and the two ways back (in the air, on the last runway), played in
// the flight-test scene with the plane in the open air.
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace sky {
namespace {

// The fixture puts the plane in open air with a known arrow and an in-memory store, and each test
// then drives it through crash, dodge or reset. A contact is raised on a sensor, at least one
// frame is stepped so that the flying update reads it, and the results are read from the plane,
// the crash popup and the store. Timed checks sit just before and just after each limit. Since
// contacts only count once the two-second dodge grace is over, SetUp lets simulated time pass
// before any test begins.
constexpr float kDt = 1.0f / 60.0f;

class Crashes : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    scene.services().Set<KeyValueStore>(store);
    std::string error;
    ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{test::AssetDir()}, error)) << error;
    plane = scene.FindObjectOfType<SimpleAirPlaneController>();
    gm = scene.FindObjectOfType<GameManager>();
    for (Runway* r : scene.FindObjectsOfType<Runway>())
      if (r->runwayName == RunWayName::Hospital) hospital = r;
    // An arrow far ahead and to the right, shown.
    arrow = scene.CreateGameObject("Arrow");
    arrow->transform().SetPosition(Vec3(900.0f, 50.0f, 900.0f));
    gm->arrows = {ArrowsWRTAirport{RunWayName::Hospital, Ref<GameObject>(arrow)}};
    test::RunFrames(scene, 1, kDt);
    // Past the start's grace (the last dodge time starts at 0).
    test::RunFor(scene, 2.2, kDt);
    Fly(Vec3(800.0f, 50.0f, 700.0f));
    ASSERT_TRUE(gm->CrashPopUp);
    gm->CrashPopUp->SetActive(false);
  }
  void Fly(const Vec3& p) {
    plane->transform().SetPosition(p);
    plane->transform().SetEulerAngles(Vec3(0.0f));
    plane->airplaneState = AirplaneState::Flying;
    plane->currentRunway = nullptr;
    plane->throttleSlider->SetValue(1.0f);
  }
  // A sensor reports a contact; the next flying update reads it.
  void Hit(size_t sensor = 0) { plane->airPlaneColliders[sensor]->collideSometing = true; }
  bool PopUpShown() const { return gm->CrashPopUp->activeSelf(); }
  bool RenderersOn() const {
    for (auto& m : plane->planeRendrer)
      if (m && m->enabled()) return true;
    return false;
  }

  // Declared before the scene, so it is destroyed after it. The fixture keeps its own handle to
  // read back what the game wrote.
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  Scene scene{1};
  SimpleAirPlaneController* plane = nullptr;
  GameManager* gm = nullptr;
  Runway* hospital = nullptr;
  GameObject* arrow = nullptr;
};

TEST_F(Crashes, ACrashHidesThePlaneAndOpensThePopUpOnce0_7sLater) {
  // Starts at 1 so that the 0 read below must have been written by the crash.
  store->SetInt("IsBuildPlane", 1);
  // Two sensors in the same step, and a third contact while the popup is on its way.
  Hit(0);
  Hit(1);
  test::RunFrames(scene, 1, kDt);
  ASSERT_TRUE(plane->planeIsDead);
  EXPECT_FALSE(RenderersOn());
  EXPECT_TRUE(plane->ExplosionEffect->activeSelf());
  EXPECT_EQ(StoredKeys::IsBuildPlane.Get(*store), 0);
  Hit(0);
  plane->Crash();  // asked again directly: the plane is already down
  // One frame plus 0.6 s is about 0.62 s, short of the 0.7 s delay; the further 0.15 s below
  // brings it to about 0.77 s.
  test::RunFor(scene, 0.6, kDt);
  EXPECT_FALSE(PopUpShown()) << "not before 0.7 s";
  test::RunFor(scene, 0.15, kDt);
  EXPECT_TRUE(PopUpShown());
  // Closed, it stays closed: there was one crash and one popup.
  gm->CrashPopUp->SetActive(false);
  // Two seconds would be long enough for a second 0.7 s delay, had the extra contact or the direct
  // call started one.
  test::RunFor(scene, 2.0, kDt);
  EXPECT_FALSE(PopUpShown());
}

TEST_F(Crashes, ACrashClosesTheOtherPopUpsSoOnlyTheCrashPopUpIsLeft) {
  gm->outOfFuel->SetActive(true);
  gm->landingPOpUp->gameObject().SetActive(true);
  Hit();
  test::RunFor(scene, 0.8, kDt);
  EXPECT_TRUE(PopUpShown());
  EXPECT_FALSE(gm->outOfFuel->activeSelf());
  EXPECT_FALSE(gm->landingPOpUp->gameObject().activeSelf());
}

TEST_F(Crashes, DuringAnAutomaticLandingContactsAreIgnored) {
  gm->IsAutoLanding = true;
  GameObject* rock = scene.CreateGameObject("Rock");
  Collider* c = rock->AddComponent<BoxCollider>();
  // Goes through the sensor's handler because automatic landing is checked there; Hit sets the
  // flag directly and would skip that check.
  plane->airPlaneColliders[0]->OnTriggerEnter(*c);
  test::RunFor(scene, 1.0, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_FALSE(PopUpShown());
}

TEST_F(Crashes, AShieldTurnsTheFirstCrashIntoADodgeAndIsUsedUp) {
  plane->isHavingShield = true;
  const Vec3 start = plane->transform().position();
  Hit();
  test::RunFrames(scene, 1, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_TRUE(plane->isAvoiding);
  // Later waits are worked out from this instant, so rounding to whole frames in the earlier ones
  // does not add up.
  const double dodgeStart = scene.time().time;
  // 1 s later, while the dodge runs: ignored.
  test::RunFor(scene, 1.0, kDt);
  Hit();
  test::RunFrames(scene, 1, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  // The dodge moved the plane toward the arrow (it is ahead and to the right) and up.
  test::RunFor(scene, 0.6, kDt);
  // About 1.62 s (1.0 + 0.017 + 0.6) after the start the push is over, though the two-second grace
  // still runs.
  EXPECT_FALSE(plane->isHavingShield) << "used up when the push ends";
  EXPECT_FALSE(plane->isAvoiding);
  EXPECT_GT(plane->transform().position().x, start.x);
  // 1.9 s after the dodge began the grace still holds; after 2.1 s a contact crashes.
  test::RunFor(scene, dodgeStart + 1.9 - scene.time().time, kDt);
  Hit();
  test::RunFrames(scene, 1, kDt);
  EXPECT_FALSE(plane->planeIsDead) << "within two seconds of the dodge";
  test::RunFor(scene, dodgeStart + 2.1 - scene.time().time, kDt);
  // The shield is already spent, so once the grace has ended nothing stands between this contact
  // and a crash.
  Hit();
  test::RunFrames(scene, 1, kDt);
  EXPECT_TRUE(plane->planeIsDead);
}

TEST_F(Crashes, AShieldWithNoArrowShownNeitherDodgesNorCrashes) {
  // The dodge heads for a shown arrow; with none it cannot start, and the shield is kept for
  // later.
  arrow->SetActive(false);
  plane->isHavingShield = true;
  Hit();
  test::RunFrames(scene, 1, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_FALSE(plane->isAvoiding);
  EXPECT_TRUE(plane->isHavingShield);
}

TEST_F(Crashes, ResetPlanePutsItBackInTheAirWithThreeSecondsOfGrace) {
  Hit();
  test::RunFor(scene, 0.8, kDt);
  ASSERT_TRUE(PopUpShown());
  // Lowered so that the 100 read below shows a refill, not a tank that was still full.
  plane->currentFuel = 12.0f;
  plane->ResetPlane();
  const Vec3 p = plane->transform().position();
  EXPECT_FLOAT_EQ(p.y, 60.0f);
  const Vec3 toArrow = glm::normalize(arrow->transform().position() - p);
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(glm::dot(plane->transform().forward(), toArrow), 0.999f) << "faces the shown arrow";
  EXPECT_FLOAT_EQ(plane->currentFuel, 100.0f);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_TRUE(RenderersOn());
  EXPECT_FALSE(plane->ExplosionEffect->activeSelf());
  EXPECT_EQ(plane->airplaneState, AirplaneState::Flying);
  EXPECT_EQ(StoredKeys::IsBuildPlane.Get(*store), 1);
  EXPECT_FLOAT_EQ(plane->throttleSlider->value(), 1.0f);
  // Contacts for 3 s do nothing; after them the plane can crash again.
  GameObject* rock = scene.CreateGameObject("Rock");
  Collider* c = rock->AddComponent<BoxCollider>();
  test::RunFor(scene, 2.9, kDt);
  plane->airPlaneColliders[0]->OnTriggerEnter(*c);
  test::RunFrames(scene, 1, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  test::RunFor(scene, 0.2, kDt);
  // About 3.12 s (2.9 + 0.017 + 0.2) after the reset the grace count has reached zero, and the
  // sensor accepts contacts again.
  EXPECT_EQ(plane->crashTimer, 0);
  plane->airPlaneColliders[0]->OnTriggerEnter(*c);
  test::RunFrames(scene, 1, kDt);
  EXPECT_TRUE(plane->planeIsDead);
}

// The wreck keeps touching things after its crash; none of that may count against the plane
// that a recovery brings back.
TEST_F(Crashes, ContactsOfTheWreckDoNotCrashTheRecoveredPlane) {
  for (const bool toRunway : {false, true}) {
    SCOPED_TRACE(toRunway ? "back on the runway" : "back in the air");
    Fly(Vec3(800.0f, 50.0f, 700.0f));
    plane->priviousRunWAY = Ref<Runway>(hospital);
    hospital->d->Default = true;
    Hit();
    test::RunFrames(scene, 1, kDt);
    ASSERT_TRUE(plane->planeIsDead);
    Hit(0);
    Hit(1);  // what the wreck touched while it lay there
    test::RunFor(scene, 0.8, kDt);
    ASSERT_TRUE(PopUpShown());
    gm->CrashPopUp->SetActive(false);  // the recovery was chosen on it
    if (toRunway)
      plane->SetToLastRunway();
    else
      plane->ResetPlane();
    test::RunFor(scene, 0.5, kDt);
    EXPECT_FALSE(plane->planeIsDead);
    EXPECT_FALSE(PopUpShown());
  }
}

// A plane recovered where something stands at the recovery height is put above it, in the clear.
TEST_F(Crashes, ARecoveryFindsAClearSpaceAboveWhatStandsThere) {
  GameObject* tower = scene.CreateGameObject("Tower");
  tower->transform().SetPosition(Vec3(800.0f, 40.0f, 700.0f));
  BoxCollider* box = tower->AddComponent<BoxCollider>();
  box->size = Vec3(20.0f, 80.0f, 20.0f);  // up to a height of 80
  Hit();
  test::RunFor(scene, 0.8, kDt);
  plane->ResetPlane();
  EXPECT_GT(plane->transform().position().y, 80.0f);
  EXPECT_LT(plane->transform().position().y, 100.0f);
  test::RunFor(scene, 4.0, kDt);
  EXPECT_FALSE(plane->planeIsDead);
}

TEST_F(Crashes, AResetBeforeThePopUpIsDueCancelsIt) {
  Hit();
  test::RunFrames(scene, 1, kDt);
  plane->ResetPlane();
  // One second runs past the moment the popup was due, 0.7 s after the crash.
  test::RunFor(scene, 1.0, kDt);
  EXPECT_FALSE(PopUpShown());
}

TEST_F(Crashes, SetToLastRunwayStandsThePlaneOnItsFinalSpotReadyForTakeOff) {
  plane->priviousRunWAY = Ref<Runway>(hospital);
  Hit();
  test::RunFor(scene, 0.8, kDt);
  // Cleared first so that the true value checked below must come from SetToLastRunway.
  hospital->d->Default = false;
  plane->SetToLastRunway();
  EXPECT_EQ(plane->transform().position(), hospital->landingfinalPos->position());
  // Compared as an angle difference because a heading of -90 may be read back as 270.
  EXPECT_NEAR(Math::DeltaAngle(plane->transform().localEulerAngles().y, -90.0f), 0.0f, 0.01f);
  EXPECT_EQ(plane->airplaneState, AirplaneState::Takeoff);
  EXPECT_FLOAT_EQ(plane->currentSpeed, 0.0f);
  EXPECT_FLOAT_EQ(plane->currentFuel, 100.0f);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_TRUE(hospital->d->Default) << "the guide does not offer a landing to a plane standing in it";
  EXPECT_EQ(StoredKeys::IsBuildPlane.Get(*store), 1);
}

TEST_F(Crashes, SetToLastRunwayWithoutOneRevivesThePlaneWhereItIs) {
  plane->priviousRunWAY = nullptr;
  Hit();
  test::RunFor(scene, 0.8, kDt);
  // Taken after the crash has played out, so it is the spot where the plane must be revived.
  const Vec3 before = plane->transform().position();
  plane->SetToLastRunway();
  test::RunFor(scene, 1.5, kDt);
  EXPECT_FALSE(plane->planeIsDead);
  EXPECT_EQ(plane->airplaneState, AirplaneState::Takeoff);
  EXPECT_NEAR(plane->transform().position().x, before.x, 0.001f);
}

}  // namespace
}  // namespace sky
