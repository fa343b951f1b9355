// The trigger components of the flight: crash sensors, landing areas, approach guides and the
// tutorial throttle volume, told about contacts directly.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineWalker.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flight/DeActiveThrotal.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/LandingArea.h"
#include "game/flight/Runway.h"
#include "game/flight/RunwayUIManager.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class FlightTriggers : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    std::string error;
    ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{test::AssetDir()}, error)) << error;
    test::RunFrames(scene, 1);
    plane = scene.FindObjectOfType<SimpleAirPlaneController>();
    gm = GameManager::Instance();
    for (Runway* r : scene.FindObjectsOfType<Runway>())
      if (r->runwayName == RunWayName::Hospital) hospital = r;
    for (LandingArea* a : scene.FindObjectsOfType<LandingArea>())
      if (a->runway.Get() == hospital) area = a;
    guide = hospital->d.Get();
    rootCollider = plane->gameObject().GetComponent<Collider>();
    wing = plane->airPlaneColliders[1].Get();
    wingCollider = wing->gameObject().GetComponent<Collider>();
  }
  // An object with a collider and, optionally, a marker component.
  template <typename Marker = void>
  Collider* Thing(const char* name) {
    GameObject* go = scene.CreateGameObject(name);
    if constexpr (!std::is_void_v<Marker>) go->AddComponent<Marker>();
    return go->AddComponent<BoxCollider>();
  }

  Scene scene{1};
  SimpleAirPlaneController* plane = nullptr;
  GameManager* gm = nullptr;
  Runway* hospital = nullptr;
  LandingArea* area = nullptr;
  DecreaseThrotal* guide = nullptr;
  Collider* rootCollider = nullptr;
  SimpleAirPlaneCollider* wing = nullptr;
  Collider* wingCollider = nullptr;
};

