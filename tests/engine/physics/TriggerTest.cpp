// Trigger enter / stay / exit: which pairs report, when, in what order, and what happens when a
// side goes away mid-overlap.
#include "engine/physics/PhysicsTestUtil.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sky {
namespace {

using test::Journal;
using test::MakeBox;
using test::MakeSensor;
using test::Step;
using test::TriggerCounter;

// Moves its object 1 unit along x every fixed step.
class Mover : public Component {
  SKY_COMPONENT(Mover)
  void FixedUpdate() override { transform().localPosition.x += 1.0f; }
};

// Destroys its victim in its first Update.
class Killer : public Component {
  SKY_COMPONENT(Killer)
  Ref<GameObject> victim;
  void Update() override {
    if (victim) scene().Destroy(victim.Get());
  }
};

// Switches its object's collider off in Start, as a mode that parks an object does.
class SwitchOffAtStart : public Component {
  SKY_COMPONENT(SwitchOffAtStart)
  void Start() override {
    if (Collider* c = gameObject().GetComponent<Collider>()) c->SetEnabled(false);
  }
};

std::string Join(const Journal& j) {
  std::ostringstream out;
  for (size_t i = 0; i < j.size(); ++i) out << (i ? " " : "") << j[i];
  return out.str();
}

// A static trigger "gate" spanning x in [-1, 1] and a solid "wall" spanning x in [4, 6]; the
// sensor (radius 0.5, kinematic) is created last.
class TriggerFixture : public ::testing::Test {
 protected:
  Scene scene;
  Journal j;
  GameObject* gate = MakeBox(scene, "gate", {0, 0, 0}, {2, 2, 2}, true, &j);
  GameObject* wall = MakeBox(scene, "wall", {5, 0, 0}, {2, 2, 2}, false, &j);
  GameObject* sensor = MakeSensor(scene, "sensor", {-10, 0, 0}, 0.5f, &j);

