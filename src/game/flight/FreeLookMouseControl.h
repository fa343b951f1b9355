#pragma once
// Mouse orbit of a free-look camera (desktop): drag with the button to turn, the wheel to zoom
// the three orbits between minRadius and maxRadius, R to put the rig back.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace sky {

class FreeLookCamera;

class FreeLookMouseControl : public Component {
  SKY_COMPONENT(FreeLookMouseControl)

  Vec3 defaultPos{0.0f};
  Quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<FreeLookCamera> freeLookCamera;
  float zoomSpeed = 5.0f;
  float minRadius = 2.0f;
  float maxRadius = 15.0f;
  int32_t mouseButton = 0;
  bool isDragging = false;
  // Set while a catalogue part is being placed: the edit camera ignores pointer drags.
  static inline bool DontMove = false;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<FreeLookMouseControl>& r);

 private:
  bool PartBeingDragged() const;
};

}  // namespace sky
