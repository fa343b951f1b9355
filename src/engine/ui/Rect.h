#pragma once
// An axis-aligned rectangle: corner (x, y) at its lower-left, width and height.
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace sky {

struct Rect {
  SKY_RECORD(Rect)
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the low side only, so two touching rectangles never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;

  static void Reflect(Reflector<Rect>& r) {
    r.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }
};

}  // namespace sky
