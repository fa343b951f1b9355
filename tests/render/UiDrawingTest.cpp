// The UI model drawn on a real GL context and read back pixel by pixel: a turned rectangle
// (the fuel needle) lies where it points, a button that does not take taps is dimmed, a sliced
// rounded panel leaves its corners open, a label's outline darkens around its letters, and a
// soft shadow falls below its panel. Needs a display (Xvfb).
#include "app/desktop/UiRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include "render/gl_window.h"

namespace sky {
namespace {

using test::kFontDir;
constexpr int kSize = 128;

class UiDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
    ASSERT_TRUE(gl.Open("ui drawing", kSize, kSize));
    std::string error;
    ASSERT_TRUE(ui.Init(kFontDir, error)) << error;
    scene.System<Screen>().SetSize(kSize, kSize);
    GameObject* c = scene.CreateGameObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    canvas = &c->transform();
    ShapeSprites::RegisterHud();
  }
  void TearDown() override {
    ui.Shutdown();
    gl.Close();
  }

  // A picture centred at `centre` (pixels from the bottom-left) with a pivot.
  Image* Picture(Vec2 centre, Vec2 size, const Color& color, Vec2 pivot = Vec2(0.5f)) {
    GameObject* go = scene.CreateGameObject("pic", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0.0f);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = centre;
    Image* img = go->AddComponent<Image>();
    img->color = color;
    return img;
  }

  void Draw() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Begin(kSize, kSize);
    ui.DrawScene(scene);
    ui.End();
  }
  std::array<int, 3> Pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  test::GlWindow gl;
  UiRenderer ui;
  Scene scene;
  Transform* canvas = nullptr;
};

TEST_F(UiDrawing, ATurnedNeedleLiesWhereItPoints) {
  // A needle standing up from its pivot at the centre, as the fuel gauge's is, turned by the
  // angles the gauge gives it: it must be drawn along the direction it was turned to.
  struct Case {
    float degrees;
    Vec2 along;  // where the needle's tip must be
  } cases[] = {{0.0f, {0, 1}}, {90.0f, {-1, 0}}, {-90.0f, {1, 0}}, {45.0f, {-0.7071f, 0.7071f}}, {180.0f, {0, -1}}};
  Image* needle = Picture({64, 64}, {8, 50}, Color::Hex(0xFF0000), Vec2(0.5f, 0.0f));
  for (const Case& c : cases) {
    needle->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, c.degrees));
    Draw();
    const Vec2 tip = Vec2(64.0f) + c.along * 40.0f;
    const Vec2 away = Vec2(64.0f) - c.along * 30.0f;                      // behind the pivot
    const Vec2 side = Vec2(64.0f) + Vec2(-c.along.y, c.along.x) * 30.0f;  // beside the needle
    EXPECT_GT(Pixel(static_cast<int>(tip.x), static_cast<int>(tip.y))[0], 200) << c.degrees;
    EXPECT_LT(Pixel(static_cast<int>(away.x), static_cast<int>(away.y))[0], 30) << c.degrees;
    EXPECT_LT(Pixel(static_cast<int>(side.x), static_cast<int>(side.y))[0], 30) << c.degrees;
  }
}

TEST_F(UiDrawing, ChildrenTurnWithTheirParent) {
  Image* dial = Picture({64, 64}, {20, 20}, Color{0, 0, 0, 0});
  GameObject* go = scene.CreateGameObject("mark", &dial->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(0.5f);
  rt->anchoredPosition = Vec2(0.0f, 40.0f);  // above the dial's centre
  rt->sizeDelta = Vec2(10.0f);
  go->AddComponent<Image>()->color = Color::Hex(0x00FF00);
  dial->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f));  // a quarter turn clockwise
  Draw();
  EXPECT_GT(Pixel(104, 64)[1], 200);  // now right of the centre
  EXPECT_LT(Pixel(64, 104)[1], 30);
}

