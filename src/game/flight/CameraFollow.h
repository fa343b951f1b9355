#pragma once
// Small follow helpers for camera objects: a virtual camera that follows its parent, an object
// that keeps a target's height, and a stick that leaves no input behind when hidden.
#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class Joystick;

class SetFollowLook : public Component {
  SKY_COMPONENT(SetFollowLook)
  // The virtual camera on this object follows and looks at this object's parent.
  void SetFollow();
  static void Reflect(Reflector<SetFollowLook>& r);
};

class ForceFollow : public Component {
  SKY_COMPONENT(ForceFollow)
  Ref<Transform> target;
  void Update() override;
  static void Reflect(Reflector<ForceFollow>& r);
};

class JoystickInputReset : public Component {
  SKY_COMPONENT(JoystickInputReset)
  Ref<Joystick> joystick;
  void OnDisable() override;
  static void Reflect(Reflector<JoystickInputReset>& r);
};

}  // namespace sky
