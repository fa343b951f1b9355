// The world's render scale against frame times a device would show: a screen refreshing 60
// times a second, where a frame that is not ready waits for the next refresh.
#include "app/desktop/AdaptiveRenderScale.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr double kScaleRefresh = 1.0 / 60.0;

// Runs `seconds` of frames, each as long as `frame(scale, index)` says; returns the last scale.
float RunScaleFrames(AdaptiveRenderScale& s, double seconds, const std::function<double(float, int)>& frame) {
  double t = 0.0;
  for (int i = 0; t < seconds; ++i) {
    const double dt = frame(s.scale(), i);
    t += dt;
    s.Frame(dt);
  }
  return s.scale();
}

// A device whose frame takes `fixed` plus `perPixel` for the world's share of the window's
// pixels, shown on the next refresh after it is ready.
std::function<double(float, int)> PixelBoundDevice(double fixed, double perPixel) {
  return [=](float scale, int) {
    const double work = fixed + perPixel * scale * scale;
    return std::ceil(work / kScaleRefresh - 1e-9) * kScaleRefresh;
  };
}

TEST(AdaptiveRenderScaleTest, OneFrameInSixMissingARefreshLowersTheWorld) {
  // About 51 frames a second: most frames on time, every sixth one refresh late. The player
  // sees the stutter, though five frames in six were fast. A little smaller, all are on time.
  AdaptiveRenderScale s(0.57f, 0.29f);
  const float after = RunScaleFrames(
      s, 5.0, [](float scale, int i) { return scale > 0.5f && i % 6 == 5 ? 2 * kScaleRefresh : kScaleRefresh; });
  EXPECT_LT(after, 0.5f);
  EXPECT_GT(after, 0.4f) << "one step was enough";
}

TEST(AdaptiveRenderScaleTest, FindsASizeThatKeepsUpAndStaysThere) {
  // Fast enough at about two thirds of the start size in each direction.
  AdaptiveRenderScale s(0.6f, 0.2f);
  const auto device = PixelBoundDevice(0.008, 0.03);
  RunScaleFrames(s, 15.0, device);
  const float settled = s.scale();
  EXPECT_LT(settled, 0.6f);
  EXPECT_GT(settled, 0.2f) << "it stops once the frames keep up, well above the floor";
  EXPECT_LE(device(settled, 0), kScaleRefresh + 1e-9) << "at " << settled;
  // Kept there: the steps up meet the size that was too slow and go no further for long.
  double slowFrames = 0, frames = 0;
  RunScaleFrames(s, 30.0, [&](float scale, int i) {
    const double dt = device(scale, i);
    slowFrames += dt > kScaleRefresh + 1e-9;
    ++frames;
    return dt;
  });
  EXPECT_LT(slowFrames / frames, 0.1);
}

TEST(AdaptiveRenderScaleTest, AStepThatBuysNoSpeedIsTakenBackForGood) {
  // Every frame takes two refreshes whatever the world's size (the UI or the page is what is slow).
  AdaptiveRenderScale s(0.5f, 0.25f);
  RunScaleFrames(s, 20.0, [](float, int) { return 2 * kScaleRefresh; });
  EXPECT_FLOAT_EQ(s.scale(), 0.5f);
  EXPECT_FLOAT_EQ(s.floor(), 0.5f);
}

TEST(AdaptiveRenderScaleTest, HitchesAreNotASlowDevice) {
  // Full speed with a long pause now and then (a page busy elsewhere, a shader compiled on first use).
  AdaptiveRenderScale s(0.57f, 0.29f);
  RunScaleFrames(s, 12.0, [](float, int i) { return i % 90 == 45 ? 0.25 : kScaleRefresh; });
  EXPECT_GE(s.scale(), 0.57f);
}

TEST(AdaptiveRenderScaleTest, RisesAgainOnceTheSlowSpellHasPassed) {
  AdaptiveRenderScale s(0.8f, 0.3f);
  const float low =
      RunScaleFrames(s, 4.0, [](float scale, int) { return scale > 0.5f ? 2 * kScaleRefresh : kScaleRefresh; });
  EXPECT_LE(low, 0.5f);
  // The device is fast again at any size: the world grows back, a step every ten seconds.
  const float back = RunScaleFrames(s, 60.0, [](float, int) { return kScaleRefresh; });
  EXPECT_GT(back, low);
  EXPECT_LE(back, 1.0f);
}

TEST(AdaptiveRenderScaleTest, StaysWithinItsBounds) {
  struct Case {
    float start, floor, wantStart;
  };
  for (const Case& c : {Case{2.0f, 0.5f, 1.0f}, Case{0.1f, 0.4f, 0.4f}, Case{0.5f, 0.0f, 0.5f}}) {
    AdaptiveRenderScale s(c.start, c.floor);
    EXPECT_FLOAT_EQ(s.scale(), c.wantStart) << c.start << " / " << c.floor;
    EXPECT_GE(s.floor(), 0.1f);
    // However slow, never below the floor; however fast, never above the window's size.
    RunScaleFrames(s, 20.0, [](float, int) { return 0.1; });
    EXPECT_GE(s.scale(), s.floor());
    RunScaleFrames(s, 120.0, [](float, int) { return kScaleRefresh / 2; });
    EXPECT_LE(s.scale(), 1.0f);
  }
}

}  // namespace
}  // namespace sky
