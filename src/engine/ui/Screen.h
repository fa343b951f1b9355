#pragma once
// The size of the screen the UI is laid out on, in pixels. The front end sets it from the
// window (and on every resize); headless runs keep the default.
#include "engine/Math.h"
#include "engine/Scene.h"

namespace sky {

class Screen final : public SceneSystem {
 public:
  static constexpr float kDefaultWidth = 1280.0f;
  static constexpr float kDefaultHeight = 720.0f;

  explicit Screen(Scene&) {}

  float width() const { return size_.x; }
  float height() const { return size_.y; }
  Vec2 size() const { return size_; }
  // Sizes below one pixel are raised to one: layout divides by them.
  void SetSize(float w, float h) { size_ = {std::max(1.0f, w), std::max(1.0f, h)}; }

 private:
  Vec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace sky
