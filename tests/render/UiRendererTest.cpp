// The UI drawing layer on a real GL context: text from UTF-8 finds its accented letters and
// symbols in the baked atlas, a sprite uploaded mid-batch does not spoil what was queued
// before it, and a sprite painted on first use looks as it would with its pixels held.
// Needs a display (Xvfb).
#include "app/automation/TextMeasure.h"
#include "app/desktop/FontAtlas.h"
#include "app/desktop/UiRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>
#include "render/gl_window.h"

namespace sky {
namespace {

// Where fonts-dejavu-core puts the font the game draws with.
using test::kFontDir;

TEST(FontAtlasDecode, Utf8TextBecomesCodePointsAndBrokenBytesBecomeReplacements) {
  struct Case {
    const char* text;
    std::u32string want;
  } cases[] = {
      {"Caf\xC3\xA9 \xE2\x80\x94 5 \xC2\xB0"
       "C",
       U"Caf\u00E9 \u2014 5 \u00B0C"},
      {"\xE2\x82\xAC 12", U"\u20AC 12"},
      {"a\xC3", U"a\uFFFD"},               // cut off mid-letter
      {"\x80z", U"\uFFFDz"},               // a stray continuation byte
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a bad continuation
  };
  std::vector<char32_t> out;
  for (const Case& c : cases) {
    FontAtlas::Decode(c.text, out);
    EXPECT_EQ(std::u32string(out.begin(), out.end()), c.want) << c.text;
  }
}

class UiOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
    ASSERT_TRUE(gl.Open("ui", kSize, kSize));
  }
  void TearDown() override {
    ui.reset();
    gl.Close();
  }
  static constexpr int kSize = 64;
  test::GlWindow gl;
  std::unique_ptr<UiRenderer> ui;
};

TEST_F(UiOnGl, NonAsciiLettersHaveTheirOwnGlyphs) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load(std::string(kFontDir) + "/DejaVuSans.ttf", error)) << error;
  std::vector<char32_t> text;
  FontAtlas::Decode(
      "Caf\xC3\xA9 \xE2\x80\x94 5 \xC2\xB0"
      "C \xE2\x82\xAC",
      text);
  // Both bakes: body text and large text.
  for (float size : {20.0f, 120.0f}) {
    const FontAtlas::Bake& bake = font.BakeFor(size);
    const FontAtlas::Glyph* unknown = bake.Find(U'?');
    ASSERT_TRUE(unknown);
    for (char32_t c : text) {
      const FontAtlas::Glyph* g = bake.Find(c);
      ASSERT_TRUE(g);
      EXPECT_NE(g, unknown) << "U+" << std::hex << static_cast<uint32_t>(c) << " falls back to '?' at " << size;
    }
    EXPECT_EQ(bake.Find(U'\u4E2D'), unknown);  // outside the atlas: shown as '?'
  }
  EXPECT_EQ(font.BakeFor(20.0f).size, FontAtlas::kBakeSize);
  EXPECT_EQ(font.BakeFor(120.0f).size, FontAtlas::kLargeBakeSize);
  FontAtlas missing;
  EXPECT_FALSE(missing.Load("/no/such/Font.ttf", error));
  EXPECT_NE(error.find("/no/such/Font.ttf"), std::string::npos) << error;
}

TEST_F(UiOnGl, SpriteUploadedMidBatchKeepsTheQueuedShapes) {
  ui = std::make_unique<UiRenderer>();
  std::string error;
  ASSERT_TRUE(ui->Init(kFontDir, error)) << error;
  Sprite s;
  s.name = "ui-test-green";
  s.width = s.height = 2;
  for (int i = 0; i < 4; ++i) s.rgba.insert(s.rgba.end(), {0, 255, 0, 255});
  Sprites::Register(s);
  Scene scene;
  auto* img = scene.CreateGameObject("pic")->AddComponent<Image>();
  img->sprite = s.name;

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui->Begin(kSize, kSize);
  ui->FillRect({0, 0, kSize / 2.0f, static_cast<float>(kSize)}, Color::Hex(0xFFFFFF));    // queued, not drawn yet
  ui->DrawImage(*img, {kSize / 2.0f, 0, kSize / 2.0f, static_cast<float>(kSize)}, 1.0f);  // first use: uploads
  ui->End();
  unsigned char left[4] = {}, right[4] = {};
  glReadPixels(kSize / 4, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
  glReadPixels(kSize * 3 / 4, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
  Sprites::Remove(s.name);
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[1], 255);
  EXPECT_EQ(left[2], 255);
  EXPECT_EQ(right[0], 0);
  EXPECT_EQ(right[1], 255);
  EXPECT_EQ(right[2], 0);
}

// A picture with soft edges and colour in every channel, so any slip in painting, padding or
// placing it shows.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<uint8_t>((x + y) % 2 ? 200 : 40);
      p[3] = static_cast<uint8_t>(std::min({x, y, w - 1 - x, h - 1 - y, 8}) * 255 / 8);
    }
  return px;
}

