/*
 * Checks EaseValue, which maps a tween's progress to an eased value, in four ways. Sample points
 * pin each curve to its formula, the ends and out-of-range inputs are checked for the whole set,
 * and two symmetry tests relate the curves to each other. The symmetry tests would also catch an
 * error between the sampled points. No state is shared, so the tests can run in any order.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sky {
namespace {

// Kept by hand: a new curve must be added here, or the end-point test passes without looking at
// it.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad, Ease::OutQuad,
                         Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InExpo, Ease::OutExpo,
                         Ease::InOutExpo, Ease::InBack,  Ease::OutBack,  Ease::InOutBack};

struct Point {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints) {
  const float s45 = std::sqrt(0.5f);  // sin and cos of 45 degrees
  // The values are worked out from the formulas. For example, OutQuad at 0.25 is 1 - 0.75² =
  // 0.4375, and InExpo at 0.5 is 2^-5 = 1/32.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - s45},
      {Ease::OutSine, 0.5f, s45},
      {Ease::InOutSine, 0.25f, (1.0f - s45) / 2.0f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InOutExpo, 0.25f, 1.0f / 64.0f},
      {Ease::InOutExpo, 0.75f, 1.0f - 1.0f / 64.0f},
      // Back curves dip below 0 (in) or rise above 1 (out) by the overshoot 1.70158.
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
      {Ease::InOutBack, 0.25f, 0.25f * (3.5949095f * 0.5f - 2.5949095f) * 0.5f},
  };
  for (const Point& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << EnumToString(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (Ease e : kAll) {
    EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << EnumToString(e);
    EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << EnumToString(e);
    // Exact equality is right here: an input outside 0 to 1 is clamped first, so both calls
    // evaluate the same point.
    EXPECT_EQ(EaseValue(e, -2.0f), EaseValue(e, 0.0f)) << EnumToString(e);
    EXPECT_EQ(EaseValue(e, 3.0f), EaseValue(e, 1.0f)) << EnumToString(e);
  }
}

// An in-out curve's second half is its first turned about (0.5, 0.5), so values at t and 1 - t add
// up to 1.
TEST(EaseTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack})
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-5f) << EnumToString(e) << " at " << t;
}

// Each out curve is its in curve played backwards and upside down: out(t) = 1 - in(1 - t).
TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},
                                         {Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InExpo, Ease::OutExpo},
                                         {Ease::InBack, Ease::OutBack}};
  for (auto [in, out] : pairs)
    for (float t : {0.2f, 0.5f, 0.9f})
      EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), 1e-5f) << EnumToString(out) << " at " << t;
}

}  // namespace
}  // namespace sky
