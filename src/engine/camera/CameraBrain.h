#pragma once
// Sits on the real camera and drives it from the virtual cameras: the live one is the active,
// enabled virtual camera of highest priority on a layer in cullingMask (on a tie, the most
// recently activated). When the live camera changes, the brain blends from where the view was
// to the new camera with defaultBlend. It runs in LateUpdate on real time, so blends go on
// while the game is frozen. Switched off, it holds the view; switched on again, it blends
// from the held view to whatever is live then.
//
// The result goes to this object's transform and to the output pose; if the object carries a
// component of type "Camera" with a "fieldOfView" field, the field of view is written there.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"

namespace sky {

class CameraBrain final : public Component {
  SKY_COMPONENT(CameraBrain)

  CameraBlend defaultBlend;
  LayerMask cullingMask = kAllLayers;

  bool IsBlending() const { return blending_; }
  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  // The pose written last (the transform's pose before the first update).
  const CameraPose& OutputPose() const { return output_; }
  float OutputFieldOfView() const { return output_.fieldOfView; }
  // Blend progress in 0..1 (1 when not blending).
  float BlendWeight() const;

  // Chooses the live camera and updates the view by dt seconds (LateUpdate does this).
  void ManualUpdate(float dt);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(Reflector<CameraBrain>& r);

 private:
  VirtualCamera* PickLive() const;
  void Write(const CameraPose& pose);

  Ref<VirtualCamera> live_;
  CameraPose output_;
  CameraPose blendFrom_;
  CameraBlend activeBlend_;
  float blendElapsed_ = 0.0f;
  bool blending_ = false;
  bool hasOutput_ = false;
  bool hadLive_ = false;  // a camera was live at the last update
  bool resumed_ = false;  // switched back on since the last update: blend from the held view
};

}  // namespace sky