TEST_F(UiOnGl, SpritesPaintedOnFirstUseLookAsTheirHeldPixelsAndArePaintedOnce) {
  ui = std::make_unique<UiRenderer>();
  std::string error;
  ASSERT_TRUE(ui->Init(kFontDir, error)) << error;
  Scene scene;
  auto* img = scene.CreateGameObject("pic")->AddComponent<Image>();
  auto draw = [&](const std::string& sprite) {
    img->sprite = sprite;
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->Begin(kSize, kSize);
    ui->DrawImage(*img, {4, 4, kSize - 8.0f, kSize - 8.0f}, 1.0f);
    ui->End();
    std::vector<unsigned char> shot(static_cast<size_t>(kSize * kSize * 4));
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
    return shot;
  };
  // A small picture goes into the shared atlas, a panel-sized one gets a texture of its own.
  struct Case {
    int w, h;
  } cases[] = {{40, 24}, {900, 600}};
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.w) + "x" + std::to_string(c.h);
    Sprite held;
    held.name = "held-" + tag;
    held.width = c.w;
    held.height = c.h;
    held.rgba = Pattern(c.w, c.h);
    Sprites::Register(held);
    int paints = 0;
    Sprite painted;
    painted.name = "painted-" + tag;
    painted.width = c.w;
    painted.height = c.h;
    painted.painter = [&paints, w = c.w, h = c.h] {
      ++paints;
      return Pattern(w, h);
    };
    Sprites::Register(painted);
    const auto want = draw(held.name);
    EXPECT_EQ(paints, 0) << tag << ": painted before it was drawn";
    EXPECT_EQ(draw(painted.name), want) << tag;
    EXPECT_EQ(draw(painted.name), want) << tag << ", drawn again";
    EXPECT_EQ(paints, 1) << tag;
    Sprites::Remove(held.name);
    Sprites::Remove(painted.name);
  }
  // A painter that makes the wrong number of pixels is drawn plain, as a sprite without pixels
  // is, and not asked again each frame.
  Sprite none;
  none.name = "ui-test-none";
  none.width = none.height = 8;
  Sprites::Register(none);
  int paints = 0;
  Sprite broken = none;
  broken.name = "ui-test-broken";
  broken.painter = [&paints] {
    ++paints;
    return std::vector<uint8_t>(3, 255);
  };
  Sprites::Register(broken);
  const auto plain = draw(none.name);
  EXPECT_EQ(draw(broken.name), plain);
  EXPECT_EQ(draw(broken.name), plain);
  EXPECT_EQ(paints, 1);
  Sprites::Remove(none.name);
  Sprites::Remove(broken.name);
}

