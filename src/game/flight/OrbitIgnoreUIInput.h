#pragma once
// Touch orbit of a free-look camera: one finger dragging outside the UI turns the view.
#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class FreeLookCamera;

class OrbitIgnoreUIInput : public Component {
  SKY_COMPONENT(OrbitIgnoreUIInput)

  Ref<FreeLookCamera> freeLookCam;
  float sensitivityX = 0.2f;
  float sensitivityY = 0.2f;

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<OrbitIgnoreUIInput>& r);
};

}  // namespace sky
