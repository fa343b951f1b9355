// Materials are shared assets: the glow pulse and the part mounting rely on shared-list
// identity, own-copy isolation and exact property round trips.
#include "engine/Scene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// These tests pin how a Material stores named properties, when it counts as transparent, and how
// renderers share or copy the materials in their lists. The first two work on bare Material
// objects; the others put renderers into a Scene, write through one renderer and read the result
// through another, or through the type registry. The order of steps matters there: sharing is
// checked before material() is asked for, because that call is what gives a renderer its own copy.
TEST(Material, PropertiesRoundTripAndUnsetOnesReadAsDefaults) {
  Material m("DecayMaterial", "Glow");
  EXPECT_EQ(m.GetColor("_Color"), Color{});  // white
  EXPECT_EQ(m.GetFloat("_StencilComp"), 0.0f);
  EXPECT_FALSE(m.HasProperty("_Color"));
  // Taken after the reads and before the first setter, so the later comparison measures the writes
  // alone.
  const uint64_t v0 = m.version();
  m.SetColor("_Color", {1, 0.5f, 0.25f, 0.75f});
  m.SetInt("_StencilComp", 6);
  m.SetVector("_ShineDir", {1, 0, 0, 0});
  m.SetTexture("_MaskTex", std::make_shared<RenderTexture>(64, 32));
  // Written by name, read through the shorthand. The extra parentheses keep the preprocessor from
  // splitting the braced commas into separate macro arguments.
  EXPECT_EQ(m.color(), (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(m.GetInt("_StencilComp"), 6);
  EXPECT_EQ(m.GetVector("_ShineDir"), Vec4(1, 0, 0, 0));
  ASSERT_NE(m.GetTexture("_MaskTex"), nullptr);
  EXPECT_EQ(m.GetTexture("_MaskTex")->renderTexture->width, 64);
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_GT(m.version(), v0);
  EXPECT_TRUE(m.isTransparent());
}

TEST(Material, TransparencyFollowsShaderQueueAndAlpha) {
  // Each of the next three rows changes one thing from the opaque first row: alpha, queue or
  // shader. Any one of them is enough to make the material transparent, while the last row shows
  // that a different shader name alone is not.
  struct Case {
    std::string shader;
    int queue;
    float alpha;
    bool transparent;
  } cases[] = {{"Standard", 2000, 1.0f, false},
               {"Standard", 2000, 0.5f, true},
               {"Standard", 3000, 1.0f, true},
               {"Transparent", 2000, 1.0f, true},
               {"Unlit", 2000, 1.0f, false}};
  for (const Case& c : cases) {
    Material m("m", c.shader);
    m.renderQueue = c.queue;
    m.SetColor({1, 1, 1, c.alpha});
    EXPECT_EQ(m.isTransparent(), c.transparent) << c.shader << " " << c.queue << " " << c.alpha;
  }
}

TEST(Renderer, SharedMaterialsAreSharedAndOwnMaterialsAreCopies) {
  Scene scene;
  MaterialPtr shared = MakeMaterial("Body", Color::Hex(0xFF0000));
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->sharedMaterials = {shared};
  rb->sharedMaterials = {shared};

  // Through the shared list a change reaches both renderers.
  ra->sharedMaterial()->SetColor(Color::Hex(0x00FF00));
  // The list of rb was not edited, so green can only arrive through the one Material both lists
  // point at.
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::Hex(0x00FF00));

  // An own copy leaves the other renderer alone and is named for what it is.
  MaterialPtr own = ra->material();
  own->SetColor(Color::Hex(0x0000FF));
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Body (Instance)");
  // Green, not the original red, since the shared edit came before the copy; blue here would mean
  // material() had handed out the shared object.
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::Hex(0x00FF00));
  EXPECT_EQ(ra->material(), own) << "the copy is made once";

  // An empty list hides the renderer (how unmounted catalogue parts disappear).
  EXPECT_TRUE(rb->isVisible());
  // No mesh was given to b, yet it counted as visible, so emptying the list is what flips the
  // answer.
  rb->sharedMaterials.clear();
  EXPECT_FALSE(rb->isVisible());
}

TEST(Renderer, CopiesOfATreeShareMeshesAndMaterials) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("part");
  go->AddComponent<MeshFilter>()->mesh = MeshLibrary::Box({1, 1, 1});
  auto* r = go->AddComponent<MeshRenderer>();
  r->sharedMaterials = {MakeMaterial("Wing", Color{})};
  GameObject* copy = scene.Instantiate(*go);
  auto* rc = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(rc, nullptr);
  // Pointer equality: Instantiate duplicates the components but not the assets they refer to.
  EXPECT_EQ(rc->mesh(), r->mesh());
  EXPECT_EQ(rc->sharedMaterial(), r->sharedMaterial());
  // Asking the copy for its own material does not touch the original's list.
  rc->material()->SetColor(Color::Hex(0x123456));
  EXPECT_EQ(r->sharedMaterial()->color(), Color{});
}

TEST(Renderer, MaterialListsReadThroughTheRegistry) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("skin");
  auto* s = go->AddComponent<SkinnedMeshRenderer>();
  s->sharedMaterials = {MakeMaterial("Skin", Color{1, 0, 0, 1}), nullptr};
  const FieldInfo* f = TypeOf<SkinnedMeshRenderer>().FindField("sharedMaterials");
  ASSERT_NE(f, nullptr);
  const Json j = f->cursor(s)->Get();
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["name"], "Skin");
  EXPECT_EQ(j[0]["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
  // An empty slot is kept as a JSON null, not dropped, so positions in the array still match those
  // in the list.
  EXPECT_TRUE(j[1].is_null());
}

}  // namespace
}  // namespace sky
