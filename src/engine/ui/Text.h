/*
 * Holds a label's string, size, anchor and font as plain data on top of Graphic, with a name for
 * each anchor value.
 */
#pragma once
// A text label on the canvas.
#include "engine/ui/Graphic.h"

#include <string>

namespace sky {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
SKY_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
               {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
               {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
               {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
               {TextAnchor::LowerRight, "LowerRight"});

class Text final : public Graphic {
  SKY_COMPONENT(Text)

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;  // empty: the default font

  // Set in the body because the colour is inherited and cannot go in the initializer list; 0.196
  // is about 50 of 255, an opaque dark grey.
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

  static void Reflect(Reflector<Text>& r);
};

}  // namespace sky
