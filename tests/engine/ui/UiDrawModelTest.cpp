// What the draw list tells the renderer beyond rectangles: the turn of an element and its
// children, which controls are dimmed, and that it follows UI elements as they come and go
// (through the registry, without visiting the world's trees); the canvas scaler's match
// modes; and the shape canvas the HUD's sprites are painted with.
#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

class UiDrawModel : public UiScene {
 protected:
  // Gives back a pointer into the list passed in, so it is good only as long as that list lives: a
  // list kept in a variable for several checks, or a temporary within one expression. Null means
  // the object has no item, which is how a test sees that something is not drawn.
  const UiDrawItem* ItemOf(const std::vector<UiDrawItem>& list, const GameObject* go) {
    for (const UiDrawItem& i : list)
      if (&i.graphic->gameObject() == go) return &i;
    return nullptr;
  }
};

// The dial's box is 100 x 100 about (500, 250), so its lower left corner is (450, 200) and the
// mark, placed at (50, 90) from that corner, has its pivot at (500, 290). The dial's 90 degrees
// turn that offset of (0, 40) into (-40, 0), giving (460, 250). The mark's own 30 degrees turn it
// about its own pivot, so they add to the angle, 90 + 30 = 120, without moving it.
TEST_F(UiDrawModel, ATurnCarriesToChildrenAboutTheParentsPivot) {
  Image* dial = Picture("Dial", nullptr, {500, 250}, {100, 100});
  Image* mark = Picture("Mark", &dial->transform(), {50, 90}, {10, 10});  // 40 above the dial's centre
  dial->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
  mark->transform().SetLocalEulerAngles(Vec3(0, 0, 30));
  const auto list = UiDrawList(scene);
  const UiDrawItem* d = ItemOf(list, &dial->gameObject());
  const UiDrawItem* m = ItemOf(list, &mark->gameObject());
  ASSERT_TRUE(d && m);
  EXPECT_NEAR(d->rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(d->pivot.x, 500.0f, 1e-3f);
  EXPECT_NEAR(m->rotation, 120.0f, 1e-3f);
  // A quarter turn counter-clockwise brings "above" to "left of" the dial's centre.
  EXPECT_NEAR(m->pivot.x, 460.0f, 1e-3f);
  EXPECT_NEAR(m->pivot.y, 250.0f, 1e-3f);
  // The rectangle in an item is not turned: the renderer has to apply the rotation about the pivot
  // itself. Were the rectangle left at the mark's unturned place, x = 500, the picture would be
  // drawn away from its pivot.
  EXPECT_NEAR(m->screenRect.center().x, 460.0f, 1e-3f);  // the unturned box sits about the turned pivot
}

// Dimming comes from the nearest controls and groups above an element as well as from the element
// itself. The icon has no switch of its own and is dimmed through the button holding it, while a
// plain picture outside them stays bright in both cases.
TEST_F(UiDrawModel, ControlsThatRefuseTapsAreDimmedWithWhatTheyHold) {
  Button* plain = MakeButton("Plain", nullptr, {100, 100}, {80, 40});
  Button* off = MakeButton("Off", nullptr, {300, 100}, {80, 40});
  off->interactable = false;
  Image* offIcon = Picture("Icon", &off->transform(), {20, 20}, {10, 10});
  GameObject* groupGo = scene.CreateGameObject("Group", &canvasGo->transform());
  groupGo->AddComponent<RectTransform>();
  CanvasGroup* group = groupGo->AddComponent<CanvasGroup>();
  Button* inGroup = MakeButton("InGroup", groupGo ? &groupGo->transform() : nullptr, {500, 100}, {80, 40});
  Image* picture = Picture("Picture", nullptr, {700, 100}, {80, 40});

  struct Case {
    const char* what;
    bool groupInteractable;
    bool plainDim, offDim, iconDim, groupDim, pictureDim;
  } cases[] = {
      {"group on", true, false, true, true, false, false},
      {"group off", false, false, true, true, true, false},
  };
  // The list is built again for each case because an item holds the dimming as it was when the
  // list was made; changing the group afterwards would not show in an older list.
  for (const Case& c : cases) {
    group->interactable = c.groupInteractable;
    const auto list = UiDrawList(scene);
    EXPECT_EQ(ItemOf(list, &plain->gameObject())->dimmed, c.plainDim) << c.what;
    EXPECT_EQ(ItemOf(list, &off->gameObject())->dimmed, c.offDim) << c.what;
    EXPECT_EQ(ItemOf(list, &offIcon->gameObject())->dimmed, c.iconDim) << c.what;
    EXPECT_EQ(ItemOf(list, &inGroup->gameObject())->dimmed, c.groupDim) << c.what;
    EXPECT_EQ(ItemOf(list, &picture->gameObject())->dimmed, c.pictureDim) << c.what;
  }
  // The group is still off here from the last case, so this also shows that the button outside it
  // depends on its own switch alone.
  off->interactable = true;
  EXPECT_FALSE(ItemOf(UiDrawList(scene), &off->gameObject())->dimmed);
}

// Counts are compared with a baseline instead of fixed numbers, so the test does not depend on
// what else the scene draws.
TEST_F(UiDrawModel, TheListFollowsElementsAsTheyComeAndGo) {
  // A world tree with no UI is not visited; a picture hung under it later is drawn.
  GameObject* world = scene.CreateGameObject("World");
  for (int i = 0; i < 50; ++i) scene.CreateGameObject("Rock", &world->transform());
  GameObject* hidden = scene.CreateGameObject("Later", &canvasGo->transform());
  // Switched off before its components are added, so the baseline below is taken without it and
  // turning it on must add exactly one item.
  hidden->SetActive(false);
  hidden->AddComponent<RectTransform>()->sizeDelta = Vec2(10.0f);
  hidden->AddComponent<Image>();
  const size_t before = UiDrawList(scene).size();
  hidden->SetActive(true);
  EXPECT_EQ(UiDrawList(scene).size(), before + 1);

  // This tree has no canvas above it, yet the text must still get an item once its components are
  // added.
  GameObject* sign = scene.CreateGameObject("Sign", &world->transform());
  sign->AddComponent<RectTransform>()->sizeDelta = Vec2(10.0f);
  Text* t = sign->AddComponent<Text>();
  t->text = "Hub";
  EXPECT_TRUE(ItemOf(UiDrawList(scene), sign));

  scene.Destroy(sign);
  scene.Destroy(hidden);
  // Destroying is completed by the flush, so the count is taken after it. The baseline had neither
  // object, one being inactive and the other not yet made, so the count must come back to it
  // exactly.
  scene.FlushDestroyed();
  EXPECT_EQ(UiDrawList(scene).size(), before);
}

// Expand takes the smaller of the width and height ratios and Shrink the larger. For 1280 x 720
// against 720 x 720 the ratios are 1.78 and 1, so Expand gives 1 and Shrink 1.78. The last case
// leaves the match weight at its default, which follows the width: 1440 / 720 = 2.
TEST(CanvasScalerModes, ExpandShowsTheWholeReferenceAndShrinkFillsTheScreen) {
  CanvasScaler s;
  s.referenceResolution = {720, 720};
  struct Case {
    ScreenMatchMode mode;
    Vec2 screen;
    float want;
  } cases[] = {
      {ScreenMatchMode::Expand, {1280, 720}, 1.0f},  {ScreenMatchMode::Expand, {405, 720}, 0.5625f},
      {ScreenMatchMode::Expand, {1080, 2340}, 1.5f}, {ScreenMatchMode::Shrink, {1280, 720}, 1280.0f / 720.0f},
      {ScreenMatchMode::Shrink, {405, 720}, 1.0f},   {ScreenMatchMode::MatchWidthOrHeight, {1440, 720}, 2.0f},
  };
  for (const Case& c : cases) {
    s.screenMatchMode = c.mode;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.want, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(ShapeCanvasTest, ShapesCoverTheirInsideWithSoftEdgesAndErasingTakesPaintAway) {
  ShapeCanvas c(64, 64);
  c.FillCircle({32, 32}, 20.5f, Color{1, 0, 0, 1});
  EXPECT_NEAR(c.At(32, 32).a, 1.0f, 1e-4f);
  EXPECT_NEAR(c.At(32, 32).r, 1.0f, 1e-4f);
  EXPECT_EQ(c.At(2, 2).a, 0.0f);
  // Pixel 52 is centred at 52.5, which is 20.5 right of the circle's centre and so right on the
  // rim. The half in the radius is what makes this pixel partly covered; the wide bounds leave
  // room for how the edge is smoothed.
  const float edge = c.At(52, 32).a;  // the pixel the rim crosses
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);
  // While erasing, the fill's coverage is taken off the alpha already there, so the white passed
  // below leaves a hole of radius 8 and no white disc. Pixel (32, 46) lies about 14.5 from the
  // centre, between the hole and the rim at 20.5, and keeps its paint.
  c.SetErase(true);
  c.FillCircle({32, 32}, 8, Color{1, 1, 1, 1});
  c.SetErase(false);
  EXPECT_LT(c.At(32, 32).a, 0.01f);
  EXPECT_NEAR(c.At(32, 46).a, 1.0f, 1e-4f);  // the ring left around the hole

  ShapeCanvas box(40, 40);
  box.FillRoundedRect({0, 0}, {40, 40}, 12, Color{1, 1, 1, 1});
  EXPECT_LT(box.At(0, 0).a, 0.05f);  // a cut corner
  EXPECT_NEAR(box.At(20, 0).a, 1.0f, 0.05f);
  const Sprite s = box.ToSprite("box", Vec4(13.0f));
  EXPECT_EQ(s.rgba.size(), 40u * 40u * 4u);
  EXPECT_EQ(s.border, Vec4(13.0f));
  // Four bytes a pixel, row by row: the alpha of column 20 in row 20 is byte (20 * 40 + 20) * 4 +
  // 3 = 3283.
  EXPECT_EQ(s.rgba[(20 * 40 + 20) * 4 + 3], 255);
}

// A 2 x 2 picture needs 16 bytes. HasPixels only tells whether there is a source, held or painter,
// and does not look at the size; Pixels checks it and gives nothing for 5 or 17 bytes. A caller
// must therefore still handle an empty result after HasPixels said true.
TEST(SpritesTest, PixelsAreTheHeldOnesOrPaintedWhenAskedAndNeverOfTheWrongSize) {
  const std::vector<uint8_t> four(2 * 2 * 4, 7);
  struct Case {
    const char* what;
    std::vector<uint8_t> held;
    SpritePainter painter;
    bool hasPixels;
    std::vector<uint8_t> want;
  } cases[] = {
      {"held", four, nullptr, true, four},
      {"painted", {}, [&] { return four; }, true, four},
      {"neither", {}, nullptr, false, {}},
      {"held too few", std::vector<uint8_t>(5, 7), nullptr, true, {}},
      {"painted too few", {}, [] { return std::vector<uint8_t>(5, 7); }, true, {}},
      {"painted too many", {}, [] { return std::vector<uint8_t>(17, 7); }, true, {}},
  };
  for (const Case& c : cases) {
    Sprite s;
    s.name = c.what;
    s.width = s.height = 2;
    s.rgba = c.held;
    s.painter = c.painter;
    EXPECT_EQ(s.HasPixels(), c.hasPixels) << c.what;
    EXPECT_EQ(s.Pixels(), c.want) << c.what;
  }
}

TEST(ShapeSpritesTest, TheHudSpritesAreRegisteredWithPaintersThatPaintThemWhenAsked) {
  ShapeSprites::RegisterHud();
  for (const char* name :
       {ShapeSprites::kRounded, ShapeSprites::kShadow, ShapeSprites::kDisc, ShapeSprites::kRing, ShapeSprites::kCoin,
        ShapeSprites::kHand, ShapeSprites::kDial, ShapeSprites::kNeedle, ShapeSprites::kGrip, ShapeSprites::kIconBox,
        ShapeSprites::kIconFlame, ShapeSprites::kIconBrakes, ShapeSprites::kIconWrench, ShapeSprites::kIconClipboard,
        ShapeSprites::kParticle}) {
    const Sprite* s = Sprites::Find(name);
    ASSERT_TRUE(s) << name;
    // Nothing is painted until a renderer asks: registering costs the name and the size.
    EXPECT_TRUE(s->rgba.empty()) << name;
    ASSERT_TRUE(s->HasPixels()) << name;
    const std::vector<uint8_t> px = s->Pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(s->width * s->height * 4)) << name;
    size_t painted = 0;
    // Steps through the alpha bytes only. The bound below is a fiftieth of the pixels, so a 64 x
    // 64 picture would need more than 81 that are over half opaque.
    for (size_t i = 3; i < px.size(); i += 4) painted += px[i] > 128 ? 1 : 0;
    EXPECT_GT(painted, px.size() / 4 / 50) << name << " is nearly empty";
    EXPECT_EQ(s->Pixels(), px) << name << " paints the same picture every time";
  }
  EXPECT_GT(Sprites::Find(ShapeSprites::kRounded)->border.x, 0.0f);
  PortraitLook look;
  look.headwear = "nurse";
  ShapeSprites::RegisterPortrait("caller_test", look, 64);
  const Sprite* p = Sprites::Find("caller_test");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 64);
  EXPECT_TRUE(p->rgba.empty());
  EXPECT_EQ(p->Pixels().size(), 64u * 64u * 4u);
  // The registry outlives this test, so the portrait's name is taken out again.
  Sprites::Remove("caller_test");
  EXPECT_NEAR(ShapeSprites::RoundedMultiplier(64.0f), ShapeSprites::kRoundedRadius / 16.0f, 1e-5f);
}

}  // namespace
}  // namespace sky::test
