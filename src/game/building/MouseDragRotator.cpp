/*
 * Orbits this object around a target by keeping two running angles and rebuilding the whole pose
 * from them. Start seeds the angles from the current rotation; LateUpdate changes them and writes
 * the pose only while one finger or the mouse button is down.
 */
#include "game/building/MouseDragRotator.h"

#include "engine/Scene.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace sky {

void MouseDragRotator::Start() {
  const Vec3 e = transform().eulerAngles();
  // The names cross over: x_ is the yaw, an angle about the y axis, and y_ is the pitch, about the
  // x axis.
  x_ = e.y;
  y_ = e.x;
  // The cursor is never locked or hidden in our front ends; nothing to release.
}

float MouseDragRotator::ClampAngle(float angle, float min, float max) {
  // fmod keeps the sign, so -370 becomes -10 rather than 350 and stays inside the default limits
  // of -20 to 80.
  float a = std::fmod(angle, 360.0f);
  if (a < -360.0f) a += 360.0f;
  if (a > 360.0f) a -= 360.0f;
  return std::clamp(a, min, max);
}

void MouseDragRotator::LateUpdate() {
  Transform* t = target.Get();
  if (!t) return;
  const Input& input = scene().System<Input>();
  float dx = 0.0f, dy = 0.0f;
  if (input.touchCount() == 1) {
    // One finger drags like the mouse: its movement in pixels on the same axis scale.
    const Touch touch = input.GetTouch(0);
    dx = touch.deltaPosition.x * Input::kMouseAxisScale;
    dy = touch.deltaPosition.y * Input::kMouseAxisScale;
  } else if (input.touchCount() == 0 && input.GetMouseButton(0)) {
    dx = input.GetAxis("Mouse X");
    dy = input.GetAxis("Mouse Y");
  } else {
    return;
  }
  const float dt = time().deltaTime;
  x_ += dx * xSpeed * dt;
  // Only the pitch is limited. With dy = 1, ySpeed = 120 and dt = 0.02 it falls by 2.4 degrees.
  y_ = ClampAngle(y_ - dy * ySpeed * dt, yMinLimit, yMaxLimit);
  const Quat rotation = Math::Euler(Vec3(y_, x_, 0.0f));
  transform().SetRotation(rotation);
  transform().SetPosition(rotation * Vec3(0.0f, 0.0f, -distance) + t->position());
}

void MouseDragRotator::Reflect(Reflector<MouseDragRotator>& r) {
  r.Field("target", &MouseDragRotator::target);
  r.Field("distance", &MouseDragRotator::distance);
  r.Field("xSpeed", &MouseDragRotator::xSpeed);
  r.Field("ySpeed", &MouseDragRotator::ySpeed);
  r.Field("yMinLimit", &MouseDragRotator::yMinLimit);
  r.Field("yMaxLimit", &MouseDragRotator::yMaxLimit);
  r.Property<float>("x", [](MouseDragRotator& m) { return m.x(); });
  r.Property<float>("y", [](MouseDragRotator& m) { return m.y(); });
}

}  // namespace sky