  // Places the sensor, runs one fixed step and returns what was told during it.
  std::string StepAt(float x) {
    sensor->transform().localPosition.x = x;
    return StepOnce();
  }
  std::string StepOnce() {
    j.clear();
    Step(scene);
    return Join(j);
  }
};

TEST_F(TriggerFixture, SensorCrossingATriggerAndASolidBox) {
  struct Case {
    float x;
    const char* told;
  };
  const Case path[] = {
      {-2.2f, ""},
      {-1.2f, "gate.Enter(sensor) sensor.Enter(gate)"},
      {-0.2f, "gate.Stay(sensor) sensor.Stay(gate)"},
      {0.8f, "gate.Stay(sensor) sensor.Stay(gate)"},
      {1.8f, "gate.Exit(sensor) sensor.Exit(gate)"},
      {2.8f, ""},
      {3.8f, "wall.Enter(sensor) sensor.Enter(wall)"},
      {5.0f, "wall.Stay(sensor) sensor.Stay(wall)"},
      {6.3f, "wall.Stay(sensor) sensor.Stay(wall)"},
      {6.8f, "wall.Exit(sensor) sensor.Exit(wall)"},
      {7.8f, ""},
  };
  for (const Case& c : path) EXPECT_EQ(StepAt(c.x), c.told) << "at x = " << c.x;
}

TEST_F(TriggerFixture, MovingInFixedUpdateIsSeenInTheSameStep) {
  // The sensor moves 1 unit per fixed step from x = -4.2, as a FixedUpdate-driven body would.
  sensor->transform().localPosition.x = -4.2f;
  sensor->AddComponent<Mover>();
  Step(scene);  // Start, then this frame's fixed step: the first move, to x = -3.2
  std::vector<std::string> told;
  for (int i = 0; i < 6; ++i) told.push_back(StepOnce());  // x = -2.2 .. 2.8
  EXPECT_EQ(told, (std::vector<std::string>{
                      "", "gate.Enter(sensor) sensor.Enter(gate)", "gate.Stay(sensor) sensor.Stay(gate)",
                      "gate.Stay(sensor) sensor.Stay(gate)", "gate.Exit(sensor) sensor.Exit(gate)", ""}));
}

TEST(Triggers, OnlyPairsWithATriggerAndARigidbodyReport) {
  struct Case {
    const char* what;
    bool aTrigger, aBody, bTrigger, bBody;
    bool reports;
  };
  const Case cases[] = {
      {"static trigger, static solid", true, false, false, false, false},
      {"static trigger, static trigger", true, false, true, false, false},
      {"moving solid, moving solid", false, true, false, true, false},
      {"moving solid, static trigger", false, true, true, false, true},
      {"static solid, moving trigger", false, false, true, true, true},
      {"moving trigger, moving trigger", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    Journal j;
    GameObject* a = MakeBox(scene, "a", {0, 0, 0}, {2, 2, 2}, c.aTrigger, &j);
    GameObject* b = MakeBox(scene, "b", {0.5f, 0, 0}, {2, 2, 2}, c.bTrigger, &j);
    if (c.aBody) a->AddComponent<Rigidbody>()->isKinematic = true;
    if (c.bBody) b->AddComponent<Rigidbody>()->isKinematic = true;
    Step(scene);
    EXPECT_EQ(Join(j), c.reports ? "a.Enter(b) b.Enter(a)" : "") << c.what;
  }
}

// Bullet's contact pools are sized for a scene's few dozen overlaps; a crowd well past them
// (24 sensors, apart from each other, in 24 tall triggers: 576 pairs at once) is still told
// whole: every enter, every stay and every exit.
TEST(Triggers, ACrowdPastTheContactPoolsIsToldWhole) {
  constexpr int kEach = 24;
  Scene scene;
  std::vector<TriggerCounter*> sensors;
  for (int i = 0; i < kEach; ++i) {
    MakeBox(scene, "gate" + std::to_string(i), {0.01f * static_cast<float>(i), 24, 0}, {4, 60, 4}, true);
    GameObject* s =
        MakeSensor(scene, "sensor" + std::to_string(i), {-20, 2.0f * static_cast<float>(i), 0}, 0.5f, nullptr);
    sensors.push_back(s->AddComponent<TriggerCounter>());
  }
  Step(scene);  // all apart
  for (TriggerCounter* s : sensors) s->transform().localPosition.x = 0.0f;
  Step(scene);
  Step(scene);
  for (TriggerCounter* s : sensors) s->transform().localPosition.x = 20.0f;
  Step(scene);
  for (TriggerCounter* s : sensors) {
    EXPECT_EQ(s->enters, kEach) << s->gameObject().name;
    EXPECT_EQ(s->stays, kEach) << s->gameObject().name;
    EXPECT_EQ(s->exits, kEach) << s->gameObject().name;
  }
}

TEST(Triggers, ARigidbodyOnAParentCountsAndOneBodyNeverTouchesItself) {
  Scene scene;
  Journal j;
  GameObject* plane = scene.CreateGameObject("plane");
  plane->AddComponent<Rigidbody>()->isKinematic = true;
  plane->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(2, 1, 2));
  plane->AddComponent<TriggerCounter>(&j);
  GameObject* wing = MakeBox(scene, "wing", {0, 0, 0}, {1, 1, 1}, true, &j);
  wing->transform().SetParent(&plane->transform());
  MakeBox(scene, "gate", {0, 0, 0}, {4, 4, 4}, true, &j);

  Step(scene);
  // The wing and the plane's own box share the plane's body: no report between them. The static
  // gate hears from both, since each is carried by the plane's body.
  EXPECT_EQ(Join(j), "plane.Enter(gate) gate.Enter(plane) wing.Enter(gate) gate.Enter(wing)");
  EXPECT_EQ(scene.System<PhysicsWorld>().overlappingPairCount(), 2u);
}

TEST(Triggers, AddingARigidbodyLaterStartsReporting) {
  Scene scene;
  Journal j;
  MakeBox(scene, "gate", {0, 0, 0}, {2, 2, 2}, true, &j);
  GameObject* crate = MakeBox(scene, "crate", {0, 0, 0}, {1, 1, 1}, false, &j);
  Step(scene);
  EXPECT_TRUE(j.empty());
  Rigidbody* rb = crate->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Step(scene);
  EXPECT_EQ(Join(j), "gate.Enter(crate) crate.Enter(gate)");
  j.clear();
  scene.Destroy(rb);  // outside a frame: at once
  Step(scene);
  EXPECT_EQ(Join(j), "gate.Exit(crate) crate.Exit(gate)");
}

TEST(Triggers, PairsAreToldInCreationOrder) {
  Scene scene;
  Journal j;
  // Created in the order b-gate, a-gate, sensor2, sensor1; all overlap from the first step.
  MakeBox(scene, "gateB", {0, 0, 0}, {4, 4, 4}, true, &j);
  MakeBox(scene, "gateA", {0, 0, 0}, {4, 4, 4}, true, &j);
  MakeSensor(scene, "s2", {0, 0, 0}, 0.5f, &j);
  MakeSensor(scene, "s1", {0, 0, 0}, 0.5f, &j);
  Step(scene);
  EXPECT_EQ(Join(j),
            "gateB.Enter(s2) s2.Enter(gateB) gateB.Enter(s1) s1.Enter(gateB) "
            "gateA.Enter(s2) s2.Enter(gateA) gateA.Enter(s1) s1.Enter(gateA) "
            "s2.Enter(s1) s1.Enter(s2)");
}

TEST_F(TriggerFixture, ExitsComeBeforeEntersInOneStep) {
  // Move from the gate straight into the wall in one step.
  StepAt(0.0f);
  EXPECT_EQ(StepAt(5.0f), "gate.Exit(sensor) sensor.Exit(gate) wall.Enter(sensor) sensor.Enter(wall)");
}

TEST_F(TriggerFixture, DisabledColliderMidOverlapGetsItsExitOnTheNextStep) {
  StepAt(0.0f);
  auto* collider = sensor->GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  EXPECT_FALSE(collider->isRegistered());
  // Queries stop seeing it at once; the exit waits for the step.
  EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 0, 0}, 0.1f, kAllLayers).size() == 1);
  EXPECT_EQ(StepOnce(), "gate.Exit(sensor) sensor.Exit(gate)");
  EXPECT_EQ(StepOnce(), "");
  collider->SetEnabled(true);
  EXPECT_EQ(StepOnce(), "gate.Enter(sensor) sensor.Enter(gate)");
}

