/*
 * Keeps camera objects and the stick in step with other objects: a virtual camera is aimed at its
 * parent on request, a height is copied every update, and stick input is zeroed on disable. Each
 * helper does nothing when its reference is empty.
 */
#include "game/flight/CameraFollow.h"

#include "engine/GameObject.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Joystick.h"

namespace sky {

void SetFollowLook::SetFollow() {
  VirtualCamera* cam = gameObject().GetComponent<VirtualCamera>();
  Transform* parent = transform().parent();
  if (!cam || !parent) return;
  cam->follow = Ref<Transform>(parent);
  cam->lookAt = Ref<Transform>(parent);
}

void SetFollowLook::Reflect(Reflector<SetFollowLook>& r) { r.Op("SetFollow", &SetFollowLook::SetFollow); }

void ForceFollow::Update() {
  Transform* t = target.Get();
  if (!t) return;
  // Only y changes: from (3, 1, 7), with the target at height 20, the object goes to (3, 20, 7).
  Vec3 p = transform().position();
  p.y = t->position().y;
  transform().SetPosition(p);
}

void ForceFollow::Reflect(Reflector<ForceFollow>& r) { r.Field("target", &ForceFollow::target); }

void JoystickInputReset::OnDisable() {
  if (Joystick* j = joystick.Get()) j->SetInput(0.0f, 0.0f);
}

void JoystickInputReset::Reflect(Reflector<JoystickInputReset>& r) {
  r.Field("joystick", &JoystickInputReset::joystick);
}

}  // namespace sky
