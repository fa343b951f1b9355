#pragma once
// A camera position the brain can take over: a priority, a lens, a framing body that follows
// a target with per-axis damping, and an aim that looks at a target (plus an offset in the
// target's frame). Only the live one (chosen by the brain) is moved; it writes its pose to its
// own transform. Without a follow target it stays where its transform is; without a look-at
// target it keeps its transform's rotation.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/camera/CameraBlend.h"

#include <cstdint>
#include <vector>

namespace sky {

struct LensSettings {
  SKY_RECORD(LensSettings)
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  static void Reflect(Reflector<LensSettings>& r) {
    r.Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
  }
};

// Follows the target at an offset in the target's frame. Damping per axis (in the target's
// frame) is roughly the seconds taken to close most of a gap; 0 is rigid.
struct FramingBody {
  SKY_RECORD(FramingBody)
  Vec3 followOffset{0.0f, 0.0f, -10.0f};
  float xDamping = 1.0f;
  float yDamping = 1.0f;
  float zDamping = 1.0f;
  static void Reflect(Reflector<FramingBody>& r) {
    r.Field("followOffset", &FramingBody::followOffset)
        .Field("xDamping", &FramingBody::xDamping)
        .Field("yDamping", &FramingBody::yDamping)
        .Field("zDamping", &FramingBody::zDamping);
  }
};

// Looks at the look-at target's position plus trackedObjectOffset (in the target's frame).
struct AimComposer {
  SKY_RECORD(AimComposer)
  Vec3 trackedObjectOffset{0.0f};
  static void Reflect(Reflector<AimComposer>& r) { r.Field("trackedObjectOffset", &AimComposer::trackedObjectOffset); }
};

class VirtualCamera : public Component {
  SKY_COMPONENT(VirtualCamera)

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  LensSettings lens;
  FramingBody body;
  AimComposer aim;
  bool hasBody = true;  // false: no framing body (position is the transform's)
  bool hasAim = true;   // false: no aim (rotation is the transform's)

  FramingBody* Body() { return hasBody ? &body : nullptr; }
  AimComposer* Aim() { return hasAim ? &aim : nullptr; }

  // Order of activation: on equal priority the brain takes the most recently activated.
  uint64_t activationSerial() const { return activationSerial_; }
  // The pose it asked for in its last update (its transform's pose before the first).
  CameraPose State() const;
  // Moves to the pose for this step; `snap` ignores damping (the camera just went live).
  virtual void UpdateState(float dt, bool snap);
  // Forget the damped position: the next update snaps.
  void InvalidateState() { stateValid_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<VirtualCamera>& r);

 protected:
  // Where the body wants to be, and whether damping applies.
  virtual Vec3 DesiredPosition() const;
  Vec3 DampedPosition(const Vec3& desired, float dt, bool snap);
  Quat AimRotation(const Vec3& from, const AimComposer& composer) const;
  bool stateValid_ = false;
  Vec3 dampedPosition_{0.0f};
  CameraPose state_;

 private:
  uint64_t activationSerial_ = 0;
};

// The scene's virtual cameras as they come and go, so that a brain picks the live one from
// this short list instead of casting every component of the scene each frame. A camera joins
// when it wakes (its object first becomes active) and leaves when destroyed.
class VirtualCameraRegistry final : public SceneSystem {
 public:
  explicit VirtualCameraRegistry(Scene&) {}
  // In the order they woke.
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

  static void Join(VirtualCamera& c);
  static void Leave(VirtualCamera& c);

 private:
  std::vector<VirtualCamera*> cameras_;
};

}  // namespace sky
