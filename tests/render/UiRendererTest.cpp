// The UI drawing layer on a real GL context: text from UTF-8 finds its accented letters and
// symbols in the baked atlas, and a sprite uploaded mid-batch does not spoil what was queued
// before it. Needs a display (Xvfb).
#include "app/desktop/FontAtlas.h"
#include "app/desktop/UiRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
  const FontAtlas::Glyph* unknown = font.Find(U'?');
  ASSERT_TRUE(unknown);
  std::vector<char32_t> text;
  FontAtlas::Decode(
      "Caf\xC3\xA9 \xE2\x80\x94 5 \xC2\xB0"
      "C \xE2\x82\xAC",
      text);
  for (char32_t c : text) {
    const FontAtlas::Glyph* g = font.Find(c);
    ASSERT_TRUE(g);
    EXPECT_NE(g, unknown) << "U+" << std::hex << static_cast<uint32_t>(c) << " falls back to '?'";
  }
  EXPECT_EQ(font.Find(U'\u4E2D'), unknown);  // outside the atlas: shown as '?'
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

}  // namespace
}  // namespace sky
