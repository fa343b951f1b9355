// Caller portraits and voices are made from the authored looks: each caller's own.
#include "game/cargo/CallerLook.h"
#include "game/cargo/OrderBook.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace sky {
namespace {

// The colour at a point of a portrait, rows bottom-up, as 0..255 channels.
std::array<int, 4> At(const Sprite& s, float fx, float fy) {
  const int x = static_cast<int>(fx * s.width), y = static_cast<int>(fy * s.height);
  const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(CallerLook, EveryShippedCallerHasAPortraitAndAVoiceOfTheirOwn) {
  OrderBook book;
  std::string error;
  ASSERT_TRUE(OrderBook::Load(test::AssetDir() / "data" / "orders.json", book, error)) << error;
  ASSERT_GE(book.callers.size(), 5u);
  std::set<std::vector<uint8_t>> portraits;
  std::set<float> pitches;
  for (const CallerLook& c : book.callers) {
    SCOPED_TRACE(c.name);
    const Sprite s = CallerArt::Portrait(c, 96);
    ASSERT_EQ(s.width, 96);
    ASSERT_EQ(s.rgba.size(), 96u * 96u * 4u);
    EXPECT_EQ(At(s, 0.01f, 0.01f)[3], 0);   // round: the corners are clear
    EXPECT_EQ(At(s, 0.5f, 0.52f)[3], 255);  // the face is solid
    const auto face = At(s, 0.5f, 0.45f);
    EXPECT_NEAR(face[0], std::lround(c.skin.r * 255), 40);
    EXPECT_NEAR(face[2], std::lround(c.skin.b * 255), 40);
    portraits.insert(s.rgba);
    const AudioClip v = CallerArt::Voice(c);
    EXPECT_EQ(v.name, "voice_" + c.name);
    EXPECT_NEAR(v.length(), 0.45f, 0.01f);
    float peak = 0.0f;
    for (float x : v.samples) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    pitches.insert(c.voicePitch);
  }
  EXPECT_EQ(portraits.size(), book.callers.size());
  EXPECT_EQ(pitches.size(), book.callers.size());
}

}  // namespace
}  // namespace sky
