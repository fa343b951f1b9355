#pragma once
// An axis-aligned box: the extent of a mesh, or a collider's box in world space.
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace sky {

struct Bounds {
  SKY_RECORD(Bounds)
  Vec3 center{0.0f};
  Vec3 size{0.0f};

  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  bool Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  // Grows the box to hold p.
  void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

  static void Reflect(Reflector<Bounds>& r) { r.Field("center", &Bounds::center).Field("size", &Bounds::size); }
};

}  // namespace sky
