// Screen rectangles from anchors, pivots, sizes, scales and the canvas scaler; draw order;
// row and column layouts; scroll positions.
#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

// Compares within a thousandth of a pixel, since scales such as 2/3 have no exact float. The
// checks do not stop the test, so a wrong rectangle reports all its wrong sides at once.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// The cases fill these fields by position, so their order here must match the tables. Rectangles
// are given by their lower left corner, with y going up the screen.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // on a 1280 x 720 screen, reference 1920 x 1080 (2/3 pixel per unit)
};

// Where the anchors are apart, sizeDelta is added to the span between them. For the stretched case
// that is 1920 - 120 = 1800 by 1080 - 60 = 1020 units, or 1200 x 680 pixels, centred at (40, 20).
// For the top-right case the pivot lands at (1890, 1050) units, so the lower left corner is (1590,
// 900) units, or (1060, 600) pixels.
TEST(UiRect, ScreenRectFromAnchorsPivotAndScaler) {
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}, {540, 310, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}, {20, 40, 200, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-120, -60}, {40, 20, 1200, 680}},
      {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {300, 150}, {1060, 600, 200, 100}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 15}, {0, 90}, {0, 10, 1280, 60}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so that one case's canvas and element cannot affect the next.
    Scene scene;
    GameObject* cv = scene.CreateGameObject("Canvas");
    cv->AddComponent<Canvas>();
    cv->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
    GameObject* go = scene.CreateGameObject("E", &cv->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // The free function and the method must agree exactly, not just within a tolerance.
    EXPECT_EQ(ScreenRectOf(*rt), rt->ScreenRect());
  }
}

TEST(UiRect, ParentScaleAndNesting) {
  Scene scene;
  GameObject* cv = scene.CreateGameObject("Canvas");
  cv->AddComponent<Canvas>();
  cv->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  GameObject* panel = scene.CreateGameObject("Panel", &cv->transform());
  auto* prt = panel->AddComponent<RectTransform>();
  prt->sizeDelta = {300, 150};
  panel->transform().localScale = Vec3(2.0f);
  GameObject* child = scene.CreateGameObject("Child", &panel->transform());
  auto* crt = child->AddComponent<RectTransform>();
  // With both anchors and the pivot at the parent's lower left corner, anchoredPosition is simply
  // the offset from that corner in the panel's own units.
  crt->anchorMin = crt->anchorMax = crt->pivot = Vec2(0.0f);
  crt->sizeDelta = {30, 30};
  crt->anchoredPosition = {15, 0};
  // The panel is 600 x 300 units after scaling = 400 x 200 pixels around the centre.
  ExpectRect(prt->ScreenRect(), 440, 260, 400, 200);
  // The child sits 15 units (x2 scale, x2/3 canvas = 20 px) right of the panel's corner.
  ExpectRect(crt->ScreenRect(), 460, 260, 40, 40);
  // The panel's scale and the canvas's multiply: 2 x 2/3 = 4/3 pixels per unit, which makes the
  // child's 30 units 40 pixels.
  EXPECT_NEAR(crt->ScreenScale().x, 4.0f / 3.0f, 1e-5f);
  // Goes the other way, from screen pixels to the child's units measured from its pivot: (480,
  // 280) is 20 pixels right of and above the corner at (460, 260), and 20 / (4/3) = 15.
  const Vec2 local = crt->ScreenToLocal({480, 280});
  EXPECT_NEAR(local.x, 15.0f, 1e-4f);
  EXPECT_NEAR(local.y, 15.0f, 1e-4f);
}

TEST(UiRect, ScreenSizeChangeMovesTheLayout) {
  Scene scene;
  GameObject* cv = scene.CreateGameObject("Canvas");
  cv->AddComponent<Canvas>();
  auto* scaler = cv->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 1.0f;
  GameObject* go = scene.CreateGameObject("Bar", &cv->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 200};
  // Default headless screen: 1280 x 720, height-matched: 720 / 1920 pixels per unit.
  ExpectRect(rt->ScreenRect(), 0, 720 - 75, 1280, 75);
  // No tick or rebuild follows the resize: the rectangle asked for next must already use the new
  // screen size.
  scene.System<Screen>().SetSize(1080, 1920);
  ExpectRect(rt->ScreenRect(), 0, 1720, 1080, 200);
  EXPECT_NEAR(rt->rect().width, 1080.0f, 1e-3f);
}