TEST_F(FlightTriggers, SensorsIgnoreTheGamesOwnMachineryAndFireOnAnythingElse) {
  ASSERT_EQ(wing->controller.Get(), plane);
  struct Case {
    const char* what;
    Collider* other;
    bool fires;
  };
  const Case cases[] = {
      {"landing area", Thing<LandingArea>("area"), false},
      {"approach guide", Thing<DecreaseThrotal>("guide"), false},
      {"another sensor", Thing<SimpleAirPlaneCollider>("sensor"), false},
      {"a rock", Thing("rock"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case so that a flag raised by one cannot pass for the next.
    wing->collideSometing = false;
    wing->OnTriggerEnter(*c.other);
    EXPECT_EQ(wing->collideSometing, c.fires);
  }
  // One fired sensor is reported once, and the check clears every sensor.
  plane->airPlaneColliders[0]->collideSometing = true;
  // The wing's flag is still up from the rock case, so two sensors are raised here; the false from
  // the second call shows that one check cleared both.
  EXPECT_TRUE(plane->HitSometing());
  EXPECT_FALSE(plane->HitSometing());
  // No contact counts during an automatic landing or the grace after a reset.
  gm->IsAutoLanding = true;
  // Case 3 is the rock, the one object that did fire above, so silence now can only come from the
  // automatic landing.
  wing->OnTriggerEnter(*cases[3].other);
  EXPECT_FALSE(wing->collideSometing);
  // Switched off again so that the grace is the only thing left to hold the contact back.
  gm->IsAutoLanding = false;
  plane->crashTimer = 3;
  wing->OnTriggerEnter(*cases[3].other);
  EXPECT_FALSE(wing->collideSometing);
}

TEST_F(FlightTriggers, LandingAreaRegistersOnlyOutsideTutorialAndAutoLanding) {
  struct Case {
    const char* what;
    bool tutorial, autoLanding, guideDefault, registers;
  };
  const Case cases[] = {
      {"plain hand-flown arrival", false, false, false, true},
      {"tutorial", true, false, false, false},
      {"automatic landing", false, true, false, false},
      {"plane put back here", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case registers the plane, so without this the later ones would find it still
    // registered.
    hospital->landingAirplaneController = nullptr;
    TutorialManager::Instance()->isTutorial = c.tutorial;
    gm->IsAutoLanding = c.autoLanding;
    guide->Default = c.guideDefault;
    area->OnTriggerEnter(*wingCollider);
    EXPECT_EQ(hospital->landingAirplaneController.Get() == plane, c.registers);
  }
  // The last case leaves the guide's Default set, which would block a registration.
  TutorialManager::Instance()->isTutorial = false;
  guide->Default = false;
  // During an automatic landing leaving the area keeps the registration.
  hospital->landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
  gm->IsAutoLanding = true;
  area->OnTriggerExit(*wingCollider);
  EXPECT_EQ(hospital->landingAirplaneController.Get(), plane);
  gm->IsAutoLanding = false;
  // The same exit with automatic landing off now removes the registration, so the flag alone made
  // the difference.
  area->OnTriggerExit(*wingCollider);
  EXPECT_EQ(hospital->landingAirplaneController.Get(), nullptr);
}

TEST_F(FlightTriggers, LandingHintsShowOnTheRootContactAndHideOnLeaving) {
  area->OnTriggerEnter(*rootCollider);
  EXPECT_TRUE(gm->airpotLandUi[0]->activeSelf());
  EXPECT_EQ(LandingArea::oldRunway, RunWayName::Hospital);
  area->OnTriggerExit(*rootCollider);
  EXPECT_FALSE(gm->airpotLandUi[0]->activeSelf());
  // In the tutorial the hints show only at Wind_Turbine.
  TutorialManager::Instance()->isTutorial = true;
  area->OnTriggerEnter(*rootCollider);
  // The exit above had hidden the hints, so they would have to be shown anew here, and this runway
  // is Hospital.
  EXPECT_FALSE(gm->airpotLandUi[0]->activeSelf());
}

TEST_F(FlightTriggers, GuideOffersThePopupOnceAndPicksThePathBySide) {
  guide->OnTriggerEnter(*rootCollider);
  EXPECT_TRUE(guide->enter);
  EXPECT_TRUE(gm->landingPOpUp->gameObject().activeSelf());
  // Hidden by hand, with the guide's enter flag left set, so that a second offer would be visible.
  gm->landingPOpUp->gameObject().SetActive(false);
  guide->OnTriggerEnter(*rootCollider);  // still inside: not offered again
  EXPECT_FALSE(gm->landingPOpUp->gameObject().activeSelf());
  EXPECT_EQ(DecreaseThrotal::EnterPlan.Get(), plane);

  // Behind the guide's forward direction (f.d >= 0): the path whose isFront is clear.
  plane->transform().SetPosition(guide->transform().position() + Vec3(0.0f, 0.0f, 200.0f));
  // The side is judged from where the plane is at this call, so it is moved 200 units along +z
  // first.
  guide->AutoLand();
  EXPECT_FALSE(guide->currentPoint.isFront);
  EXPECT_TRUE(gm->IsAutoLanding);
  EXPECT_FLOAT_EQ(plane->ThrottleValue(), 0.0f);

  guide->OnTriggerExit(*rootCollider);
  EXPECT_FALSE(guide->enter);
  EXPECT_FALSE(guide->Default);
}

// A choice left unanswered belongs to its approach: it closes when the plane leaves that guide,
// and its Auto no longer leads back there. Another guide's offer is not closed by this one.
TEST_F(FlightTriggers, AnUnansweredLandingChoiceClosesWithItsApproach) {
  landingTypePopUp* popup = gm->landingPOpUp.Get();
  guide->OnTriggerEnter(*rootCollider);
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->offeredFor.Get(), guide);

  guide->OnTriggerExit(*rootCollider);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->offeredFor.Get(), nullptr);
  popup->Auto->Click();  // a stray tap reaching it anyway
  EXPECT_FALSE(gm->IsAutoLanding);
  EXPECT_FALSE(gm->blackScreen->gameObject().activeSelf());

  // The hub's guide offers next; the hospital's guide, left again, leaves that offer alone.
  Runway* hub = nullptr;
  for (Runway* r : scene.FindObjectsOfType<Runway>())
    if (r->runwayName == RunWayName::Island_Hub) hub = r;
  ASSERT_TRUE(hub && hub->d);
  hub->d->enter = false;
  hub->d->Default = false;
  hub->d->OnTriggerEnter(*rootCollider);
  guide->OnTriggerExit(*rootCollider);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->offeredFor.Get(), hub->d.Get());
}

// The tutorial lands by its own approach only (no hand landing is registered in it), so its
// choice offers Auto alone; a runway the plane only flew past stays for the next try, and the
// one it took off from is put away as before.
TEST_F(FlightTriggers, TheTutorialOffersOnlyTheLandingThatWorks) {
  landingTypePopUp* popup = gm->landingPOpUp.Get();
  TutorialManager* tm = TutorialManager::Instance();
  tm->isTutorial = true;
  if (!tm->TutorialFader1) {  // the flight-test scene has no tutorial art: a ring of its own
    GameObject* ring = scene.CreateGameObject("Ring");
    ring->SetActive(false);
    tm->TutorialFader1 = Ref<GameObject>(ring);
  }
  plane->priviousRunWAY = nullptr;

  guide->OnTriggerEnter(*rootCollider);
  EXPECT_FALSE(popup->Manual->gameObject().activeSelf());
  EXPECT_TRUE(popup->Auto->gameObject().activeSelf());
  ASSERT_TRUE(tm->lastHeighLighter);
  EXPECT_TRUE(tm->lastHeighLighter->activeSelf());

  guide->OnTriggerExit(*rootCollider);  // flown past without an answer
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(tm->lastHeighLighter->activeSelf()) << "the ring on Auto stays behind";
  EXPECT_TRUE(hospital->gameObject().activeSelf()) << "a runway flown past is put away";

  plane->priviousRunWAY = Ref<Runway>(hospital);  // landed there, now taking off
  guide->OnTriggerEnter(*rootCollider);
  guide->OnTriggerExit(*rootCollider);
  EXPECT_FALSE(hospital->gameObject().activeSelf());

  // Past the tutorial both ways are offered again.
  hospital->gameObject().SetActive(true);
  tm->isTutorial = false;
  guide->OnTriggerEnter(*rootCollider);
  EXPECT_TRUE(popup->Manual->gameObject().activeSelf());
  EXPECT_TRUE(popup->Auto->gameObject().activeSelf());
}