TEST_F(UiDrawing, AButtonThatTakesNoTapsIsDimmed) {
  Image* on = Picture({32, 64}, {40, 40}, Color::Hex(0xFFB400));
  on->gameObject().AddComponent<Button>();
  Image* off = Picture({96, 64}, {40, 40}, Color::Hex(0xFFB400));
  off->gameObject().AddComponent<Button>()->interactable = false;
  Draw();
  const auto lit = Pixel(32, 64), dim = Pixel(96, 64);
  EXPECT_GT(lit[0], 240);
  EXPECT_LT(dim[0], lit[0] * 0.7f);
  EXPECT_GT(dim[0], 40);  // still there, only darker
}

TEST_F(UiDrawing, ARoundedPanelLeavesItsCornersOpen) {
  Image* panel = Picture({64, 64}, {100, 60}, Color::Hex(0xFFFFFF));
  panel->sprite = ShapeSprites::kRounded;
  panel->type = ImageType::Sliced;
  panel->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(60.0f);  // corner radius 15
  Draw();
  EXPECT_GT(Pixel(64, 64)[0], 250);  // the middle
  EXPECT_GT(Pixel(15, 64)[0], 250);  // the middle of the left edge
  EXPECT_LT(Pixel(15, 35)[0], 20);   // the lower-left corner is cut round
  EXPECT_LT(Pixel(112, 93)[0], 20);  // and the upper-right one
  EXPECT_GT(Pixel(22, 41)[0], 200);  // inside the curve
}

TEST_F(UiDrawing, AnOutlineDarkensAroundWhiteLetters) {
  Image* sand = Picture({64, 64}, {128, 128}, Color::Hex(0xF2D59B));
  (void)sand;
  GameObject* go = scene.CreateGameObject("label", canvas);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(0.0f);
  rt->anchoredPosition = Vec2(64.0f);
  rt->sizeDelta = Vec2(128.0f, 60.0f);
  Text* t = go->AddComponent<Text>();
  t->text = "I";
  t->fontSize = 48;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::Hex(0xFFFFFF);
  // Without the outline only white and sand show along the row through the letter.
  auto darkest = [&] {
    int least = 255;
    for (int x = 40; x < 88; ++x) least = std::min(least, Pixel(x, 64)[2]);
    return least;
  };
  Draw();
  EXPECT_GT(darkest(), 140);
  Outline* o = go->AddComponent<Outline>();
  o->effectColor = Color{0, 0, 0, 0.9f};
  o->effectDistance = Vec2(2.0f, -2.0f);
  Draw();
  EXPECT_LT(darkest(), 60);
}

