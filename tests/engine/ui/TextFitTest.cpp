// The size a label is drawn at: grown by the player's text size while it fits its box, else the
// largest size that fits, never below the authored size while that fits, nor below the
// legibility floor. The font here is a plain one (every letter half its size wide, lines 1.2
// sizes high, breaking at spaces), so each expected size can be worked out by hand.
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sky {
namespace {

constexpr float kAdvance = 0.5f, kLine = 1.2f;

TextBlock PlainLayout(std::string_view text, float boxWidth, float px) {
  TextBlock b;
  float line = 0.0f;
  size_t start = 0;
  b.lines = 1;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const float word = static_cast<float>(end - start) * kAdvance * px;
    if (word > boxWidth) b.wordTooWide = true;
    const float withWord = line > 0.0f ? line + kAdvance * px + word : word;
    if (line > 0.0f && withWord > boxWidth) {
      ++b.lines;
      b.width = std::max(b.width, line);
      line = word;
    } else {
      line = withWord;
    }
    start = end + 1;
  }
  b.width = std::max(b.width, line);
  b.height = static_cast<float>(b.lines) * kLine * px;
  return b;
}

FittedText Fit(const std::string& text, Vec2 box, float authored, float scale, float floor) {
  return FitTextSize(TextSizing{authored, scale, floor}, box, [&](float px) { return PlainLayout(text, box.x, px); });
}

TEST(TextFit, GrowsWithTheTextSizeAndShrinksOnlyAsFarAsItsBoxNeeds) {
  struct Case {
    const char* what;
    std::string text;
    Vec2 box;
    float authored, scale, floor;
    float lowest, highest;  // the size drawn lies in here
    bool fits;
    int lines;
  };
  const Case cases[] = {
      // 4 letters at 30: 60 wide, 36 high in a 200 x 40 box.
      {"a short word grows by the whole text size", "PLAY", {200, 40}, 20, 1.5f, 12, 30, 30, true, 1},
      {"at 100% the authored size", "PLAY", {200, 40}, 20, 1.0f, 12, 20, 20, true, 1},
      // 10 letters: 5 per size; 100 wide allows 20, so 150% (30) is cut back to 20.
      {"a word that would outgrow its box's width grows only to it",
       "DELIVERIES",
       {100, 60},
       16,
       1.5f,
       12,
       19.75f,
       20,
       true,
       1},
      // Three words need 5.5 sizes of width on one line, two of them 3.5: in an 80 wide box the
      // text wraps onto two lines (2.4 sizes high of 77 allowed) and grows until two words no
      // longer share a line, at 22.86.
      {"words wrap onto more lines, and then the text grows as far as they allow",
       "AAA BBB CCC",
       {80, 60},
       20,
       1.5f,
       12,
       22.6f,
       22.86f,
       true,
       2},
      // Too long for its box even as authored (a longer language): the largest size that fits,
      // below the authored one but above the floor.
      {"a long text below its authored size",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       {300, 40},
       30,
       1.0f,
       12,
       22.75f,
       23.1f,
       true,
       1},
      // Fits at no size the floor allows: drawn at the floor, and said not to fit.
      {"never below the legibility floor", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {100, 40}, 30, 1.5f, 12, 12, 12, false, 1},
      // Authored smaller than the floor: never made smaller still.
      {"never below a size authored under the floor",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       {50, 40},
       10,
       1.5f,
       12,
       10,
       10,
       false,
       1},
      {"an empty text keeps the grown size", "", {100, 40}, 20, 1.25f, 12, 25, 25, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FittedText f = Fit(c.text, c.box, c.authored, c.scale, c.floor);
    EXPECT_GE(f.px, c.lowest);
    EXPECT_LE(f.px, c.highest);
    EXPECT_EQ(f.fits, c.fits);
    EXPECT_EQ(f.block.lines, c.lines);
    EXPECT_EQ(f.fits, TextBlockFits(PlainLayout(c.text, c.box.x, f.px), c.box));
  }
}

// Across boxes from roomy to too narrow: the size drawn is the largest that fits (a size a step
// larger would not), within the grown size, and as authored or larger wherever that fits.
TEST(TextFit, TheSizeDrawnIsTheLargestThatFits) {
  const std::string text = "TAKE THE CARGO";
  for (const float width : {40.0f, 90.0f, 110.0f, 130.0f, 170.0f, 240.0f, 400.0f})
    for (const float scale : {1.0f, 1.25f, 1.5f}) {
      SCOPED_TRACE(testing::Message() << "box " << width << " wide at " << scale);
      const Vec2 box{width, 40};
      const FittedText f = Fit(text, box, 14, scale, 12);
      EXPECT_LE(f.px, 14.0f * scale);
      EXPECT_GE(f.px, 12.0f);
      if (TextBlockFits(PlainLayout(text, width, 14), box)) {
        EXPECT_GE(f.px, 14.0f);
      }
      if (f.fits && f.px < 14.0f * scale) {
        EXPECT_FALSE(TextBlockInside(PlainLayout(text, width, f.px + 0.3f), box));
      }
      if (!f.fits) {
        EXPECT_EQ(f.px, 12.0f);
      }
    }
}

TEST(TextFit, ABlockFitsWithinItsBoxAndAQuarterForTheLinesLeading) {
  EXPECT_TRUE(TextBlockFits(TextBlock{1, 50, 52, false}, {60, 40}));
  EXPECT_FALSE(TextBlockFits(TextBlock{1, 50, 52.5f, false}, {60, 40}));
  EXPECT_FALSE(TextBlockFits(TextBlock{1, 70, 20, true}, {60, 40}));
  EXPECT_TRUE(TextBlockInside(TextBlock{1, 50, 45, false}, {60, 40}));
  EXPECT_FALSE(TextBlockInside(TextBlock{1, 50, 45.5f, false}, {60, 40}));
  // Lines past the first have their letters all the way down: no room below the box.
  EXPECT_TRUE(TextBlockInside(TextBlock{2, 50, 41, false}, {60, 40}));
  EXPECT_FALSE(TextBlockInside(TextBlock{2, 50, 42, false}, {60, 40}));
  EXPECT_FALSE(TextBlockInside(TextBlock{1, 70, 20, true}, {60, 40}));
}

// A text authored a little taller than its box (a title whose descenders hang below it) is kept
// as made, and grown only while it stays inside the box; one already over it is not grown.
TEST(TextFit, AGrownTextStaysInsideItsBox) {
  struct Case {
    const char* what;
    float boxHeight, authored;
    float lowest, highest;
  };
  const Case cases[] = {
      // Lines are 1.2 sizes high: 36 as made in a 40 high box (room for 37.5), 54 at 150%.
      {"room for part of the growth", 40, 30, 37.25f, 37.5f},
      // 36 as made in a 30 high box: over it, within the leading allowed.
      {"already over its box: kept as made", 30, 30, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FittedText f = Fit("Skyhop", {400, c.boxHeight}, c.authored, 1.5f, 12);
    EXPECT_GE(f.px, c.lowest);
    EXPECT_LE(f.px, c.highest);
    EXPECT_TRUE(f.fits);
  }
}

}  // namespace
}  // namespace sky
