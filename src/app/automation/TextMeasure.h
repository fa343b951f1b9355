#pragma once
// How a label's text lays out in its box, measured with the same font files and the same
// line breaking as the UI renderer, so a headless run can tell whether a text fits what is drawn
// for it. Reads only the fonts' metrics: no pixels, no GL.
#include "engine/ui/TextFit.h"

#include <memory>
#include <string>
#include <string_view>

namespace sky {

class TextMeasure {
 public:
  using Fit = TextBlock;

  // Loads the regular and bold faces from the font folder; a missing file leaves measuring off.
  explicit TextMeasure(const std::string& fontDir);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  bool loaded() const;
  // Lays `text` out at `pixelSize` in a box `boxWidth` wide, breaking at spaces as the renderer
  // does when `wrap` is on.
  Fit Measure(std::string_view text, float boxWidth, float pixelSize, bool bold, bool wrap = true) const;
  // The size a label is drawn at in `box` (pixels) and how it lays out there, as the renderer
  // sizes it (engine/ui/TextFit.h). Without fonts nothing is fitted: the grown size, fitting.
  FittedText FitText(std::string_view text, Vec2 box, const TextSizing& sizing, bool bold) const;

 private:
  struct Face;
  std::unique_ptr<Face> regular_, bold_;
};

}  // namespace sky