TEST_F(UiDrawing, ASoftShadowFallsBelowItsPanel) {
  Image* panel = Picture({64, 72}, {80, 40}, Color::Hex(0xFFFFFF));
  panel->sprite = ShapeSprites::kRounded;
  panel->type = ImageType::Sliced;
  panel->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(40.0f);
  // A light ground so that the shadow shows: drawn first, under everything.
  Image* ground = Picture({64, 64}, {128, 128}, Color::Hex(0xE6F6FF));
  ground->transform().SetSiblingIndex(0);
  Shadow* sh = panel->gameObject().AddComponent<Shadow>();
  sh->sprite = ShapeSprites::kShadow;
  sh->effectColor = Color{0, 0, 0, 0.6f};
  sh->effectDistance = Vec2(0.0f, -6.0f);
  sh->spread = ShapeSprites::kShadowSpread / panel->pixelsPerUnitMultiplier;
  Draw();
  const auto below = Pixel(64, 49), far = Pixel(64, 10), inside = Pixel(64, 72);
  EXPECT_GT(inside[0], 250);
  EXPECT_LT(below[2], far[2] - 20);  // darker just below the panel than far from it
}

}  // namespace
}  // namespace sky
namespace sky {
namespace {
TEST_F(UiDrawing, LabelsAfterANewPictureStillDrawFromTheFont) {
  Picture({64, 64}, {128, 128}, Color::Hex(0xFFFFFF));
  Image* icon = Picture({20, 20}, {20, 20}, Color::Hex(0x000000));
  icon->sprite = ShapeSprites::kIconBox;  // first use mid-frame: goes into the atlas
  GameObject* go = scene.CreateGameObject("label", canvas);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(0.0f);
  rt->anchoredPosition = Vec2(64.0f, 90.0f);
  rt->sizeDelta = Vec2(128.0f, 40.0f);
  Text* t = go->AddComponent<Text>();
  t->text = "o o o";
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::Hex(0x0000FF);
  Draw();
  // Between the letters the white ground shows: glyph boxes are not filled.
  int white = 0;
  for (int x = 30; x < 98; ++x) white += Pixel(x, 90)[0] > 240 ? 1 : 0;
  EXPECT_GT(white, 20);
}
TEST_F(UiDrawing, AShadowLooksAsIfDrawnWholeUnderItsElement) {
  // The renderer leaves out what a shadow cannot change (its empty band, the part under an
  // opaque element): the picture must be the one a whole shadow drawn first would give.
  struct Case {
    const char* name;
    const char* element;
    const char* shadow;
    bool sliced;
    float alpha;
  };
  const Case cases[] = {
      {"opaque rounded panel", ShapeSprites::kRounded, ShapeSprites::kShadow, true, 1.0f},
      {"see-through rounded panel", ShapeSprites::kRounded, ShapeSprites::kShadow, true, 0.6f},
      {"opaque disc", ShapeSprites::kDisc, ShapeSprites::kDiscShadow, false, 1.0f},
  };
  const Vec2 centre{64, 70}, size{96, 48};
  const Vec2 offset{0.0f, -5.0f};
  const Color shade{0, 0, 0, 0.6f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float multiplier = ShapeSprites::RoundedMultiplier(size.y);
    const float spread = c.sliced ? ShapeSprites::kShadowSpread / multiplier : 6.0f;
    auto element = [&](Vec2 at, Vec2 sz, const char* sprite, const Color& col) {
      Image* img = Picture(at, sz, col);
      img->sprite = sprite;
      if (c.sliced) {
        img->type = ImageType::Sliced;
        img->pixelsPerUnitMultiplier = multiplier;
      }
      return img;
    };
    auto grab = [&] {
      Draw();
      std::vector<unsigned char> px(static_cast<size_t>(kSize * kSize * 4));
      glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      return px;
    };
    // Each picture in a layer of its own over the whole canvas, hidden once read.
    Transform* root = canvas;
    auto layer = [&] {
      GameObject* go = scene.CreateGameObject("layer", root);
      auto* rt = go->AddComponent<RectTransform>();
      rt->anchorMin = Vec2(0.0f);
      rt->anchorMax = Vec2(1.0f);
      rt->sizeDelta = Vec2(0.0f);
      canvas = &go->transform();
    };
    auto clear = [&] {
      canvas->gameObject().SetActive(false);
      canvas = root;
    };
    const Color ground = Color::Hex(0xE6F6FF), panel = Color{1.0f, 0.7f, 0.0f, c.alpha};
    // With the effect.
    layer();
    Picture({64, 64}, {128, 128}, ground);
    Image* lifted = element(centre, size, c.element, panel);
    Shadow* sh = lifted->gameObject().AddComponent<Shadow>();
    sh->sprite = c.shadow;
    sh->effectColor = shade;
    sh->effectDistance = offset;
    sh->spread = spread;
    const auto withEffect = grab();
    clear();
    // By hand: the whole shadow as a picture of its own, then the element over it.
    layer();
    Picture({64, 64}, {128, 128}, ground);
    element(centre + offset, size + Vec2(2.0f * spread), c.shadow, shade);
    element(centre, size, c.element, panel);
    const auto byHand = grab();
    clear();
    int worst = 0;
    for (size_t i = 0; i < byHand.size(); ++i) worst = std::max(worst, std::abs(withEffect[i] - byHand[i]));
    EXPECT_LE(worst, 3);
    // And the shadow shows at all: darker below the element than beside the picture's edge.
    const size_t below = (static_cast<size_t>(centre.y - size.y / 2 - 3) * kSize + 64) * 4;
    EXPECT_LT(withEffect[below + 2], 220);
  }
}

}  // namespace
}  // namespace sky
