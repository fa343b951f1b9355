#include "game/presentation/HandLayout.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(HandLayout, MirrorsAnyAnchoringAndMirroringTwiceGivesItBack) {
  using P = HandLayout::Place;
  const struct {
    const char* what;
    P in, out;
  } cases[] = {
      {"bottom left corner", P{{0, 0}, {0, 0}, {0.5f, 0.5f}, {122, 122}}, P{{1, 0}, {1, 0}, {0.5f, 0.5f}, {-122, 122}}},
      {"middle", P{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}}, P{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}}},
      {"stretched over the left third, pivot on its left", P{{0, 0}, {0.33f, 1}, {0, 0.5f}, {10, 0}},
       P{{0.67f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const P m = HandLayout::Mirrored(c.in);
    EXPECT_NEAR(m.anchorMin.x, c.out.anchorMin.x, 1e-6f);
    EXPECT_NEAR(m.anchorMax.x, c.out.anchorMax.x, 1e-6f);
    EXPECT_EQ(m.anchorMin.y, c.out.anchorMin.y);
    EXPECT_EQ(m.pivot, c.out.pivot);
    EXPECT_EQ(m.pos, c.out.pos);
    const P back = HandLayout::Mirrored(m);
    EXPECT_NEAR(back.anchorMin.x, c.in.anchorMin.x, 1e-6f);
    EXPECT_EQ(back.pos, c.in.pos);
  }
}

TEST(HandLayout, AnElementPlacedAnewWhileLeftHandedIsMirroredAgainAndTheRightHandPutsItBack) {
  Scene scene{1};
  GameObject* go = scene.CreateGameObject("Stick");
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {122, 122};
  auto* hand = scene.CreateGameObject("Hand")->AddComponent<HandLayout>();
  hand->Add(*rt);
  EXPECT_EQ(rt->anchoredPosition, Vec2(122, 122)) << "a right hand leaves it where it was built";

  hand->SetLeftHanded(true);
  EXPECT_EQ(rt->anchorMin, Vec2(1, 0));
  EXPECT_EQ(rt->anchoredPosition, Vec2(-122, 122));
  hand->Sync();
  EXPECT_EQ(rt->anchoredPosition, Vec2(-122, 122)) << "mirrored once, not back and forth";

  // The screen turns: another layout places it for a right hand again; it is mirrored anew.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {80, 300};
  hand->Sync();
  EXPECT_EQ(rt->anchorMin, Vec2(1, 0));
  EXPECT_EQ(rt->anchoredPosition, Vec2(-80, 300));

  hand->SetLeftHanded(false);
  EXPECT_EQ(rt->anchorMin, Vec2(0, 0));
  EXPECT_EQ(rt->anchoredPosition, Vec2(80, 300));
}

}  // namespace
}  // namespace sky
