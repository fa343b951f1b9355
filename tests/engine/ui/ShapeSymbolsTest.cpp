// The symbols the cargo kinds are drawn with: every symbol's outline differs from every other's
// with the colours ignored (so a player who cannot tell red from green still tells them
// apart), at the size a phone shows them too; each stays inside its picture; a name that is
// no symbol registers nothing; and a registered symbol holds no pixels until it is drawn.
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// Which pixels a symbol covers, its colour ignored: alpha over a half.
std::vector<bool> Mask(const std::string& symbol, int size, const Color& fill) {
  const std::string name = "test/symbol-" + symbol + "-" + std::to_string(size);
  EXPECT_TRUE(ShapeSprites::RegisterSymbol(name, symbol, size, fill)) << symbol;
  const Sprite* s = Sprites::Find(name);
  std::vector<bool> mask;
  if (!s) return mask;
  const std::vector<uint8_t> px = s->Pixels();
  for (size_t i = 3; i < px.size(); i += 4) mask.push_back(px[i] > 127);
  Sprites::Remove(name);
  return mask;
}

// Covered by one and not the other, over covered by either: 0 for the same outline.
float Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
  int either = 0, one = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    either += a[i] || b[i] ? 1 : 0;
    one += a[i] != b[i] ? 1 : 0;
  }
  return either > 0 ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
}

TEST(ShapeSymbols, EverySymbolsOutlineDiffersFromEveryOtherWithTheColoursIgnored) {
  const std::vector<std::string>& names = ShapeSprites::SymbolNames();
  ASSERT_EQ(names.size(), 5u) << "a symbol for each cargo kind";
  // The painted size and a phone's shown size (about 24 dp at 2.7 px a dp is 64 px, drawn
  // from the painted picture; painted that small the outlines must still part).
  for (const int size : {96, 32}) {
    std::vector<std::vector<bool>> masks;
    masks.reserve(names.size());
    // All in one colour: only the outline can tell them apart.
    for (const std::string& n : names) masks.push_back(Mask(n, size, Color{0.5f, 0.5f, 0.5f, 1.0f}));
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = i + 1; j < names.size(); ++j)
        // A quarter of what the two cover is covered by one alone (measured: 0.28 for the
        // closest pair, logs and apple; the same outline gives 0).
        EXPECT_GT(Difference(masks[i], masks[j]), 0.25f)
            << names[i] << " and " << names[j] << " at " << size << " px differ in " << Difference(masks[i], masks[j])
            << " of what they cover";
    // The fill colour does not move the outline.
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(Difference(masks[i], Mask(names[i], size, Color{0.9f, 0.2f, 0.2f, 1.0f})), 0.0f) << names[i];
  }
}

TEST(ShapeSymbols, EachFillsMuchOfItsPictureAndStaysInsideIt) {
  constexpr int n = 96;
  for (const std::string& symbol : ShapeSprites::SymbolNames()) {
    const std::vector<bool> mask = Mask(symbol, n, Color{0.3f, 0.6f, 0.3f, 1.0f});
    ASSERT_EQ(mask.size(), static_cast<size_t>(n * n)) << symbol;
    int covered = 0, edge = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool in = mask[static_cast<size_t>(y) * n + static_cast<size_t>(x)];
        covered += in ? 1 : 0;
        edge += in && (x == 0 || y == 0 || x == n - 1 || y == n - 1) ? 1 : 0;
      }
    // Big enough to read at a small size, and nothing cut off at the picture's edge.
    EXPECT_GT(covered, n * n / 4) << symbol;
    EXPECT_EQ(edge, 0) << symbol;
  }
}

TEST(ShapeSymbols, ARegisteredSymbolIsPaintedOnlyWhenDrawnAndAnUnknownOneIsRefused) {
  ASSERT_TRUE(ShapeSprites::RegisterSymbol("test/battery", "battery", 96, Color{0.3f, 0.7f, 0.3f, 1.0f}));
  const Sprite* s = Sprites::Find("test/battery");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 96);
  EXPECT_EQ(s->height, 96);
  EXPECT_TRUE(s->rgba.empty()) << "a headless run keeps no picture";
  EXPECT_TRUE(static_cast<bool>(s->painter));
  EXPECT_EQ(s->Pixels().size(), 96u * 96u * 4u);
  Sprites::Remove("test/battery");

  for (const char* bad : {"", "Battery", "batteries", "cross"}) {
    EXPECT_FALSE(ShapeSprites::IsSymbol(bad)) << bad;
    EXPECT_FALSE(ShapeSprites::RegisterSymbol("test/bad", bad, 96, Color{1, 1, 1, 1})) << bad;
    EXPECT_EQ(Sprites::Find("test/bad"), nullptr) << bad;
  }
}

}  // namespace
}  // namespace sky
