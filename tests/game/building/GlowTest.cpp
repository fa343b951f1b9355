/*
 * Checks how the highlight material is put on and taken off a part's renderers, how its alpha
 * pulses, and how the drag camera stays within its pitch limits. The highlight tests compare the
 * component's own isGlowing flag with the renderer's real material list, since one could be right
 * while the other is wrong. The pulse test reads the single glow material that the outline object
 * changes on every tick. The rotator tests feed Input by hand, one change per tick.
 */
#include "game/building/GlowingMaterial_Setting.h"
#include "game/building/MouseDragRotator.h"
#include "game/building/OutlineAnimation.h"

#include "BuildingFixture.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::BuildingScene;

// Matches by name and not by object, so a second material with the same name is counted too. Null
// entries are passed over.
int GlowCount(const MeshRenderer& r) {
  int n = 0;
  for (auto& m : r.sharedMaterials) n += (m && m->name == OutlineAnimation::kGlowName) ? 1 : 0;
  return n;
}

// The base constructor has already run its frames when the component is added here, so the outline
// exists before the component starts. The wing's entry 0 is unlocked and therefore has a model.
struct GlowScene : BuildingScene {
  GlowingMaterial_Setting* glowOn = nullptr;
  MeshRenderer* renderer = nullptr;
  GlowScene() {
    GameObject* part = Slot(PartName::Wing).item[0]._partModle.Get();
    renderer = part->GetComponent<MeshRenderer>();
    glowOn = part->AddComponent<GlowingMaterial_Setting>();
    glowOn->all_Renders = {renderer};
    Run(0.05);  // Start: not GlowAtStart, so the glow is removed
  }
};

TEST(Glow, AddIsRefusedTwiceAndRemoveAlwaysWorks) {
  GlowScene h;
  EXPECT_FALSE(h.glowOn->isGlowing());
  h.glowOn->Add_Glowing();
  h.glowOn->Add_Glowing();
  EXPECT_TRUE(h.glowOn->isGlowing());
  EXPECT_EQ(GlowCount(*h.renderer), 1);
  // The glow goes in behind the paint, so the part keeps its own material in front.
  EXPECT_EQ(h.renderer->sharedMaterials.front()->name, "Paint");
  h.glowOn->Remove_Glowing();
  h.glowOn->Remove_Glowing();
  EXPECT_FALSE(h.glowOn->isGlowing());
  EXPECT_EQ(GlowCount(*h.renderer), 0);
  EXPECT_EQ(h.renderer->sharedMaterials.size(), 1u);
}

TEST(Glow, ARendererAlreadyCarryingTheGlowIsOnlyMarked) {
  GlowScene h;
  // A different material object that bears the glow's name counts as the glow.
  h.renderer->sharedMaterials.push_back(MakeMaterial(OutlineAnimation::kGlowName, Color{1, 1, 1, 1}, "Glow"));
  h.glowOn->Add_Glowing();
  EXPECT_TRUE(h.glowOn->isGlowing());
  EXPECT_EQ(h.renderer->sharedMaterials.size(), 2u);
}

TEST(Glow, AnyStoredGuideLevelButZeroSuppressesIt) {
  // Each level gets a fresh scene, so a glow or a stored level from one round cannot affect the
  // next.
  for (int level : {1, -3, 99999}) {
    GlowScene h;
    h.store->SetInt("GuideLevel", level);
    h.glowOn->Add_Glowing();
    EXPECT_FALSE(h.glowOn->isGlowing()) << level;
    EXPECT_EQ(GlowCount(*h.renderer), 0) << level;
  }
  // A stored zero lets the glow through, just as in the tests above that store no level.
  GlowScene zero;
  zero.store->SetInt("GuideLevel", 0);
  zero.glowOn->Add_Glowing();
  EXPECT_TRUE(zero.glowOn->isGlowing());
}

TEST(Glow, GlowAtStartAndFirstEnableAfterTheOutlineIsFound) {
  BuildingScene h;
  GameObject* part = h.Slot(PartName::body).item[0]._partModle.Get();
  // Switched off first so that the flag and the renderer list are in place before the component
  // comes alive.
  part->SetActive(false);
  auto* g = part->AddComponent<GlowingMaterial_Setting>();
  g->GlowAtStart = true;
  g->all_Renders = {part->GetComponent<MeshRenderer>()};
  part->SetActive(true);
  h.Run(0.05);
  EXPECT_TRUE(g->isGlowing());
  g->Remove_Glowing();
  g->GlowInStartNotInTut = true;
  part->SetActive(false);
  part->SetActive(true);  // the outline is known now: the glow comes on once
  EXPECT_TRUE(g->isGlowing());
  EXPECT_FALSE(g->GlowInStartNotInTut);
}

