#pragma once
// The size of the screen the UI is laid out on, in pixels, and what kind of device shows it:
// how many pixels make one density-independent point (dp), whether fingers or a mouse reach it,
// and the margins that the device's notch, rounded corners and gesture strips take (the safe
// area). The front end sets it from the window (and on every resize); headless runs take it
// from the window size they are given.
#include "engine/Math.h"
#include "engine/Scene.h"

#include <algorithm>

namespace sky {

// Margins of the screen that controls and text keep clear of, in pixels.
struct SafeInsets {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool operator==(const SafeInsets&) const = default;
};

class Screen final : public SceneSystem {
 public:
  static constexpr float kDefaultWidth = 1280.0f;
  static constexpr float kDefaultHeight = 720.0f;
  // A phone is about this many dp across its short side.
  static constexpr float kPhoneShortSideDp = 400.0f;

  explicit Screen(Scene&) {}

  float width() const { return size_.x; }
  float height() const { return size_.y; }
  Vec2 size() const { return size_; }
  // Sizes below one pixel are raised to one: layout divides by them.
  void SetSize(float w, float h) { size_ = {std::max(1.0f, w), std::max(1.0f, h)}; }

  float pixelsPerDp() const { return pixelsPerDp_; }
  bool touch() const { return touch_; }
  const SafeInsets& safeInsets() const { return insets_; }
  void SetDevice(float pixelsPerDp, bool touch, SafeInsets insets) {
    pixelsPerDp_ = std::max(0.1f, pixelsPerDp);
    touch_ = touch;
    insets_ = insets;
  }

  // A screen of this shape is a phone's: upright, or at least twice as wide as high (a phone
  // held sideways). Desktop windows and tablets are neither.
  static bool PhoneShape(float w, float h) { return h > w || w >= 2.0f * h; }
  // The device a screen of that shape stands for when nothing better is known (headless runs,
  // a desktop window): a phone is touch, about 400 dp across, with 3% of its short side kept
  // clear on every edge and 6% at the top when upright; anything else is a desktop at one pixel
  // a dp, with no margins.
  struct Device {
    float pixelsPerDp = 1.0f;
    bool touch = false;
    SafeInsets insets;
  };
  static Device DeviceFor(float w, float h) {
    if (!PhoneShape(w, h)) return {};
    const float shortSide = std::min(w, h);
    const float edge = std::round(shortSide * 0.03f);
    Device d;
    d.pixelsPerDp = shortSide / kPhoneShortSideDp;
    d.touch = true;
    d.insets = {edge, h > w ? std::round(shortSide * 0.06f) : edge, edge, edge};
    return d;
  }
  // The player's text size as a factor of the authored font sizes: 1, 1.25 or 1.5 from the
  // settings (kept within 1 to 2). Text is drawn and measured at its font size times this.
  float textScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = std::clamp(scale, 1.0f, 2.0f); }
  // Sets the size and the device its shape stands for.
  void SetShape(float w, float h) {
    SetSize(w, h);
    const Device d = DeviceFor(size_.x, size_.y);
    SetDevice(d.pixelsPerDp, d.touch, d.insets);
  }

 private:
  Vec2 size_{kDefaultWidth, kDefaultHeight};
  float pixelsPerDp_ = 1.0f;
  bool touch_ = false;
  SafeInsets insets_;
  float textScale_ = 1.0f;
};

}  // namespace sky
