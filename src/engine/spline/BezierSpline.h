#pragma once
// A path of cubic Bézier segments in the object's local space. Each point has an in and an out
// tangent, given as offsets from the point: the segment from point i to point i+1 has the
// control points p[i], p[i] + out[i], p[i+1] + in[i+1], p[i+1].
//
// Evaluate(t) and EvaluateTangent(t) take t in [0, 1] as the fraction of the path's length in
// world space, so an object moved with a steady t moves at a steady speed.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

#include <vector>

namespace sky {

struct BezierPoint {
  SKY_RECORD(BezierPoint)
  Vec3 position{0.0f};
  Vec3 inTangent{0.0f};
  Vec3 outTangent{0.0f};

  bool operator==(const BezierPoint&) const = default;
  static void Reflect(Reflector<BezierPoint>& r) {
    r.Field("position", &BezierPoint::position)
        .Field("inTangent", &BezierPoint::inTangent)
        .Field("outTangent", &BezierPoint::outTangent);
  }
};

class BezierSpline : public Component {
  SKY_COMPONENT(BezierSpline)

  std::vector<BezierPoint> points;

  BezierSpline() = default;
  BezierSpline(const BezierSpline& o) : Component(o), points(o.points) {}

  void AddPoint(const Vec3& position, const Vec3& inTangent, const Vec3& outTangent) {
    points.push_back({position, inTangent, outTangent});
  }
  size_t segmentCount() const { return points.size() < 2 ? 0 : points.size() - 1; }

  // World position at the fraction t of the length (clamped). One point: that point; none: the
  // object's position.
  Vec3 Evaluate(float t) const;
  // World direction of travel (unit) at t; the object's forward when the path has no direction.
  Vec3 EvaluateTangent(float t) const;
  // World length of the whole path.
  float length() const;

  // Local position and local derivative on one segment at its own parameter u in [0, 1].
  Vec3 SegmentPoint(size_t segment, float u) const;
  Vec3 SegmentDerivative(size_t segment, float u) const;

  static void Reflect(Reflector<BezierSpline>& r);

 private:
  // Arc-length table in world space, rebuilt when the points or the transform change.
  struct Table {
    std::vector<BezierPoint> points;
    Mat4 toWorld{0.0f};
    std::vector<float> distance;  // cumulative, one per sample; samples are kSamples per segment
    bool valid = false;
  };
  static constexpr int kSamples = 32;
  const Table& table() const;
  // Segment and its parameter at the fraction t of the length.
  void Locate(float t, size_t& segment, float& u) const;
  mutable Table table_;
};

}  // namespace sky
