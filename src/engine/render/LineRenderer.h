#pragma once
// A polyline drawn as a flat band facing the camera: guide lines, paths, debug rays.
#include "engine/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace sky {

class LineRenderer final : public Renderer {
  SKY_COMPONENT(LineRenderer)

  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0u); }
  void SetPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
  }
  Vec3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0.0f);
  }
  void SetPositions(std::vector<Vec3> list) { positions = std::move(list); }
  // Where the points are in the world (applies the transform when not in world space).
  std::vector<Vec3> WorldPositions() const;

  static void Reflect(Reflector<LineRenderer>& r);
};

}  // namespace sky
