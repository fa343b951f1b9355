#pragma once
// The flight camera's lens and lag: turbo narrows the view from 60 to 40 degrees and lets the
// follow camera trail the plane further behind.
#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class CameraBrain;
class SimpleAirPlaneController;
class VirtualCamera;

class SimpleAirplaneCamera : public Component {
  SKY_COMPONENT(SimpleAirplaneCamera)

  Ref<CameraBrain> brain;
  Ref<SimpleAirPlaneController> airPlaneController;
  Ref<VirtualCamera> freeLook;
  float cameraDefaultFov = 60.0f;
  float cameraTurboFov = 40.0f;

  void Start() override;
  void Update() override;
  // Eases the lens toward `fov`, a step of this frame's time.
  void ChangeCameraFov(float fov);

  static void Reflect(Reflector<SimpleAirplaneCamera>& r);
};

}  // namespace sky
