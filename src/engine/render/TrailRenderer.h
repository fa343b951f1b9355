#pragma once
// A ribbon left behind a moving object (the wing-tip trails). While it is enabled and
// emitting, it records its object's world position each frame (after LateUpdate movement,
// whenever the object moved at least `minVertexDistance`); points older than `time` seconds
// of game time drop off. It records headless too, so the ribbon is data the front end only
// draws: width runs from `startWidth` at the newest point to `endWidth` at the oldest.
#include "engine/Math.h"
#include "engine/render/Renderer.h"

#include <deque>

namespace sky {

struct TrailPoint {
  Vec3 position{0.0f};
  double birthTime = 0.0;  // game time it was recorded
};

class TrailRenderer final : public Renderer {
  SKY_COMPONENT(TrailRenderer)

  float time = 1.0f;  // seconds a point lives
  float startWidth = 0.045f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0.0f};

  // Recorded points, oldest first (the object's current position is not among them).
  const std::deque<TrailPoint>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Forget every recorded point (after a teleport, so no ribbon spans the jump).
  void Clear() { points_.clear(); }
  // Width and colour at a point's age, 0 newest .. 1 oldest.
  float WidthAt(float t01) const { return Math::LerpUnclamped(startWidth, endWidth, Math::Clamp01(t01)); }
  Color ColorAt(float t01) const { return Math::Lerp(startColor, endColor, t01); }

  void LateUpdate() override;
  void OnDisable() override { points_.clear(); }

  static void Reflect(Reflector<TrailRenderer>& r);

 private:
  // Drops points older than `time` at game time `now` and records `head` when it moved far enough.
  void Step(const Vec3& head, double now);
  std::deque<TrailPoint> points_;
  friend class TrailRendererTestAccess;
};

}  // namespace sky
