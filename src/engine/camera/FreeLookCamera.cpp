/*
 * Places a camera on an orbit around the followed transform: the x axis is a heading in degrees,
 * and the y axis runs from 0 at the bottom orbit to 1 at the top. UpdateState reads the axes
 * first, then damps the target's position, adds the orbit offset, and aims from the resulting
 * point. The pose goes both to the transform and to state_.
 */
#include "engine/camera/FreeLookCamera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"

namespace sky {
namespace {
// The curve is at p1 for u = 0 and at p2 for u = 1; p0 and p3 only shape the slopes there.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}
}  // namespace

FreeLookCamera::FreeLookCamera() {
  xAxis.maxSpeed = 300.0f;
  xAxis.inputAxisName = "Mouse X";
  yAxis.maxSpeed = 2.0f;
  yAxis.inputAxisName = "Mouse Y";
  yAxis.value = 0.5f;
  orbits[kTop] = Orbit{4.5f, 1.75f};
  orbits[kMiddle] = Orbit{2.5f, 3.0f};
  orbits[kBottom] = Orbit{0.4f, 1.3f};
}

Orbit FreeLookCamera::OrbitAt(float y) const {
  y = Math::Clamp01(y);
  // Points are (radius, height); the ends are mirrored so the curve passes through all three.
  const Vec2 bottom(orbits[kBottom].radius, orbits[kBottom].height);
  const Vec2 middle(orbits[kMiddle].radius, orbits[kMiddle].height);
  const Vec2 top(orbits[kTop].radius, orbits[kTop].height);
  Vec2 p;
  if (y <= 0.5f)
    p = CatmullRom(2.0f * bottom - middle, bottom, middle, top, y * 2.0f);
  else
    p = CatmullRom(bottom, middle, top, 2.0f * top - middle, (y - 0.5f) * 2.0f);
  // The curve points hold (radius, height) but Orbit takes height first, hence the swap.
  return Orbit{p.y, p.x};
}

Vec3 FreeLookCamera::OffsetFor(float headingDegrees, float y) const {
  const Orbit o = OrbitAt(y);
  // Heading 0 puts the camera on the target's world -Z side, whichever way the target faces.
  const Vec3 dir = Math::AngleAxis(headingDegrees, Math::Up) * Vec3(0.0f, 0.0f, -1.0f);
  return dir * o.radius + Vec3(0.0f, o.height, 0.0f);
}

// Uses the target's position undamped, so it can differ from where UpdateState puts the camera
// while the target moves.
Vec3 FreeLookCamera::DesiredPosition() const {
  const Transform* f = follow.Get();
  if (!f) return transform().position();
  return f->position() + OffsetFor(xAxis.value, yAxis.value);
}

// With an empty name ReadAxes leaves inputAxisValue as it is, so the game can feed it by hand.
// Zeroing it here keeps the last mouse reading from turning the camera forever.
void FreeLookCamera::SetAxisInput(bool on) {
  xAxis.inputAxisName = on ? "Mouse X" : "";
  yAxis.inputAxisName = on ? "Mouse Y" : "";
  xAxis.inputAxisValue = 0.0f;
  yAxis.inputAxisValue = 0.0f;
}

void FreeLookCamera::ReadAxes(float dt) {
  Input* in = scene().FindSystem<Input>();
  for (AxisState* a : {&xAxis, &yAxis}) {
    if (!a->inputAxisName.empty()) a->inputAxisValue = in ? in->GetAxis(a->inputAxisName) : 0.0f;
    // The value is a rate: an input of 0.5 at 300 degrees per second over 0.02 s turns the heading
    // by 3 degrees.
    a->value += (a->invertInput ? -1.0f : 1.0f) * a->inputAxisValue * a->maxSpeed * dt;
  }
  // Wraps the heading into -180..180, so 190 becomes -170, while the height stops at its ends.
  xAxis.value = Math::Repeat(xAxis.value + 180.0f, 360.0f) - 180.0f;
  yAxis.value = Math::Clamp01(yAxis.value);
}

void FreeLookCamera::UpdateState(float dt, bool snap) {
  ReadAxes(dt);
  const Transform* f = follow.Get();
  Vec3 pos;
  if (f) {
    // The target's motion is damped; the orbit itself answers the axes at once.
    const Vec3 target = DampedPosition(f->position(), dt, snap);
    pos = target + OffsetFor(xAxis.value, yAxis.value);
  } else {
    pos = transform().position();
  }
  const float y = yAxis.value;
  AimComposer composer;
  // Blends the rigs' aim offsets over the same two halves as OrbitAt: y = 0.75 is midway between
  // middle and top.
  composer.trackedObjectOffset =
      y <= 0.5f
          ? Math::Lerp(rigs[kBottom].aim.trackedObjectOffset, rigs[kMiddle].aim.trackedObjectOffset, y * 2.0f)
          : Math::Lerp(rigs[kMiddle].aim.trackedObjectOffset, rigs[kTop].aim.trackedObjectOffset, (y - 0.5f) * 2.0f);
  // Needs the final pos, since the aim is worked out from where the camera will stand.
  const Quat rot = AimRotation(pos, composer);
  transform().SetPosition(pos);
  transform().SetRotation(rot);
  state_ = CameraPose{pos, rot, lens.fieldOfView};
  stateValid_ = true;
}

void FreeLookCamera::Reflect(Reflector<FreeLookCamera>& r) {
  r.Base<VirtualCamera>()
      .Field("xAxis", &FreeLookCamera::xAxis)
      .Field("yAxis", &FreeLookCamera::yAxis)
      .Field("orbits", &FreeLookCamera::orbits)
      .Field("rigs", &FreeLookCamera::rigs)
      .Op("SetAxisInput", &FreeLookCamera::SetAxisInput);
}

}  // namespace sky