// Halfway between the two ratios means their geometric mean: 1.185 and 0.375 give sqrt(0.444) =
// 0.667, where a plain average would give 0.78. Constant pixel size returns scaleFactor as it
// stands, and the screen-size cases leave that factor out, though it is set for all of them.
TEST(UiRect, ScalerMatchesWidthHeightOrBetweenInLogSpace) {
  struct Case {
    ScaleMode mode;
    float match;
    float expected;
  } cases[] = {
      {ScaleMode::ScaleWithScreenSize, 0.0f, 1280.0f / 1080.0f},
      {ScaleMode::ScaleWithScreenSize, 1.0f, 720.0f / 1920.0f},
      {ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt((1280.0f / 1080.0f) * (720.0f / 1920.0f))},
      {ScaleMode::ScaleWithScreenSize, 7.0f, 720.0f / 1920.0f},  // clamped to 1
      {ScaleMode::ConstantPixelSize, 0.0f, 1.5f},
  };
  for (const Case& c : cases) {
    CanvasScaler s;
    s.uiScaleMode = c.mode;
    s.referenceResolution = {1080, 1920};
    s.matchWidthOrHeight = c.match;
    s.scaleFactor = 1.5f;
    EXPECT_NEAR(s.ScaleFor({1280, 720}), c.expected, 1e-5f) << c.match;
  }
}

// The bounds are in dp per unit, so the scale from the mode is divided by the pixels per dp before
// it is compared. Upright, 720 / 1280 = 0.5625 pixels a unit is 0.31 dp at 1.8 pixels per dp,
// below 0.6, so it is raised to 0.6 x 1.8 = 1.08. The tablet's 2560 / 1280 = 2 dp is over 0.7 and
// is lowered to it.
TEST(UiRect, ScalerHoldsATouchScreensDensityBetweenItsBounds) {
  CanvasScaler s;
  s.referenceResolution = {1280, 720};
  s.matchWidthOrHeight = 0.0f;
  s.minDpPerUnit = 0.6f;
  s.maxDpPerUnit = 0.7f;
  struct Case {
    Vec2 screen;
    float pixelsPerDp;
    bool touch;
    float expected;
  } cases[] = {
      {{720, 1280}, 1.8f, true, 0.6f * 1.8f},      // upright: width match alone is far too small
      {{1080, 2340}, 2.7f, true, 0.6f * 2.7f},     // a tall phone, the same
      {{2340, 1080}, 2.7f, true, 2340.0f / 1280},  // sideways: 0.68 dp a unit, inside the bounds
      {{2560, 1440}, 1.0f, true, 0.7f},            // a big tablet: held down
      {{720, 1280}, 1.8f, false, 720.0f / 1280},   // not touch: as the mode says
  };
  for (const Case& c : cases)
    EXPECT_NEAR(s.ScaleFor(c.screen, c.pixelsPerDp, c.touch), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

class UiOrder : public UiScene {};

// Canvases are sorted first, by their order, and the hierarchy decides within a canvas, a parent
// coming before its children. Later items are painted over earlier ones, so a change in this order
// changes what covers what.
TEST_F(UiOrder, CanvasOrderThenHierarchyOrder) {
  Image* a = Picture("A", nullptr, {100, 100}, {10, 10});
  Image* b = Picture("B", &a->transform(), {0, 0}, {10, 10});  // child of A: after A
  Image* c = Picture("C", nullptr, {100, 100}, {10, 10});
  // A second root canvas sorted below the first.
  GameObject* low = scene.CreateGameObject("Low");
  low->AddComponent<Canvas>()->sortingOrder = -1;
  Image* d = Picture("D", &low->transform(), {0, 0}, {10, 10});
  // A nested canvas that sorts itself above everything.
  GameObject* pop = scene.CreateGameObject("Popup", &canvasGo->transform());
  pop->AddComponent<RectTransform>();
  auto* popCanvas = pop->AddComponent<Canvas>();
  // A nested canvas's sortingOrder counts only with this flag on. With it, E goes last even though
  // F comes later in the hierarchy.
  popCanvas->overrideSorting = true;
  popCanvas->sortingOrder = 5;
  Image* e = Picture("E", &pop->transform(), {0, 0}, {10, 10});
  Image* f = Picture("F", nullptr, {100, 100}, {10, 10});  // after the popup in the hierarchy, still below it

  // Builds the list afresh at each call, so every expectation below sees the scene as just
  // changed.
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& item : UiDrawList(scene)) out.push_back(item.graphic->gameObject().name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"D", "A", "B", "C", "F", "E"}));
  // Moves C ahead of A among the main canvas's children only. D stays first because its canvas has
  // the lower order.
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"D", "C", "A", "B", "F", "E"}));
  popCanvas->overrideSorting = false;  // now drawn in its hierarchy place
  EXPECT_EQ(names(), (std::vector<std::string>{"D", "C", "A", "B", "E", "F"}));
  // Hidden: an inactive object, a disabled picture, a disabled canvas.
  b->gameObject().SetActive(false);
  f->SetEnabled(false);
  low->GetComponent<Canvas>()->SetEnabled(false);
  // Hiding B leaves its parent A drawn, while disabling the low canvas takes D away though D
  // itself is still enabled.
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "E"}));
  (void)d, (void)e;
}

