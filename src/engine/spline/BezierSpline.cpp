/*
 * Turns a fraction of the path's world length into a position or direction. Locate searches the
 * cached distance table for the segment and its parameter u, and SegmentPoint or SegmentDerivative
 * then evaluates the cubic there in local space. Evaluate and EvaluateTangent bring the result
 * into world space, or leave it local when there is no object.
 */
#include "engine/spline/BezierSpline.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace sky {
namespace {
// Control points of one segment.
struct Controls {
  Vec3 p0, p1, p2, p3;
};
// Reads pts[s + 1], so s must be below the segment count; callers check this first.
Controls ControlsOf(const std::vector<BezierPoint>& pts, size_t s) {
  const BezierPoint& a = pts[s];
  const BezierPoint& b = pts[s + 1];
  return {a.position, a.position + a.outTangent, b.position + b.inTangent, b.position};
}
}  // namespace

Vec3 BezierSpline::SegmentPoint(size_t segment, float u) const {
  if (points.empty()) return Vec3(0.0f);
  if (segment >= segmentCount()) return points.back().position;
  const Controls c = ControlsOf(points, segment);
  u = Math::Clamp01(u);
  const float v = 1.0f - u;
  // The four weights sum to 1; at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return v * v * v * c.p0 + 3.0f * v * v * u * c.p1 + 3.0f * v * u * u * c.p2 + u * u * u * c.p3;
}

Vec3 BezierSpline::SegmentDerivative(size_t segment, float u) const {
  if (segment >= segmentCount()) return Vec3(0.0f);
  const Controls c = ControlsOf(points, segment);
  u = Math::Clamp01(u);
  const float v = 1.0f - u;
  return 3.0f * v * v * (c.p1 - c.p0) + 6.0f * v * u * (c.p2 - c.p1) + 3.0f * u * u * (c.p3 - c.p2);
}

// The points are a public field that can change without notice, so the table keeps copies of the
// points and matrix it was built from and compares them on each call.
const BezierSpline::Table& BezierSpline::table() const {
  const Mat4 toWorld = gameObject_ ? transform().localToWorldMatrix() : Mat4(1.0f);
  if (table_.valid && table_.toWorld == toWorld && table_.points == points) return table_;
  table_.points = points;
  table_.toWorld = toWorld;
  table_.distance.clear();
  const size_t segments = segmentCount();
  table_.distance.reserve(segments * kSamples + 1);
  float total = 0.0f;
  Vec3 prev = Vec3(toWorld * Vec4(SegmentPoint(0, 0.0f), 1.0f));
  // This entry exists even without segments, so distance.back() is valid on any built table.
  table_.distance.push_back(0.0f);
  for (size_t s = 0; s < segments; ++s)
    for (int k = 1; k <= kSamples; ++k) {
      // Samples are transformed before measuring, so scaling of the object counts towards the
      // length. Two segments give 65 entries, as the shared point is stored once.
      const Vec3 p = Vec3(toWorld * Vec4(SegmentPoint(s, static_cast<float>(k) / kSamples), 1.0f));
      total += glm::length(p - prev);
      prev = p;
      table_.distance.push_back(total);
    }
  table_.valid = true;
  return table_;
}

void BezierSpline::Locate(float t, size_t& segment, float& u) const {
  segment = 0;
  u = 0.0f;
  const size_t segments = segmentCount();
  if (segments == 0) return;
  const Table& tab = table();
  const float total = tab.distance.back();
  t = Math::Clamp01(t);
  if (!(total > 0.0f)) {
    // A path that goes nowhere: spread t evenly over the segments.
    const float x = t * static_cast<float>(segments);
    // With three segments, t = 1 gives x = 3; the limit selects segment 2 and leaves u = 1.
    segment = std::min(static_cast<size_t>(x), segments - 1);
    u = x - static_cast<float>(segment);
    return;
  }
  const float target = t * total;
  // First sample at or beyond the target distance, then interpolate within its step.
  auto it = std::lower_bound(tab.distance.begin(), tab.distance.end(), target);
  size_t idx = static_cast<size_t>(it - tab.distance.begin());
  if (idx == 0) return;
  if (idx >= tab.distance.size()) idx = tab.distance.size() - 1;
  const float d0 = tab.distance[idx - 1], d1 = tab.distance[idx];
  // For distances 0, 1, 3 and a target of 2, idx is 2 and f is 0.5, so the sample is 1.5. Equal
  // distances would divide by zero, hence the check.
  const float f = d1 > d0 ? (target - d0) / (d1 - d0) : 0.0f;
  const float sample = static_cast<float>(idx - 1) + f;  // in sample steps from the start
  // Sample 48 is segment 1 at u = 0.5. The very last sample would fall one segment too far and is
  // held to the end of the last one.
  segment = std::min(static_cast<size_t>(sample / kSamples), segments - 1);
  u = Math::Clamp01((sample - static_cast<float>(segment * kSamples)) / kSamples);
}

Vec3 BezierSpline::Evaluate(float t) const {
  if (points.empty()) return gameObject_ ? transform().position() : Vec3(0.0f);
  size_t s;
  float u;
  Locate(t, s, u);
  const Vec3 local = segmentCount() ? SegmentPoint(s, u) : points.front().position;
  return gameObject_ ? transform().TransformPoint(local) : local;
}

Vec3 BezierSpline::EvaluateTangent(float t) const {
  const Vec3 fallback = gameObject_ ? transform().forward() : Math::Forward;
  if (segmentCount() == 0) return fallback;
  size_t s;
  float u;
  Locate(t, s, u);
  Vec3 d = SegmentDerivative(s, u);
  // Only a nearly zero derivative gets here, where normalising would give no usable direction.
  if (glm::length(d) < 1e-6f) {
    // No tangent here (a point with a zero handle): the curve leaves towards the next control
    // point that differs, and elsewhere a short chord shows the way.
    const Controls c = ControlsOf(points, s);
    if (u < 1e-3f)
      d = glm::length(c.p2 - c.p0) > 1e-6f ? c.p2 - c.p0 : c.p3 - c.p0;
    else if (u > 1.0f - 1e-3f)
      d = glm::length(c.p3 - c.p1) > 1e-6f ? c.p3 - c.p1 : c.p3 - c.p0;
    else
      d = SegmentPoint(s, u + 0.01f) - SegmentPoint(s, u - 0.01f);
  }
  const Mat4 toWorld = gameObject_ ? transform().localToWorldMatrix() : Mat4(1.0f);
  // With w = 0 the matrix rotates and scales the direction but leaves out the object's
  // translation.
  const Vec3 w = Vec3(toWorld * Vec4(d, 0.0f));
  const float len = glm::length(w);
  return len > 1e-9f ? w / len : fallback;
}

float BezierSpline::length() const {
  if (segmentCount() == 0) return 0.0f;
  return table().distance.back();
}

void BezierSpline::Reflect(Reflector<BezierSpline>& r) {
  r.Field("points", &BezierSpline::points).Property<float>("length", [](BezierSpline& s) { return s.length(); });
}

}  // namespace sky
