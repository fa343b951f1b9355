// References that empty themselves, and copies of object trees.
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class Holder : public Component {
  SKY_COMPONENT(Holder)
  int count = 3;
  // One reference to an object, one to a component and a list, so that redirection is tested for
  // each form.
  Ref<GameObject> target;
  Ref<Holder> peer;
  std::vector<Ref<GameObject>> list;
  int awakes = 0;
  void Awake() override { ++awakes; }

  // Names the fields whose values the copy test expects to find in the copy. The awakes counter is
  // left out, as it belongs to each instance.
  static void Reflect(Reflector<Holder>& r) {
    r.Field("count", &Holder::count);
    r.Field("target", &Holder::target);
    r.Field("peer", &Holder::peer);
    r.Field("list", &Holder::list);
  }
};

TEST(Refs, ReadEmptyOnceTheTargetIsRemoved) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("x");
  Holder* h = go->AddComponent<Holder>();
  Ref<GameObject> r(go);
  Ref<Holder> rh(h);
  // A reference to a derived component converts to one of its base, and must empty together with
  // it.
  Ref<Component> base(rh);
  EXPECT_EQ(r.Get(), go);
  EXPECT_EQ(base.Get(), h);
  // No frame is running, so the removal happens at once and the references can be checked without
  // a Tick.
  scene.Destroy(go);
  EXPECT_FALSE(r);
  EXPECT_FALSE(rh);
  EXPECT_FALSE(base);
  EXPECT_EQ(rh.Get(), nullptr);
}

TEST(Refs, ExpireWithTheScene) {
  // Declared outside the block so that it outlives the scene; reading it afterwards must give
  // empty and not reach into the freed scene.
  Ref<GameObject> r;
  {
    Scene scene;
    r = Ref<GameObject>(scene.CreateGameObject("x"));
    EXPECT_TRUE(r);
  }
  EXPECT_FALSE(r);
}

TEST(Instantiate, CopiesTheTreeAndRedirectsInnerReferences) {
  Scene scene;
  GameObject* outside = scene.CreateGameObject("outside");
  GameObject* tpl = scene.CreateGameObject("tpl");
  GameObject* child = scene.CreateGameObject("child", &tpl->transform());
  child->tag = "Cargo";
  child->SetLayer(7);
  child->transform().localPosition = {1, 2, 3};
  Holder* rootHolder = tpl->AddComponent<Holder>();
  Holder* childHolder = child->AddComponent<Holder>();
  rootHolder->count = 9;
  rootHolder->target = Ref<GameObject>(child);  // inside the tree
  rootHolder->peer = Ref<Holder>(childHolder);  // inside the tree
  // One target inside the tree and one outside, so each element has to be judged on its own.
  rootHolder->list = {Ref<GameObject>(child), Ref<GameObject>(outside)};
  childHolder->target = Ref<GameObject>(outside);  // outside: stays

  GameObject* parent = scene.CreateGameObject("parent");
  // Awake already ran when the holder was added. From 0, the copy's later count of 1 shows exactly
  // one waking, whatever the original had counted.
  rootHolder->awakes = 0;
  GameObject* copy = scene.Instantiate(*tpl, &parent->transform());
  ASSERT_NE(copy, tpl);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // Stops the test here if the child is missing, since the next line dereferences it.
  ASSERT_EQ(copy->transform().childCount(), 1u);
  GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyChild->name, "child");
  EXPECT_EQ(copyChild->tag, "Cargo");
  EXPECT_EQ(copyChild->layer(), 7);
  EXPECT_EQ(copyChild->transform().localPosition, Vec3(1, 2, 3));

  Holder* copyHolder = copy->GetComponent<Holder>();
  ASSERT_NE(copyHolder, nullptr);
  EXPECT_NE(copyHolder, rootHolder);
  EXPECT_EQ(copyHolder->count, 9);
  // References that pointed into the template now point to the matching parts of the copy, while
  // those to the outside object keep their target.
  EXPECT_EQ(copyHolder->target.Get(), copyChild);
  EXPECT_EQ(copyHolder->peer.Get(), copyChild->GetComponent<Holder>());
  EXPECT_EQ(copyHolder->list[0].Get(), copyChild);
  EXPECT_EQ(copyHolder->list[1].Get(), outside);
  EXPECT_EQ(copyChild->GetComponent<Holder>()->target.Get(), outside);
  EXPECT_EQ(copyHolder->awakes, 1);  // the copy wakes up on its own

  // The original is untouched.
  EXPECT_EQ(rootHolder->target.Get(), child);
}

TEST(Instantiate, AnInactiveTemplateGivesASleepingCopy) {
  Scene scene;
  GameObject* tpl = scene.CreateGameObject("tpl");
  // Added while the template is active, so Awake has run; the counter is reset so that a copy
  // showing 0 has plainly not been woken.
  tpl->AddComponent<Holder>()->awakes = 0;
  tpl->SetActive(false);
  GameObject* copy = scene.Instantiate(*tpl);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 0);
  // The copy is woken by its first activation, not by being created.
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 1);
}

TEST(ComponentQueries, InChildrenInParentAndSceneWide) {
  Scene scene;
  GameObject* root = scene.CreateGameObject("root");
  GameObject* mid = scene.CreateGameObject("mid", &root->transform());
  GameObject* leaf = scene.CreateGameObject("leaf", &mid->transform());
  Holder* hMid = mid->AddComponent<Holder>();
  Holder* hLeaf = leaf->AddComponent<Holder>();
  // The root has no Holder itself, so the search goes down and meets mid before leaf.
  EXPECT_EQ(root->GetComponentInChildren<Holder>(), hMid);
  // The upward search begins at the object itself, so leaf finds its own component before mid's.
  EXPECT_EQ(leaf->GetComponentInParent<Holder>(), hLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 2u);
  mid->SetActive(false);
  // Switching off mid hides leaf as well, so the default search finds nothing; passing true
  // includes inactive objects.
  EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Holder>(true), hMid);
  EXPECT_EQ(scene.FindObjectOfType<Holder>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Holder>(true), hMid);
  mid->SetActive(true);
  EXPECT_EQ(scene.FindObjectOfType<Holder>(), hMid);
  // Removes only the component. The object mid stays, and with it leaf, whose Holder becomes the
  // first match.
  scene.Destroy(hMid);
  EXPECT_EQ(scene.FindObjectOfType<Holder>(), hLeaf);
  EXPECT_EQ(scene.FindObjectsOfType<Holder>().size(), 1u);
}

}  // namespace
}  // namespace sky
