// Callbacks that reach back into the scene while it removes or copies objects: the scene must
// finish its own walk first and call every hook exactly once.
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sky {
namespace {

using Journal = std::vector<std::string>;

// Runs a test-supplied action in a hook and notes every hook it receives.
class Hooked : public Component {
  SKY_COMPONENT(Hooked)
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(Hooked&)> onDisable, onDestroy;

  Hooked(Journal* j = nullptr, std::string t = {}) : journal(j), tag(std::move(t)) {}
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(tag + "." + hook);
  }
};

class Plain : public Component {
  SKY_COMPONENT(Plain)
};

TEST(DestroyReentry, OnDestroyThatDestroysItsOwnObjectRunsEachHookOnce) {
  for (const bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "during a frame" : "outside a frame");
    Scene scene;
    Journal j;
    GameObject* go = scene.CreateGameObject("ship");
    Hooked* a = go->AddComponent<Hooked>(&j, "a");
    go->AddComponent<Hooked>(&j, "b");
    a->onDestroy = [](Hooked& self) { self.scene().Destroy(&self.gameObject()); };
    Ref<GameObject> ref(go);
    if (inFrame) {
      GameObject* driver = scene.CreateGameObject("driver");
      Hooked* d = driver->AddComponent<Hooked>();
      scene.scheduler().Invoke(d, 0, [&scene, a] { scene.Destroy(a); });
      scene.Tick(0.02f);
    } else {
      scene.Destroy(a);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  }
}

TEST(DestroyReentry, OnDestroyThatDestroysTheParentOfTheDyingObject) {
  Scene scene;
  Journal j;
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* child = scene.CreateGameObject("child", &parent->transform());
  parent->AddComponent<Hooked>(&j, "p");
  Hooked* c = child->AddComponent<Hooked>(&j, "c");
  c->onDestroy = [parent](Hooked& self) { self.scene().Destroy(parent); };
  scene.Destroy(child);
  EXPECT_EQ(scene.Find("parent", true), nullptr);
  EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST(DestroyReentry, HooksThatAddComponentsToTheDyingObject) {
  // A component added while its object leaves the scene leaves with it; the scene's own walk
  // over the object's components is not disturbed by the addition.
  for (const bool inDestroy : {false, true}) {
    SCOPED_TRACE(inDestroy ? "added in OnDestroy" : "added in OnDisable");
    Scene scene;
    Journal j;
    GameObject* go = scene.CreateGameObject("crate");
    Hooked* h = go->AddComponent<Hooked>(&j, "h");
    go->AddComponent<Plain>();  // so the walk has more to visit after the hook
    auto add = [](Hooked& self) {
      for (int i = 0; i < 8; ++i) self.gameObject().AddComponent<Plain>();
    };
    (inDestroy ? h->onDestroy : h->onDisable) = add;
    scene.Destroy(go);
    EXPECT_EQ(scene.Find("crate", true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(true), nullptr);
    EXPECT_EQ(j, (Journal{"h.OnDisable", "h.OnDestroy"}));
  }
}

// Removes its own object on waking, as a duplicate of a published manager does.
class Duplicate : public Component {
  SKY_COMPONENT(Duplicate)
  Journal* journal = nullptr;
  explicit Duplicate(Journal* j = nullptr) : journal(j) {}
  void Awake() override {
    journal->push_back("dup.Awake");
    scene().Destroy(&gameObject());
  }
  void OnEnable() override { journal->push_back("dup.OnEnable"); }
  void OnDestroy() override { journal->push_back("dup.OnDestroy"); }
};

TEST(DestroyReentry, AwakeThatDestroysItsObjectOutsideAFrame) {
  Scene scene;
  Journal j;
  // Added to an active object: the removal waits until AddComponent has finished with it.
  GameObject* a = scene.CreateGameObject("a");
  a->AddComponent<Duplicate>(&j);
  EXPECT_EQ(scene.Find("a", true), nullptr);
  EXPECT_EQ(j, (Journal{"dup.Awake", "dup.OnDestroy"}));

  // Woken by activation, with a sibling after it and a child below: the activation walk
  // finishes before anything is freed, and the whole tree is removed after it.
  j.clear();
  GameObject* b = scene.CreateGameObject("b");
  b->SetActive(false);
  b->AddComponent<Duplicate>(&j);
  b->AddComponent<Hooked>(&j, "sibling");
  scene.CreateGameObject("kid", &b->transform())->AddComponent<Hooked>(&j, "kid");
  b->SetActive(true);
  EXPECT_EQ(scene.Find("b", true), nullptr);
  EXPECT_EQ(scene.Find("kid", true), nullptr);
  // The sibling and the child had not woken yet, so they leave without hooks.
  EXPECT_EQ(j, (Journal{"dup.Awake", "dup.OnDestroy"}));
}

// Removes another component when the application quits or pauses.
class Quitter : public Component {
  SKY_COMPONENT(Quitter)
  Component* victim = nullptr;
  void OnApplicationQuit() override { scene().Destroy(victim); }
  void OnApplicationPause(bool) override { scene().Destroy(victim); }
};

TEST(DestroyReentry, HooksThatDestroyASiblingOutsideAFrame) {
  // Deactivation, quitting and pausing each walk many components; a hook that removes one the
  // walk has yet to reach must not leave the walk holding a freed component.
  const std::pair<const char*, std::function<void(Scene&, GameObject&)>> cases[] = {
      {"deactivation", [](Scene&, GameObject& go) { go.SetActive(false); }},
      {"quit", [](Scene& s, GameObject&) { s.Quit(); }},
      {"pause", [](Scene& s, GameObject&) { s.SetPaused(true); }},
  };
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    Scene scene;
    Journal j;
    GameObject* go = scene.CreateGameObject("pair");
    Hooked* first = go->AddComponent<Hooked>(&j, "first");
    Hooked* second = go->AddComponent<Hooked>(&j, "second");
    Ref<Hooked> secondRef(second);
    first->onDisable = [second](Hooked& self) { self.scene().Destroy(second); };
    go->AddComponent<Quitter>()->victim = second;
    act(scene, *go);
    if (std::string(name) == "deactivation") {
      EXPECT_EQ(j, (Journal{"first.OnDisable", "second.OnDisable", "second.OnDestroy"}));
    } else {
      EXPECT_EQ(j, (Journal{"second.OnDisable", "second.OnDestroy"}));
    }
    EXPECT_FALSE(secondRef);
  }
}

TEST(InstantiateInsideItself, CopyUnderTheOriginalOrItsChildCopiesTheOriginalTreeOnce) {
  for (const bool underChild : {false, true}) {
    SCOPED_TRACE(underChild ? "under a child" : "under the original");
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* kid = scene.CreateGameObject("kid", &root->transform());
    kid->AddComponent<Plain>();
    GameObject* copy = scene.Instantiate(*root, underChild ? &kid->transform() : &root->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "root");
    ASSERT_EQ(copy->transform().childCount(), 1u);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name, "kid");
    EXPECT_EQ(copy->transform().GetChild(0)->childCount(), 0u);
    EXPECT_EQ(scene.FindObjectsOfType<Plain>().size(), 2u);
    EXPECT_EQ(copy->transform().parent(), underChild ? &kid->transform() : &root->transform());
  }
}

}  // namespace
}  // namespace sky
