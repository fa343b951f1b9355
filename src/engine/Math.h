#pragma once
// Vector and rotation arithmetic in the game's conventions: left-handed, y up, degrees.
// The plane's own axes are x (right wing), y (up), z (nose). A positive angle about x lowers
// the nose, about y turns the nose right, about z raises the right wing; these are exactly the
// numbers glm's angle-axis rotation gives, so the handedness only matters when rendering.
// Euler angles are applied z, then x, then y, and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sky {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
};

namespace Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Value wrapped into [0, length).
inline float Repeat(float v, float length) {
  float r = v - std::floor(v / length) * length;
  return r >= length ? 0.0f : r;
}
// Angle wrapped into [0, 360).
inline float WrapAngle360(float deg) { return Repeat(deg, 360.0f); }
// Shortest signed difference b - a in (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = Repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation of Euler angles (degrees): z first, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Vec3& a, const Vec3& b);  // degrees, unsigned
// Angle from a to b seen about `axis`, negative when the turn is clockwise about it.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
Vec3 SafeNormalize(const Vec3& v);
inline float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace Math
}  // namespace sky