// The atlas grows a page at a time as pictures are first drawn: a picture placed on a later
// page shows its own pixels, and text drawn over it (read from a glyph plane of the first page)
// is still white on top, in the order drawn.
TEST_F(UiOnGl, PicturesOnLaterAtlasPagesDrawAndTextOverThemShows) {
  ui = std::make_unique<UiRenderer>();
  std::string error;
  ASSERT_TRUE(ui->Init(kFontDir, error)) << error;
  Scene scene;
  auto* img = scene.CreateGameObject("pic")->AddComponent<Image>();
  // 400-pixel pictures: one shelf of five a page, so twelve reach a third page.
  constexpr int kPictures = 12, kSide = 400;
  std::vector<std::string> names;
  for (int i = 0; i < kPictures; ++i) {
    Sprite s;
    s.name = "ui-test-page-" + std::to_string(i);
    s.width = s.height = kSide;
    const uint8_t r = static_cast<uint8_t>(20 * i), g = static_cast<uint8_t>(255 - 20 * i);
    for (int p = 0; p < kSide * kSide; ++p) s.rgba.insert(s.rgba.end(), {r, g, 90, 255});
    Sprites::Register(s);
    names.push_back(s.name);
  }
  auto centre = [&](int x, int y) {
    std::array<unsigned char, 4> px{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  for (int i = 0; i < kPictures; ++i) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->Begin(kSize, kSize);
    img->sprite = names[static_cast<size_t>(i)];
    ui->DrawImage(*img, {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)}, 1.0f);
    // A tall "I" over the right half, after the picture in the same frame.
    ui->DrawText("I", {kSize / 2.0f, 0, kSize / 2.0f, static_cast<float>(kSize)}, 60.0f, Color::Hex(0xFFFFFF),
                 TextAnchor::MiddleCenter);
    ui->End();
    const auto pic = centre(kSize / 8, kSize / 2);
    EXPECT_EQ(pic[0], 20 * i) << names[static_cast<size_t>(i)];
    EXPECT_EQ(pic[1], 255 - 20 * i) << names[static_cast<size_t>(i)];
    EXPECT_EQ(pic[2], 90) << names[static_cast<size_t>(i)];
    int brightest = 0;
    for (int x = kSize / 2; x < kSize; ++x) brightest = std::max(brightest, static_cast<int>(centre(x, kSize / 2)[2]));
    EXPECT_GE(brightest, 250) << "the letter over " << names[static_cast<size_t>(i)];
  }
  for (const std::string& n : names) Sprites::Remove(n);
}

// Text as tall as a title on a phone's dense screen: its edges are as sharp as the screen's
// pixels allow, not the soft ramp of small glyphs scaled up five times; and the two bakes lay
// text out alike, so a text does not change its width or lines where the bakes meet.
TEST(UiTextOnGl, LargeTextHasSharpEdgesAndTheBakesLayOutAlike) {
  if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
  constexpr int kW = 320, kH = 200;
  // A 40-unit title at 2.625 device pixels a page pixel, 0.64 page pixels a unit: 67 pixels;
  // the menu's are larger.
  constexpr float kTitleOnAPhone = 96.0f;
  test::GlWindow gl;
  ASSERT_TRUE(gl.Open("ui-text", kW, kH));
  {
    UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.Init(kFontDir, error)) << error;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Begin(kW, kH);
    // "I" is one upright stroke: along a row through its middle, black, the stroke, black.
    ui.DrawText("I", {0, 0, static_cast<float>(kW), static_cast<float>(kH)}, kTitleOnAPhone, Color::Hex(0xFFFFFF),
                TextAnchor::MiddleCenter, true, false);
    ui.End();
    std::vector<unsigned char> row(static_cast<size_t>(kW) * 4);
    glReadPixels(0, kH / 2, kW, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int full = 0, between = 0;
    for (int x = 0; x < kW; ++x) {
      const unsigned char v = row[static_cast<size_t>(x) * 4];
      if (v >= 230) ++full;
      if (v > 25 && v < 230) ++between;
    }
    EXPECT_GT(full, 8) << "the stroke is drawn";
    // Two edges, each at most two pixels of ramp (the small bake scaled up three times gives
    // three or more).
    EXPECT_LE(between, 4) << "soft edges: " << between << " pixels between black and white";

    for (const char* text : {"Skyhop", "Island cargo flights", "Tap Collect to get today's cash!"})
      for (bool bold : {false, true}) {
        const float below = ui.TextWidth(text, FontAtlas::kLargeFrom, bold) / FontAtlas::kLargeFrom;
        const float above = ui.TextWidth(text, FontAtlas::kLargeFrom + 0.5f, bold) / (FontAtlas::kLargeFrom + 0.5f);
        EXPECT_NEAR(above, below, below * 1e-3f) << text;
      }
  }
  gl.Close();
}

