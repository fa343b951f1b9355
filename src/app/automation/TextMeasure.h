#pragma once
// How a label's text lays out in its box, measured with the same font files and the same
// line breaking as the UI renderer, so a headless run can tell whether a text fits what is drawn
// for it. Reads only the fonts' metrics: no pixels, no GL.
#include <memory>
#include <string>
#include <string_view>

namespace sky {

class TextMeasure {
 public:
  struct Fit {
    int lines = 0;
    float width = 0.0f;   // the widest line, pixels
    float height = 0.0f;  // the block, pixels
    bool wordTooWide = false;  // a single word is wider than the box: it runs out of it
  };

  // Loads the regular and bold faces from the font folder; a missing file leaves measuring off.
  explicit TextMeasure(const std::string& fontDir);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  bool loaded() const;
  // Lays `text` out at `pixelSize` in a box `boxWidth` wide, breaking at spaces as the renderer
  // does when `wrap` is on.
  Fit Measure(std::string_view text, float boxWidth, float pixelSize, bool bold, bool wrap = true) const;

 private:
  struct Face;
  std::unique_ptr<Face> regular_, bold_;
};

}  // namespace sky
