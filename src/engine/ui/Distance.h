#pragma once
// Signed distances of the simple shapes that drawn sprites are made of (negative inside, in the
// units of the point given), shared by every picture painted from a distance function.
#include "engine/Math.h"

#include <algorithm>

namespace sky::distance {

// A box centred on the origin, `half` its half size, its corners rounded by `r`.
inline float RoundedBox(Vec2 p, Vec2 half, float r) {
  const Vec2 q = glm::abs(p) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke from `a` to `b` with round ends, reaching `width` from its middle line. A stroke of
// no length is a dot.
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.0f ? Math::Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
  return glm::length(pa - ba * h) - width;
}

}  // namespace sky::distance