// What the automation reports is what is drawn: the renderer and the headless measure fit the same
// texts to the same sizes and lines, grown, wrapped, shrunk and at the floor alike.
TEST(UiTextOnGl, TheRendererAndTheMeasureFitTextAlike) {
  if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
  test::GlWindow gl;
  ASSERT_TRUE(gl.Open("ui-fit", 16, 16));
  {
    UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.Init(kFontDir, error)) << error;
    const TextMeasure measure(kFontDir);
    ASSERT_TRUE(measure.loaded());
    struct Case {
      const char* text;
      Vec2 box;
      float authored;
    };
    const Case cases[] = {
        {"Play", {436, 175}, 70},
        {"ORDERS", {151, 110}, 38},
        {"Fly the batteries from the wind farm to the hospital", {600, 120}, 40},
        {"Entrega las bater\xC3\xAD"
         "as en el hospital",
         {300, 90},
         36},
        {"Hospital", {40, 30}, 24},
    };
    for (const Case& c : cases)
      for (const float scale : {1.0f, 1.25f, 1.5f})
        for (const bool bold : {false, true}) {
          SCOPED_TRACE(testing::Message() << c.text << " at " << scale << (bold ? " bold" : ""));
          const TextSizing sizing{c.authored, scale, 32.4f};
          const FittedText drawn = ui.FitText(c.text, c.box, sizing, bold);
          const FittedText told = measure.FitText(c.text, c.box, sizing, bold);
          EXPECT_NEAR(drawn.px, told.px, 0.01f);
          EXPECT_EQ(drawn.fits, told.fits);
          EXPECT_EQ(drawn.block.lines, told.block.lines);
          EXPECT_NEAR(drawn.block.height, told.block.height, 0.5f);
        }
  }
  gl.Close();
}

// The window bakes the fonts on a worker while it opens, and the glyphs go into the UI atlas a
// band at a time: text drawn that way is the text Init bakes itself, pixel for pixel, in both
// faces and both bakes; a font folder that cannot be read leaves pictures drawing, text blank.
TEST(UiTextOnGl, FontsBakedAsideDrawTheSameText) {
  if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)";
  constexpr int kW = 256, kH = 96;
  test::GlWindow gl;
  ASSERT_TRUE(gl.Open("ui-fonts", kW, kH));
  struct Case {
    const char* text;
    float size;
    bool bold;
  } const cases[] = {{"Caf\xC3\xA9 \xE2\x82\xAC 5", 20.0f, false},
                     {"Wg Qy", 20.0f, true},
                     {"Hop", 70.0f, false},
                     {"Sky", 70.0f, true}};
  // Draws every case with a renderer started as `aside` says, one case per shot.
  auto shoot = [&](const char* fontDir, bool aside) {
    std::vector<std::vector<unsigned char>> shots;
    UiRenderer ui;
    std::string error;
    if (aside) ui.BakeFonts(fontDir);
    EXPECT_TRUE(ui.Init(fontDir, error)) << error;
    for (const Case& c : cases) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      ui.Begin(kW, kH);
      ui.FillRect({0, 0, 8, 8}, Color::Hex(0xFF0000));
      ui.DrawText(c.text, {8, 0, kW - 8.0f, static_cast<float>(kH)}, c.size, Color::Hex(0xFFFFFF),
                  TextAnchor::MiddleCenter, c.bold, false);
      ui.End();
      std::vector<unsigned char> shot(static_cast<size_t>(kW) * kH * 4);
      glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
      shots.push_back(std::move(shot));
    }
    return shots;
  };
  // Lit pixels right of the red square, and whether the square is there.
  auto lit = [&](const std::vector<unsigned char>& shot) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 10; x < kW; ++x) n += shot[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4 + 1] > 128;
    return n;
  };
  auto red = [&](const std::vector<unsigned char>& shot) { return shot[(2 * kW + 2) * 4] > 200 && shot[1] < 50; };
  const auto inline_ = shoot(kFontDir, false), aside = shoot(kFontDir, true), none = shoot("/no/such/fonts", true);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_GT(lit(inline_[i]), 30) << cases[i].text << ": the text is drawn";
    EXPECT_TRUE(inline_[i] == aside[i]) << cases[i].text << ": the text baked aside looks otherwise";
    EXPECT_EQ(lit(none[i]), 0) << cases[i].text << ": no font, no text";
    EXPECT_TRUE(red(none[i])) << cases[i].text << ": pictures still draw without a font";
  }
  gl.Close();
}

}  // namespace
}  // namespace sky
