/*
 * Supplies a line's points in world space and exposes its settings to reflection.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Transform.h"

namespace sky {

std::vector<Vec3> LineRenderer::WorldPositions() const {
  // World-space points are returned as stored, and so are those of a line with no object to
  // transform them.
  if (useWorldSpace || !gameObject_) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  const Mat4 m = transform().localToWorldMatrix();
  // The w of 1 lets the matrix's translation move the point.
  for (const Vec3& p : positions) out.push_back(Vec3(m * Vec4(p, 1.0f)));
  return out;
}

void LineRenderer::Reflect(Reflector<LineRenderer>& r) {
  r.Base<Renderer>();
  r.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
  // Writing the count goes through SetPositionCount, so a negative number empties the list.
  r.Property<int>(
      "positionCount", [](LineRenderer& l) { return l.positionCount(); },
      [](LineRenderer& l, const int& n) { l.SetPositionCount(n); });
}

}  // namespace sky
