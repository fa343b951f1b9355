/*
 * Works out where a virtual camera stands and how it is turned, and keeps the scene's list of such
 * cameras. An update passes the desired position through damping, aims from the damped result,
 * then writes the pose to the transform and caches it. The stateValid_ flag links the steps: while
 * it is false, damping snaps and State reads the transform instead of the cache. Enabling clears
 * the flag and an update sets it.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {
// Damping d closes 99% of a gap in d seconds: rate ln(100) / d.
constexpr float kDampRate = 4.6051702f;
// Incremented before use, so the first activation gets 1 and a serial of 0 means never enabled.
uint64_t gActivationSerial = 0;

float DampFraction(float damping, float dt) {
  // Zero, negative or not-a-number damping is rigid; a bad step moves nothing.
  if (!(damping > 0.0f)) return 1.0f;
  // With damping 1 and dt 0.02 this is 1 - exp(-0.092), about 0.088 of the gap. The exponential
  // makes two half steps close as much as one full step.
  const float f = 1.0f - std::exp(-kDampRate * dt / damping);
  return std::isfinite(f) ? Math::Clamp01(f) : 0.0f;
}
}  // namespace

void VirtualCameraRegistry::Join(VirtualCamera& c) {
  auto& list = c.scene().System<VirtualCameraRegistry>().cameras_;
  // The search keeps a second Join from listing the camera twice.
  if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

void VirtualCameraRegistry::Leave(VirtualCamera& c) {
  VirtualCameraRegistry* r = c.scene().FindSystem<VirtualCameraRegistry>();
  if (!r) return;
  r->cameras_.erase(std::remove(r->cameras_.begin(), r->cameras_.end(), &c), r->cameras_.end());
}

void VirtualCamera::Awake() { VirtualCameraRegistry::Join(*this); }
void VirtualCamera::OnDestroy() { VirtualCameraRegistry::Leave(*this); }

void VirtualCamera::OnEnable() {
  activationSerial_ = ++gActivationSerial;
  stateValid_ = false;
}

CameraPose VirtualCamera::State() const {
  if (stateValid_) return state_;
  return CameraPose{transform().position(), transform().rotation(), lens.fieldOfView};
}

Vec3 VirtualCamera::DesiredPosition() const {
  const Transform* f = follow.Get();
  if (!hasBody || !f) return transform().position();
  return f->position() + f->rotation() * body.followOffset;
}

Vec3 VirtualCamera::DampedPosition(const Vec3& desired, float dt, bool snap) {
  const Transform* f = follow.Get();
  if (snap || !stateValid_ || !hasBody || !f) {
    dampedPosition_ = desired;
    return dampedPosition_;
  }
  // Damping works on the target's own axes, so "z" is always along the target's heading.
  const Quat frame = f->rotation();
  // The world-space gap is turned into the target's axes, each part is cut to the share covered
  // this step, and the result is turned back before it is added.
  Vec3 local = glm::inverse(frame) * (desired - dampedPosition_);
  local.x *= DampFraction(body.xDamping, dt);
  local.y *= DampFraction(body.yDamping, dt);
  local.z *= DampFraction(body.zDamping, dt);
  dampedPosition_ += frame * local;
  return dampedPosition_;
}

Quat VirtualCamera::AimRotation(const Vec3& from, const AimComposer& composer) const {
  const Transform* target = lookAt.Get();
  if (!hasAim || !target) return transform().rotation();
  const Vec3 point = target->position() + target->rotation() * composer.trackedObjectOffset;
  const Vec3 dir = point - from;
  // Normalizing a near-zero vector would give no usable direction, so the current rotation stays.
  if (glm::length(dir) <= 1e-5f) return transform().rotation();
  // Looking straight up or down: keep the previous forward's heading as the up hint.
  const Vec3 n = glm::normalize(dir);
  const Vec3 up = std::fabs(glm::dot(n, Math::Up)) > 0.9999f ? transform().rotation() * Math::Forward : Math::Up;
  return Math::LookRotation(n, up);
}

void VirtualCamera::UpdateState(float dt, bool snap) {
  // Both results are computed before the transform is written, because their fallbacks read its
  // old pose.
  const Vec3 pos = DampedPosition(DesiredPosition(), dt, snap);
  const Quat rot = AimRotation(pos, aim);
  transform().SetPosition(pos);
  transform().SetRotation(rot);
  state_ = CameraPose{pos, rot, lens.fieldOfView};
  stateValid_ = true;
}

void VirtualCamera::Reflect(Reflector<VirtualCamera>& r) {
  r.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("lens", &VirtualCamera::lens)
      .Field("body", &VirtualCamera::body)
      .Field("aim", &VirtualCamera::aim)
      .Field("hasBody", &VirtualCamera::hasBody)
      .Field("hasAim", &VirtualCamera::hasAim);
}

}  // namespace sky