// The test never fills all_skin_Renders, so the component has to find the skinned renderer itself
// during the run. The name is searched for "Paint" instead of compared, which leaves room for a
// copy with a longer name.
TEST(Glow, SkinnedRenderersGetTheirOwnListsBack) {
  BuildingScene h;
  GameObject* go = h.scene->CreateGameObject("Skinned");
  auto* skin = go->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMaterial(h.paint);
  auto* g = go->AddComponent<GlowingMaterial_Setting>();
  h.Run(0.05);
  ASSERT_EQ(g->all_skin_Renders.size(), 1u);
  g->Add_Glowing();
  EXPECT_EQ(skin->materials().size(), 2u);
  g->Remove_Glowing();
  ASSERT_EQ(skin->materials().size(), 1u);
  EXPECT_NE(skin->materials().front()->name.find("Paint"), std::string::npos);
}

TEST(OutlineAnimation, PulsesBetweenClearAndThreeQuartersTurningOneStepLate) {
  BuildingScene h;
  // Alpha moves by one per second. A step of 0.1 takes 0.7 to 0.8, past the 0.75 limit, and only
  // then does the direction flip, so the overshoot stays visible for one tick before the next step
  // brings it back to 0.7.
  h.glow->SetColor("_Color", Color{1, 1, 0, 0.7f});
  h.outline->IsInvert = 1;
  h.scene->Tick(0.1f);
  EXPECT_NEAR(h.glow->GetColor("_Color").a, 0.8f, 1e-5f);
  EXPECT_EQ(h.outline->IsInvert, -1);
  h.scene->Tick(0.1f);
  EXPECT_NEAR(h.glow->GetColor("_Color").a, 0.7f, 1e-5f);
  // Over two seconds it passes both turning points and never strays beyond one step.
  float lo = 1, hi = 0;
  // The 200 ticks cover 2.0 of alpha. Going from 0.7 down to 0 and up to 0.75 needs about 1.45, so
  // both ends are reached. The bounds allow one step of 0.01 past each end plus 0.001 for
  // rounding.
  for (int i = 0; i < 200; ++i) {
    h.scene->Tick(0.01f);
    const float a = h.glow->GetColor("_Color").a;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_LT(lo, 0.011f);
  EXPECT_GT(lo, -0.011f);
  EXPECT_GT(hi, 0.749f);
  EXPECT_LT(hi, 0.761f);
}

TEST(MouseDragRotator, NeverPitchesOutsideItsLimits) {
  BuildingScene h;
  GameObject* target = h.scene->CreateGameObject("Turntable");
  target->transform().SetPosition({0, -65, 0});
  GameObject* camGo = h.scene->CreateGameObject("Orbit");
  auto* rot = camGo->AddComponent<MouseDragRotator>();
  rot->target = &target->transform();
  Input& in = h.scene->System<Input>();
  h.Run(0.05);
  Vec2 p{400, 300};
  in.SetPointerPosition(p);
  in.SetMouseButton(0, true);
  // Each direction gets 30 moves of 40 pixels, and the limits are checked after every tick, not
  // just at the end. The distance check shows that the camera circles the target without drifting
  // in or out.
  for (int i = 0; i < 60; ++i) {  // drag far down, then far up
    p.y += (i < 30 ? -40.0f : 40.0f);
    in.SetPointerPosition(p);
    h.scene->Tick(1.0f / 60.0f);
    // Must follow the tick, which still needs this frame's input.
    in.EndFrame();
    EXPECT_GE(rot->y(), rot->yMinLimit - 1e-4f);
    EXPECT_LE(rot->y(), rot->yMaxLimit + 1e-4f);
    EXPECT_NEAR(glm::length(camGo->transform().position() - target->transform().position()), rot->distance, 1e-3f);
  }
  EXPECT_NEAR(rot->y(), rot->yMinLimit, 1e-3f);  // ended pushed against the lower limit
  // One finger turns it as well; the mouse button is not needed.
  in.SetMouseButton(0, false);
  const float x = rot->x();
  in.BeginTouch(0, {100, 100});
  h.scene->Tick(1.0f / 60.0f);
  in.EndFrame();
  in.MoveTouch(0, {160, 100});
  h.scene->Tick(1.0f / 60.0f);
  in.EndFrame();
  EXPECT_GT(rot->x(), x);
}

// Whole turns come off before the limits apply. 370 becomes 10, and 725 loses two turns to become
// 5 even though the limit of 720 would have allowed 365. 100 has no full turn to lose and is cut
// to 80.
TEST(MouseDragRotator, ClampAngleWrapsThenClamps) {
  struct Case {
    float a, min, max, want;
  } cases[] = {{30, -20, 80, 30},    {100, -20, 80, 80},  {-30, -20, 80, -20},  {370, -20, 80, 10},
               {-370, -20, 80, -10}, {725, -720, 720, 5}, {-725, -720, 720, -5}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MouseDragRotator::ClampAngle(c.a, c.min, c.max), c.want) << c.a;
}

}  // namespace
}  // namespace sky
