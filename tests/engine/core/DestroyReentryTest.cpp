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
