#include "app/desktop/AdaptiveRenderScale.h"

#include <algorithm>

namespace sky {

AdaptiveRenderScale::AdaptiveRenderScale(float start, float floor)
    : scale_(1.0f), floor_(std::clamp(floor, 0.1f, 1.0f)) {
  scale_ = std::clamp(start, floor_, 1.0f);
}

float AdaptiveRenderScale::Frame(double seconds) {
  // A hitch (a page busy elsewhere, a shader compiled on first use) is one late frame, not a
  // slow device: it weighs no more than a frame that missed one refresh.
  windowSeconds_ += std::clamp(seconds, 0.0, kLongestCounted);
  ++windowFrames_;
  if (windowSeconds_ < kWindowSeconds) return scale_;
  const double average = windowSeconds_ / windowFrames_;
  const double window = windowSeconds_;
  windowSeconds_ = 0.0;
  windowFrames_ = 0;
  if (average > kSlowAverage) {
    steadySeconds_ = 0.0;
    // Frames come on the screen's refreshes, so one step down may show no gain even where the
    // world's size is what holds them back: a few steps are tried before giving up on them.
    const bool gained = stepsTaken_ == 0 || average < runAverage_ * 0.95;
    if (!gained && (stepsTaken_ >= kStepsWithoutGain || scale_ <= floor_)) {
      // The smaller world bought nothing: it only blurs. Back to the size before the steps,
      // and nothing smaller is tried again.
      scale_ = runScale_;
      floor_ = std::max(floor_, scale_);
      stepsTaken_ = 0;
      return scale_;
    }
    if (scale_ <= floor_) return scale_;
    if (gained) {
      runScale_ = scale_;
      runAverage_ = average;
      stepsTaken_ = 0;
    }
    ceiling_ = scale_;
    scale_ = std::max(floor_, scale_ * kStepDown);
    ++stepsTaken_;
    return scale_;
  }
  stepsTaken_ = 0;
  steadySeconds_ += window;
  if (steadySeconds_ >= kSteadyToRise) {
    steadySeconds_ = 0.0;
    ceiling_ = std::min(1.0f, ceiling_ * kCeilingLift);
    scale_ = std::max(scale_, std::min(ceiling_, scale_ * kStepUp));
  }
  return scale_;
}

}  // namespace sky