TEST_F(TriggerFixture, DisabledAndBackBeforeTheStepStaysInside) {
  StepAt(0.0f);
  auto* collider = sensor->GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_EQ(StepOnce(), "gate.Stay(sensor) sensor.Stay(gate)");
}

TEST_F(TriggerFixture, DeactivatedObjectMidOverlapGetsItsExitOnTheNextStep) {
  StepAt(0.0f);
  gate->SetActive(false);
  // Components of the inactive gate are still alive, so both sides hear of the end.
  EXPECT_EQ(StepOnce(), "gate.Exit(sensor) sensor.Exit(gate)");
  EXPECT_EQ(StepOnce(), "");
  gate->SetActive(true);
  EXPECT_EQ(StepOnce(), "gate.Enter(sensor) sensor.Enter(gate)");
}

TEST_F(TriggerFixture, DestroyedColliderMidOverlapEndsItsPairsAtRemoval) {
  StepAt(0.0f);
  j.clear();
  scene.Destroy(sensor);  // outside a frame: removed at once
  // The survivor hears of it while the dying collider can still be read; the dying side does not.
  EXPECT_EQ(Join(j), "gate.Exit(sensor)");
  EXPECT_EQ(StepOnce(), "");
  EXPECT_EQ(scene.System<PhysicsWorld>().overlappingPairCount(), 0u);
}

TEST_F(TriggerFixture, DestroyedDuringAFrameEndsAtTheEndOfThatFrame) {
  StepAt(0.0f);
  scene.CreateGameObject("killer")->AddComponent<Killer>()->victim = sensor;
  // The killer starts in this frame, after the fixed step (stay); the sensor goes at its end.
  EXPECT_EQ(StepOnce(), "gate.Stay(sensor) sensor.Stay(gate) gate.Exit(sensor)");
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerFixture, DisabledThenDestroyedBeforeTheStep) {
  StepAt(0.0f);
  j.clear();
  sensor->GetComponent<SphereCollider>()->SetEnabled(false);
  scene.Destroy(sensor->GetComponent<SphereCollider>());
  EXPECT_EQ(Join(j), "gate.Exit(sensor)");
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerFixture, CallbacksMayDestroyTheOtherSide) {
  gate->GetComponent<TriggerCounter>()->onEnter = [](TriggerCounter& self, Collider& other) {
    self.scene().Destroy(&other.gameObject());
  };
  // The gate is told first and destroys the sensor, which is then not told; the pair ends when
  // the sensor is removed at the end of the frame.
  EXPECT_EQ(StepAt(0.0f), "gate.Enter(sensor) gate.Exit(sensor)");
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerFixture, ACallbackFreeingTheOtherSideOutsideAFrameEndsTheRound) {
  // A step run by hand is outside a frame, so the destroy frees the sensor at once: the gate's
  // second listener must not be handed it, and the pair ends with the exit the removal gives.
  gate->GetComponent<TriggerCounter>()->onEnter = [](TriggerCounter& self, Collider& other) {
    self.scene().Destroy(&other.gameObject());
  };
  gate->AddComponent<TriggerCounter>(&j);
  sensor->transform().localPosition.x = 0.0f;
  scene.System<PhysicsWorld>().FixedStep(0.02f);
  EXPECT_EQ(Join(j), "gate.Enter(sensor) gate.Exit(sensor) gate.Exit(sensor)");
  EXPECT_EQ(scene.System<PhysicsWorld>().overlappingPairCount(), 0u);
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerFixture, CallbacksMayDisableColliders) {
  gate->GetComponent<TriggerCounter>()->onEnter = [](TriggerCounter&, Collider& other) { other.SetEnabled(false); };
  // Told from the snapshot: the sensor still hears its enter; the exit follows on the next step.
  EXPECT_EQ(StepAt(0.0f), "gate.Enter(sensor) sensor.Enter(gate)");
  EXPECT_EQ(StepOnce(), "gate.Exit(sensor) sensor.Exit(gate)");
}