TEST_F(FlightTriggers, AGuideRemovedDuringItsFadeLeavesThePlaneAlone) {
  // The guide has to know the plane before AutoLand can take it over.
  guide->OnTriggerEnter(*rootCollider);
  guide->AutoLand();
  ASSERT_TRUE(gm->blackScreen->gameObject().activeSelf());
  // Destroyed while the fade is still running, so whatever the fade does at its end must cope with
  // the missing guide.
  scene.Destroy(&guide->gameObject());
  // The three phases add up to 3.5 s, and 3.6 s leaves a little over for whole frames.
  test::RunFor(scene, 3.6);  // 1 s in, 1.5 s held, 1 s out
  // The fade runs out on its own; the path is never started for a guide that is gone.
  EXPECT_FALSE(gm->blackScreen->gameObject().activeSelf());
  // A SplineWalker on the plane would be the sign that it had been put on the landing path.
  EXPECT_EQ(plane->gameObject().GetComponent<SplineWalker>(), nullptr);
}

TEST_F(FlightTriggers, TutorialThrottleTakeOverNeedsAnOpenRequest) {
  GameObject* volume = scene.CreateGameObject("DeActive");
  DeActiveThrotal* d = volume->AddComponent<DeActiveThrotal>();
  TutorialManager* tm = TutorialManager::Instance();
  tm->isTutorial = true;
  d->OnTriggerExit(*rootCollider);  // no request handler, so no request
  // An exit without a request changes nothing: the throttle stays usable and the volume stays in
  // the scene.
  EXPECT_TRUE(tm->_throtal->interactable);
  EXPECT_FALSE(volume->IsPendingDestroy());
}

TEST_F(FlightTriggers, RunwayStatusLine) {
  RunwayUIManager* ui = nullptr;
  for (RunwayUIManager* u : scene.FindObjectsOfType<RunwayUIManager>(true))
    if (u->runway.Get() == hospital) ui = u;
  ASSERT_NE(ui, nullptr);
  struct Case {
    bool registered, completed;
    AirplaneState state;
    const char* text;
  };
  const Case cases[] = {
      {false, false, AirplaneState::Flying, ""},
      {true, false, AirplaneState::Flying, "Airplane is landing"},
      {true, true, AirplaneState::Landing, "Raise the throttle to take off"},
      {true, true, AirplaneState::Takeoff, "Airplane is taking off"},
  };
  for (const Case& c : cases) {
    hospital->landingAirplaneController = c.registered ? Ref<SimpleAirPlaneController>(plane) : nullptr;
    hospital->landingCompleted = c.completed;
    plane->airplaneState = c.state;
    ui->Update();
    EXPECT_EQ(ui->debugText->text, c.text);
    EXPECT_EQ(ui->uiContent->activeSelf(), c.text[0] != '\0');
  }
  // Over the hangar no runway says anything, even with the plane standing on one.
  GameObject* editCamera = scene.CreateGameObject("EditCamera");
  gm->EditCamera = Ref<GameObject>(editCamera);
  hospital->landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
  hospital->landingCompleted = true;
  plane->airplaneState = AirplaneState::Landing;
  ui->Update();
  EXPECT_EQ(ui->debugText->text, "");
  EXPECT_FALSE(ui->uiContent->activeSelf());
  editCamera->SetActive(false);
  ui->Update();
  EXPECT_EQ(ui->debugText->text, "Raise the throttle to take off");
}

TEST_F(FlightTriggers, LandingCompletionWithoutAPlaneIsANoteNotACrash) {
  // Has to exist before the calls below, or their messages would be missed.
  LogCapture log;
  hospital->landingAirplaneController = nullptr;
  hospital->OnLand();
  hospital->StoppPlane();
  hospital->AutoStopPlane();
  // None of the three ways to finish a landing may mark it complete when no plane is registered.
  EXPECT_FALSE(hospital->landingCompleted);
  EXPECT_TRUE(log.Contains("Runway Hospital: landing completion without a plane"));
}

}  // namespace
}  // namespace sky
