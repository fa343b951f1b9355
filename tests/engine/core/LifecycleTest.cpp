// Pins the order in which the scene calls component hooks.
#include "engine/Scene.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sky {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives into a shared journal, tagged with its name.
class Recorder : public Component {
  SKY_COMPONENT(Recorder)
  Journal* journal = nullptr;
  std::string tag;
  // Runs inside Update after the note is written, so whatever the callback sets off is journaled
  // behind this component's own Update entry.
  std::function<void(Recorder&)> onUpdate;

  Recorder(Journal* j = nullptr, std::string t = {}) : journal(j), tag(std::move(t)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    // Entries read like "b.Awake"; without a journal the hook passes silently.
    if (journal) journal->push_back(tag + "." + hook);
  }
};

// Journal and tag go in through the constructor because Awake and OnEnable already run inside
// AddComponent when the object is active. Set afterwards, they would miss those two entries.
Recorder* AddRecorder(GameObject* go, Journal& j, std::string tag) {
  return go->AddComponent<Recorder>(&j, std::move(tag));
}

TEST(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
  Scene scene;
  Journal j;
  AddRecorder(scene.CreateGameObject("b"), j, "b");
  EXPECT_EQ(j, (Journal{"b.Awake", "b.OnEnable"}));
  j.clear();

  GameObject* c = scene.CreateGameObject("c");
  c->SetActive(false);
  AddRecorder(c, j, "c");
  EXPECT_TRUE(j.empty());  // an inactive object's components sleep
  c->SetActive(true);      // first activation wakes them
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));

  j.clear();
  // 0.02 s is one fixed step, so FixedUpdate appears once per component. The order also shows a
  // stage visiting both components before the next stage begins.
  scene.Tick(0.02f);
  // Start comes before the frame's fixed step, however long the first frame is.
  EXPECT_EQ(j, (Journal{"b.Start", "c.Start", "b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update", "b.LateUpdate",
                        "c.LateUpdate"}));
  j.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(j, (Journal{"b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateActsNextFrame) {
  Scene scene;
  Journal j;
  auto* spawner = AddRecorder(scene.CreateGameObject("spawner"), j, "s");
  spawner->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    AddRecorder(self.scene().CreateGameObject("late"), j, "late");
  };
  j.clear();
  scene.Tick(0.001f);  // short frames: no fixed step gets in the way
  // AddComponent wakes the newcomer on the spot, which puts its two entries between the spawner's
  // Update and LateUpdate. It has not started yet, so it gets neither stage in this frame.
  EXPECT_EQ(j, (Journal{"s.Start", "s.Update", "late.Awake", "late.OnEnable", "s.LateUpdate"}));
  j.clear();
  scene.Tick(0.001f);
  EXPECT_EQ(j, (Journal{"late.Start", "s.Update", "late.Update", "s.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, DisableAndEnableDuringUpdate) {
  Scene scene;
  Journal j;
  auto* a = AddRecorder(scene.CreateGameObject("a"), j, "a");
  auto* b = AddRecorder(scene.CreateGameObject("b"), j, "b");
  scene.Tick(0.001f);
  j.clear();
  // Relies on a being created first and so updating first; in the reverse order b would have had
  // its Update before being switched off.
  a->onUpdate = [&](Recorder&) { b->SetEnabled(false); };
  scene.Tick(0.001f);
  // b is switched off before its turn: no Update, OnDisable at once.
  EXPECT_EQ(j, (Journal{"a.Update", "b.OnDisable", "a.LateUpdate"}));
  j.clear();
  a->onUpdate = [&](Recorder&) { b->SetEnabled(true); };
  scene.Tick(0.001f);
  // Re-enabled in the same stage before its turn: it runs this very frame.
  EXPECT_EQ(j, (Journal{"a.Update", "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, DestroyDuringUpdateIsDeferredToEndOfFrame) {
  Scene scene;
  Journal j;
  auto* a = AddRecorder(scene.CreateGameObject("a"), j, "a");
  GameObject* bObj = scene.CreateGameObject("b");
  auto* b = AddRecorder(bObj, j, "b");
  // A Ref turns false once its target is gone, which the raw pointers cannot report.
  Ref<Recorder> bRef(b);
  Ref<GameObject> bObjRef(bObj);
  scene.Tick(0.001f);
  j.clear();
  a->onUpdate = [&](Recorder& self) {
    self.scene().Destroy(bObj);
    EXPECT_TRUE(bRef);  // still there until the frame ends
    self.onUpdate = nullptr;
  };
  scene.Tick(0.001f);
  // Once marked for removal, b gets neither Update nor LateUpdate although it still exists; its
  // closing hooks come after the last stage.
  EXPECT_EQ(j, (Journal{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(bObjRef);
  EXPECT_EQ(scene.Find("b"), nullptr);
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
  Scene scene;
  Journal j;
  GameObject* parent = scene.CreateGameObject("p");
  GameObject* child = scene.CreateGameObject("c", &parent->transform());
  AddRecorder(parent, j, "p");
  AddRecorder(child, j, "c");
  j.clear();
  parent->SetActive(false);
  // activeSelf is the object's own switch, while activeInHierarchy also needs the parent to be on.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable"}));
  j.clear();
  child->SetActive(false);  // already inactive in the hierarchy: nothing to tell
  // The child's own switch is now off, so only the parent is enabled. Awake does not repeat, since
  // both woke at creation.
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"p.OnEnable"}));
  j.clear();
  child->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectsAreNotUpdatedAndStartWaitsForActivation) {
  Scene scene;
  Journal j;
  GameObject* go = scene.CreateGameObject("x");
  go->SetActive(false);
  AddRecorder(go, j, "x");
  scene.Tick(0.02f);
  EXPECT_TRUE(j.empty());
  // Awake and OnEnable run inside this call; Start waits for the next Tick, where it precedes the
  // fixed step.
  go->SetActive(true);
  scene.Tick(0.02f);
  EXPECT_EQ(j, (Journal{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Scene scene;
  Journal j;
  GameObject* go = scene.CreateGameObject("x");
  auto* r = AddRecorder(go, j, "x");
  j.clear();
  scene.Destroy(r);  // outside a frame: removed at once
  EXPECT_EQ(j, (Journal{"x.OnDisable", "x.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(scene.Find("x"), nullptr);
}

TEST(Lifecycle, DelayedDestroyUsesGameTime) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("x");
  Ref<GameObject> ref(go);
  scene.Destroy(go, 1.0f);
  test::RunFor(scene, 0.9);
  EXPECT_TRUE(ref);
  scene.time().timeScale = 0;
  // Five seconds at zero scale add no game time, so the delay stays at 0.9 of its 1.0 s.
  test::RunFor(scene, 5.0);
  EXPECT_TRUE(ref);
  scene.time().timeScale = 1;
  // 0.9 + 0.2 = 1.1 s of game time, which passes the 1.0 s delay.
  test::RunFor(scene, 0.2);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
  Scene scene;
  Journal j;
  AddRecorder(scene.CreateGameObject("f"), j, "f");
  scene.Tick(0.0f);  // start
  auto fixedCount = [&] { return std::count(j.begin(), j.end(), "f.FixedUpdate"); };
  j.clear();
  // A frame is half a step, so time has to carry over between frames; dropping the remainder each
  // frame would give no steps at all.
  test::RunFrames(scene, 50, 0.01f);  // 0.5 s at 0.02 s a step
  EXPECT_EQ(fixedCount(), 25);
  j.clear();
  scene.time().timeScale = 0;
  test::RunFrames(scene, 50, 0.01f);
  EXPECT_EQ(fixedCount(), 0);
  j.clear();
  scene.time().timeScale = 1;
  // 0.3333 / 0.02 is 16.67, hence 16 whole steps. The count needs almost no time carried in: a
  // third of a step left over would make it 17.
  scene.Tick(10.0f);  // a long stall is clamped to 1/3 s: 16 steps, not 500
  EXPECT_EQ(fixedCount(), 16);
}

}  // namespace
}  // namespace sky
