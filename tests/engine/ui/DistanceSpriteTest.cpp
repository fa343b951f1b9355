// Pictures painted from a signed distance: nothing is painted until the pixels are asked for,
// the edge is smoothed over one pixel of the short side whichever way the picture is oblong,
// a tinted picture is white with its coverage in alpha (the coverage's floor), and a shaded one
// takes the shade's colour at each covered pixel's distance and is clear elsewhere.
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sky {
namespace {

struct EdgeCase {
  const char* what;
  int width, height;
  bool acrossX;  // the edge crosses the long side at its middle, along x or along y
  bool shaded;
  // Alpha of the four pixels around the edge, from inside out.
  uint8_t alphas[4];
};

TEST(DistanceSprite, SmoothsTheEdgeOverOnePixelOfTheShortSideAndPaintsOnlyWhenAsked) {
  // A half plane: inside left of (or below) the middle. Over the 32 pixels of the long side a
  // short side of 16 makes 8 pixels a unit: the pixels centred 0.75 and 0.25 pixels inside
  // and out of the edge at pixel 16 are 3/4 and 1/4 covered.
  const EdgeCase cases[] = {
      {"wide, tinted", 32, 16, true, false, {255, 191, 63, 0}},
      {"tall, tinted", 16, 32, false, false, {255, 191, 63, 0}},
      {"wide, shaded", 32, 16, true, true, {255, 191, 64, 0}},
  };
  for (const EdgeCase& c : cases) {
    const std::string name = std::string("test/distance-") + c.what;
    const bool acrossX = c.acrossX;
    ShapeSprites::DistanceShade shade;
    if (c.shaded) shade = [](float d) { return Color{Math::Clamp01(-d), 0.5f, 1.0f, 1.0f}; };
    ShapeSprites::RegisterDistanceSprite(
        name, c.width, c.height, [acrossX](Vec2 p) { return acrossX ? p.x : p.y; }, shade);
    const Sprite* s = Sprites::Find(name);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(s->width, c.width) << c.what;
    EXPECT_EQ(s->height, c.height) << c.what;
    EXPECT_TRUE(s->rgba.empty()) << c.what << ": painted before anything asked";
    const std::vector<uint8_t> px = s->Pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(c.width * c.height * 4)) << c.what;
    auto at = [&](int along, int across) {
      const int x = acrossX ? along : across, y = acrossX ? across : along;
      return &px[static_cast<size_t>((y * c.width + x) * 4)];
    };
    for (int across : {0, 7}) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(at(14 + i, across)[3], c.alphas[i]) << c.what << " pixel " << 14 + i;
      EXPECT_EQ(at(0, across)[3], 255) << c.what;
      EXPECT_EQ(at(31, across)[3], 0) << c.what;
    }
    if (!c.shaded) {
      for (size_t i = 0; i < px.size(); i += 4)
        ASSERT_TRUE(px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255) << c.what << ": not white at " << i / 4;
    } else {
      // The shade sees the distance in the shape's units: -0.96875 at the first pixel, just
      // inside (-0.03125) at the edge's last covered-most pixel.
      EXPECT_EQ(at(0, 3)[0], 247) << c.what;
      EXPECT_EQ(at(15, 3)[0], 8) << c.what;
      EXPECT_EQ(at(15, 3)[1], 128) << c.what;
      EXPECT_EQ(at(15, 3)[2], 255) << c.what;
      for (int along = 17; along < 32; ++along) {
        const uint8_t* clear = at(along, 3);
        EXPECT_TRUE(clear[0] == 0 && clear[1] == 0 && clear[2] == 0 && clear[3] == 0) << c.what << " pixel " << along;
      }
    }
    Sprites::Remove(name);
  }
}

TEST(DistanceSprite, ReplacesAPictureOfTheSameName) {
  const std::string name = "test/distance-replaced";
  ShapeSprites::RegisterDistanceSprite(name, 8, 8, [](Vec2) { return -1.0f; });
  ShapeSprites::RegisterDistanceSprite(name, 4, 2, [](Vec2) { return 1.0f; });
  const Sprite* s = Sprites::Find(name);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 4);
  EXPECT_EQ(s->height, 2);
  const std::vector<uint8_t> px = s->Pixels();
  ASSERT_EQ(px.size(), 4u * 2u * 4u);
  for (size_t i = 3; i < px.size(); i += 4) EXPECT_EQ(px[i], 0) << "the second, empty shape is the one kept";
  Sprites::Remove(name);
}

}  // namespace
}  // namespace sky