// The panel has a group but no picture, so it gives no item and only passes its alpha down: 0.5 x
// 0.5 = 0.25 for Inner. Own ignores the groups above it and starts again from its own alpha of 1.
// The two items come parent first, so index 0 is Inner.
TEST_F(UiOrder, GroupAlphaMultipliesDown) {
  RectTransform* panel = Element("Panel", nullptr, {500, 250}, {400, 400});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = Element("Inner", &panel->transform(), {0, 0}, {10, 10});
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->gameObject().AddComponent<Image>();
  GameObject* own = scene.CreateGameObject("Own", &inner->transform());
  own->AddComponent<RectTransform>();
  own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  own->AddComponent<Image>();
  auto list = UiDrawList(scene);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(list[1].alpha, 1.0f);
}

class UiLayoutGroups : public UiScene {};

// The first child starts at 200 + 20 = 220, and each active one after it 100 + 10 further on, at
// 330 and 440. If the inactive child took room, the third would be at 440 instead. Upright, the
// top padding counts down from the row's top: 300 - 5 - 50 = 245.
TEST_F(UiLayoutGroups, RowPlacesActiveChildrenWithPaddingAndSpacing) {
  RectTransform* row = Element("Row", nullptr, {500, 250}, {600, 100});  // spans x 200..800, y 200..300
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->padding.left = 20;
  group->padding.top = 5;
  group->spacing = 10;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(Element("K" + std::to_string(i), &row->transform(), {0, 0}, {100, 50}));
  kids[1]->gameObject().SetActive(false);  // skipped, takes no room
  group->Rebuild();
  ExpectRect(kids[0]->ScreenRect(), 220, 245, 100, 50);
  ExpectRect(kids[2]->ScreenRect(), 330, 245, 100, 50);
  ExpectRect(kids[3]->ScreenRect(), 440, 245, 100, 50);
  // Spacing set later (as screen adaptation does) shows after the next rebuild, at LateUpdate.
  group->spacing = 115;
  // A negative padding is allowed and starts the children outside the row: 200 - 158 = 42, and the
  // next active one is at 42 + 100 + 115 = 257.
  group->padding.left = -158;
  // Nothing calls Rebuild here; one tick has to be enough for the new spacing and padding to show.
  scene.Tick(1.0f / 60);
  ExpectRect(kids[0]->ScreenRect(), 42, 245, 100, 50);
  ExpectRect(kids[2]->ScreenRect(), 257, 245, 100, 50);
}

// Children are stacked from the top down and centred across. A is at 450 - 50 = 400, and B at 400
// - 20 - 30 = 350. Across, B's 50 units about the centre line at 500 start at 475.
TEST_F(UiLayoutGroups, ColumnAlignsAndExpandsAndFitsContent) {
  RectTransform* col = Element("Col", nullptr, {500, 250}, {200, 400});  // x 400..600, y 50..450
  auto* group = col->gameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 20;
  group->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = Element("A", &col->transform(), {0, 0}, {100, 50});
  RectTransform* b = Element("B", &col->transform(), {0, 0}, {50, 30});
  group->Rebuild();
  ExpectRect(a->ScreenRect(), 450, 400, 100, 50);
  ExpectRect(b->ScreenRect(), 475, 350, 50, 30);

  // With both flags on, the group sets the width itself and gives B the column's full 200 in place
  // of its own 50.
  group->childControlWidth = group->childForceExpandWidth = true;
  group->Rebuild();
  EXPECT_NEAR(b->ScreenRect().width, 200.0f, 1e-3f);

  // A fitter grows the column to its content: 50 + 20 + 30 high.
  col->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  // This one rebuild has to set the column's height and place the children by it. The column goes
  // from 400 high to 100, and the last check sees that A's top edge meets the new top, not the old
  // one.
  group->Rebuild();
  EXPECT_NEAR(col->rect().height, 100.0f, 1e-3f);
  EXPECT_NEAR(a->ScreenRect().y + a->ScreenRect().height, col->ScreenRect().y + col->ScreenRect().height, 1e-3f);
}

class UiScroll : public UiScene {};

// The content is 1000 wide in a 400 wide view, so it has 600 to travel. At 0 the left edges meet
// at 300, at 1 the right edges meet at 700, and at 0.25 the content has moved 0.25 x 600 = 150 to
// the left.
TEST_F(UiScroll, HorizontalNormalisedPositionMovesContentBetweenItsEnds) {
  RectTransform* view = Element("View", nullptr, {500, 250}, {400, 100});  // x 300..700
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = Element("Content", &view->transform(), {0, 0}, {1000, 100});
  // The pivot is put at the content's left end before any position is set. The expectations are on
  // the screen rectangle, so they are about where the edges land and not about the value stored in
  // anchoredPosition.
  content->pivot = {0, 0.5f};
  scroll->content = content;
  scroll->SetHorizontalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->ScreenRect().x, 300.0f, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->ScreenRect().x + 1000.0f, 700.0f, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_NEAR(content->ScreenRect().x, 300.0f - 150.0f, 1e-3f);
  // A drag past the end stops at the end.
  scroll->DragBy({-5000, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace sky::test
