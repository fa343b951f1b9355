#pragma once
// What a player goes by on the driver's `screen` answer: the controls by the words or the
// pictures they show, the rectangles things are drawn in, and a tap in a control's middle.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::test {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // from the top-left, as the answer gives them
  float bottom() const { return y + h; }
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
inline Rect RectOf(const Json& rect) {
  return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

// A run of `scene` laid out at a window of `width` by `height` pixels (a phone shape is a touch
// device, as `--window` makes it).
inline AppOptions ShapedRun(const std::string& scene, int width, int height) {
  AppOptions o;
  o.sceneName = scene;
  o.windowWidth = width;
  o.windowHeight = height;
  return o;
}

inline Json ScreenOf(DrivenRun& r, const std::string& checkpoint) { return r.Do(checkpoint, R"({"cmd":"screen"})"); }

// The first control that shows `look`, as its words or as one of its pictures, or null.
inline Json ControlShowing(const Json& screen, const std::string& look) {
  for (const Json& c : screen["controls"]) {
    if (c.value("text", "") == look) return c;
    for (const Json& icon : c.value("icons", Json::array()))
      if (icon == look) return c;
  }
  return nullptr;
}

// The shown panel at `path`, or null.
inline Json PanelAt(const Json& screen, const std::string& path) {
  for (const Json& p : screen["panels"])
    if (p["path"] == path) return p;
  return nullptr;
}

// Taps the middle of the control that shows `look`; it must be there and take the tap.
inline void TapOn(DrivenRun& r, const std::string& checkpoint, const std::string& look) {
  const Json c = ControlShowing(ScreenOf(r, checkpoint), look);
  ASSERT_TRUE(c.is_object()) << checkpoint << ": no control shows \"" << look << "\"";
  ASSERT_TRUE(c["takesTaps"].get<bool>()) << checkpoint << ": \"" << look << "\" takes no taps";
  const Rect b = RectOf(c["rect"]);
  const Json took = r.Do(checkpoint, R"({"cmd":"tap","x":)" + std::to_string(b.x + b.w * 0.5f) + R"(,"y":)" +
                                         std::to_string(b.y + b.h * 0.5f) + "}");
  ASSERT_TRUE(took["took"].is_object()) << checkpoint << ": " << took.dump();
  EXPECT_EQ(took["took"]["path"], c["path"]) << checkpoint;
}

}  // namespace sky::test
