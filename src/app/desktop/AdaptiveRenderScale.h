#pragma once
// How large the 3D world is drawn on a screen that cannot fill every pixel 60 times a second
// (a phone's browser at 2.6 device pixels a page pixel): a fraction of the window's size in each
// direction, the world picture then stretched over the window while the UI stays at full density.
// The scale follows the measured frame times a second at a time. The frames of a second that
// average slower than 57 a second take it a step down (a device that misses one screen refresh
// in eight shows about 52 frames a second, which is what the player sees as stutter); steps
// that bought no speed are taken back and not tried again (the world's size is not what holds
// those frames back); ten seconds at full speed take it a step up, up to the last size that was
// too slow, which itself lifts a little each time so a passing slow spell is not kept for good.
namespace sky {

class AdaptiveRenderScale {
 public:
  // Starts at `start`, never below `floor` (both clamped to 0.1 .. 1).
  AdaptiveRenderScale(float start, float floor);

  // One frame took `seconds` from the last; returns the scale to draw the next one at.
  float Frame(double seconds);
  float scale() const { return scale_; }
  float floor() const { return floor_; }

  static constexpr double kSlowAverage = 1.0 / 57.0;     // a second of frames slower than this is too slow
  static constexpr double kLongestCounted = 1.0 / 30.0;  // one hitch counts as two refreshes, no more
  static constexpr double kWindowSeconds = 1.0;
  static constexpr double kSteadyToRise = 10.0;
  static constexpr int kStepsWithoutGain = 3;
  static constexpr float kStepDown = 0.85f, kStepUp = 1.08f, kCeilingLift = 1.05f;

 private:
  float scale_, floor_, ceiling_ = 1.0f;
  double windowSeconds_ = 0.0;  // counted frame time of this second, and its frames
  int windowFrames_ = 0;
  double steadySeconds_ = 0.0;  // at full speed since the last change
  // The steps down since frames last got faster, and the size and frame time before them.
  int stepsTaken_ = 0;
  float runScale_ = 1.0f;
  double runAverage_ = 0.0;
};

}  // namespace sky