TEST_F(TriggerFixture, TurningTheTriggerFlagOffEndsThePair) {
  StepAt(0.0f);
  gate->GetComponent<BoxCollider>()->isTrigger = false;
  sensor->GetComponent<SphereCollider>()->isTrigger = false;
  EXPECT_EQ(StepOnce(), "gate.Exit(sensor) sensor.Exit(gate)");
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_EQ(StepOnce(), "gate.Enter(sensor) sensor.Enter(gate)");
}

TEST_F(TriggerFixture, ResizingAShapeIsSeenByTheNextStep) {
  StepAt(2.0f);  // outside the gate (it reaches 1, the sensor 1.5)
  EXPECT_EQ(StepOnce(), "");
  gate->GetComponent<BoxCollider>()->size = {4, 2, 2};
  EXPECT_EQ(StepOnce(), "gate.Enter(sensor) sensor.Enter(gate)");
  gate->transform().localScale = {0.5f, 1, 1};
  EXPECT_EQ(StepOnce(), "gate.Exit(sensor) sensor.Exit(gate)");
}

TEST_F(TriggerFixture, NoStepsWhileTheGameIsFrozen) {
  StepAt(0.0f);
  scene.time().timeScale = 0.0f;
  EXPECT_EQ(StepOnce(), "");
  scene.time().timeScale = 1.0f;
  EXPECT_EQ(StepOnce(), "gate.Stay(sensor) sensor.Stay(gate)");
}

TEST_F(TriggerFixture, CopiesOfATriggerReportOnTheirOwn) {
  StepAt(0.0f);
  GameObject* copy = scene.Instantiate(*gate);
  copy->name = "gate2";
  // Enters come before stays; the copy is newer than the sensor, so the sensor is told first.
  EXPECT_EQ(StepOnce(), "sensor.Enter(gate2) gate2.Enter(sensor) gate.Stay(sensor) sensor.Stay(gate)");
}

TEST(Triggers, SceneTeardownWithOverlapsIsQuiet) {
  Journal j;
  {
    Scene scene;
    MakeBox(scene, "gate", {0, 0, 0}, {2, 2, 2}, true, &j);
    MakeSensor(scene, "s", {0, 0, 0}, 0.5f, &j);
    Step(scene);
    j.clear();
  }
  EXPECT_TRUE(j.empty());
}

// A scene built with an object inside a trigger whose collider its own Start switches off: the
// trigger never hears of it, whether the first frame holds no fixed step or several (a slow
// device, the first frame after a scene load).
TEST(Triggers, ACollidersStartComesBeforeTheFirstStepHoweverLongTheFrame) {
  for (const float firstFrame : {0.01f, 0.02f, 0.05f, 0.1f}) {
    Scene scene;
    Journal j;
    MakeBox(scene, "gate", {0, 0, 0}, {2, 2, 2}, true, &j);
    GameObject* parked = MakeSensor(scene, "parked", {0, 0, 0}, 0.5f, &j);
    parked->AddComponent<SwitchOffAtStart>();
    scene.Tick(firstFrame);
    for (int i = 0; i < 5; ++i) Step(scene);
    EXPECT_EQ(Join(j), "") << "first frame of " << firstFrame << " s";
  }
}

}  // namespace
}  // namespace sky
