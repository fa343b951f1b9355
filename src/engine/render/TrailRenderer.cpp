/*
 * Feeds the object's position and the game time into Step once per LateUpdate, which keeps points_
 * ordered by age.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Scene.h"

namespace sky {

void TrailRenderer::LateUpdate() { Step(transform().position(), Component::time().time); }

void TrailRenderer::Step(const Vec3& head, double now) {
  while (!points_.empty() && now - points_.front().birthTime > static_cast<double>(time)) points_.pop_front();
  // Old points are dropped before this check, so a ribbon still runs out after emitting is
  // switched off.
  if (!emitting) return;
  // Distance is measured from the last recorded point, not the last frame, so slow movement adds
  // up: at 0.04 per frame and a 0.1 minimum, every third frame records.
  if (points_.empty() || Math::Distance(points_.back().position, head) >= minVertexDistance)
    points_.push_back(TrailPoint{head, now});
}

void TrailRenderer::Reflect(Reflector<TrailRenderer>& r) {
  r.Base<Renderer>();
  r.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor);
  r.Property<int>("positionCount", [](TrailRenderer& t) { return t.positionCount(); });
  r.Op("Clear", &TrailRenderer::Clear);
}

}  // namespace sky
