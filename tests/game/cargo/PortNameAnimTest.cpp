// The airport-name banner on real time, and the airport name written when a text is enabled.
#include "game/cargo/PortNameAnim.h"
#include "game/cargo/ShowAirportName.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flight/Runway.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Wires one banner with its canvas, label and three waypoints, at x = -900, 0 and 900, so the
// horizontal position alone tells which stage the animation has reached.
struct BannerScene {
  Scene scene;
  PortNameAnim* banner = nullptr;
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  Canvas* canvas = nullptr;

  RectTransform* Place(const char* name, Vec2 at) {
    RectTransform* r = scene.CreateGameObject(name)->AddComponent<RectTransform>();
    r->anchoredPosition = at;
    return r;
  }

  BannerScene() {
    GameObject* go = scene.CreateGameObject("Banner");
    // The object stays inactive until every reference is assigned, so nothing that runs when the
    // banner is enabled can meet an empty one.
    go->SetActive(false);
    canvas = go->AddComponent<Canvas>();
    rt = go->AddComponent<RectTransform>();
    group = go->AddComponent<CanvasGroup>();
    banner = go->AddComponent<PortNameAnim>();
    banner->can = Ref<Canvas>(canvas);
    banner->text = Ref<Text>(scene.CreateGameObject("Name", &go->transform())->AddComponent<Text>());
    banner->startPos = Ref<RectTransform>(Place("Start", Vec2(-900.0f, 0.0f)));
    banner->midPos = Ref<RectTransform>(Place("Mid", Vec2(0.0f, 0.0f)));
    banner->endPos = Ref<RectTransform>(Place("End", Vec2(900.0f, 0.0f)));
    go->SetActive(true);            // the group and rectangle are taken from the banner itself
    scene.time().timeScale = 0.0f;  // real time: a paused game still shows it
  }
  // Only x is read; the tests take it as the size of the whole banner.
  float Scale() const { return rt->transform().localScale.x; }
};

TEST(PortNameAnim, WaitsThenPopsInToTheMiddleHoldsAndLeaves) {
  BannerScene b;
  b.banner->PlayAnimation("Hospital");
  EXPECT_EQ(b.banner->text->text, "Hospital");
  EXPECT_TRUE(b.canvas->overrideSorting);
  test::RunFor(b.scene, 2.4);
  EXPECT_FLOAT_EQ(b.Scale(), 0.0f);
  EXPECT_FLOAT_EQ(b.group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(b.rt->anchoredPosition.x, -900.0f);
  test::RunFor(b.scene, 1.2);  // 3.6 s: arrived, grown past full size, opaque
  EXPECT_NEAR(b.Scale(), 1.5f, 1e-3f);
  EXPECT_NEAR(b.group->alpha, 1.0f, 1e-3f);
  EXPECT_NEAR(b.rt->anchoredPosition.x, 0.0f, 1e-3f);
  test::RunFor(b.scene, 0.8);  // 4.4 s: holding
  EXPECT_NEAR(b.rt->anchoredPosition.x, 0.0f, 1e-3f);
  test::RunFor(b.scene, 0.8);  // 5.2 s: leaving, settled back to full size
  EXPECT_GT(b.rt->anchoredPosition.x, 0.0f);
  EXPECT_NEAR(b.Scale(), 1.0f, 1e-3f);
  EXPECT_TRUE(b.canvas->overrideSorting);
  test::RunFor(b.scene, 0.4);  // 5.6 s: gone
  EXPECT_NEAR(b.rt->anchoredPosition.x, 900.0f, 1e-3f);
  EXPECT_NEAR(b.group->alpha, 0.0f, 1e-3f);  // faded out where it ends, which may be on the screen
  EXPECT_FALSE(b.canvas->overrideSorting);
}

// The second call comes at 1.0 s, while the first banner is still in its start delay, so the text,
// position and scale must all be back at their starting values at once.
TEST(PortNameAnim, ASecondBannerCompletesTheFirstAndStartsOverWithItsOwnDelay) {
  BannerScene b;
  b.banner->PlayAnimation("Hospital");
  test::RunFor(b.scene, 1.0);
  b.banner->PlayAnimation("Wind Turbine");
  EXPECT_EQ(b.banner->text->text, "Wind Turbine");
  EXPECT_TRUE(b.canvas->overrideSorting);  // still on: switched on after the first one ended
  EXPECT_FLOAT_EQ(b.rt->anchoredPosition.x, -900.0f);
  EXPECT_FLOAT_EQ(b.Scale(), 0.0f);
  // Counted from the second call. By now 3.4 s have passed since the first one, and the banner
  // must still be waiting at the start.
  test::RunFor(b.scene, 2.4);
  EXPECT_FLOAT_EQ(b.rt->anchoredPosition.x, -900.0f);
  test::RunFor(b.scene, 1.2);
  EXPECT_NEAR(b.rt->anchoredPosition.x, 0.0f, 1e-3f);

  // With no wait in front, 1.1 s is enough for this variant to stand in the middle at 1.5 times
  // its size, a stage the delayed variant is checked for at 3.6 s.
  b.banner->PlayAnimation1("Foggy Island");  // no start delay
  test::RunFor(b.scene, 1.1);
  EXPECT_NEAR(b.rt->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(b.Scale(), 1.5f, 1e-3f);
}

// The name is written when the label is enabled, so each half sets up its markers first and
// switches the label on last.
TEST(ShowAirportName, WritesTheNameOfTheRunwayAboveTheActiveMarkerAndOtherwiseLeavesTheText) {
  Scene scene;
  GameObject* runwayGo = scene.CreateGameObject("Runway");
  runwayGo->SetActive(false);
  Runway* runway = runwayGo->AddComponent<Runway>();
  runway->nameOfAirport = "Hospital";
  GameObject* label = scene.CreateGameObject("Label");
  label->SetActive(false);
  Text* text = label->AddComponent<Text>();
  text->text = "unchanged";
  label->AddComponent<ShowAirportName>()->_SampleText = Ref<Text>(text);

  GameObject* loose = scene.CreateGameObject("Loose");
  loose->AddComponent<OffScreenIndicatorTarget>();
  label->SetActive(true);
  EXPECT_EQ(text->text, "unchanged");  // the marked object is under no runway

  label->SetActive(false);
  // With the loose marker off, the one under the runway is the only active marker left to be
  // found.
  loose->SetActive(false);
  GameObject* scenery = scene.CreateGameObject("Beacon", &runwayGo->transform());
  // The marker sits two levels below the runway (Runway, Beacon, Marker), so looking at its direct
  // parent alone would not find the name.
  GameObject* marker = scene.CreateGameObject("Marker", &scenery->transform());
  runwayGo->SetActive(true);
  marker->AddComponent<OffScreenIndicatorTarget>();
  label->SetActive(true);
  EXPECT_EQ(text->text, "Hospital");
}

}  // namespace
}  // namespace sky
