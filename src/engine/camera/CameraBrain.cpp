/*
 * Each LateUpdate picks the live virtual camera, has it update its state, and writes either its
 * pose or a mix of that pose with the one held when the blend began. The pose written last stays
 * in output_, where the next blend starts, so a switch in the middle of a blend carries on from
 * the view as shown.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

// hasOutput_ stays false here, so the first live camera is cut to rather than blended to from this
// pose.
void CameraBrain::Awake() { output_ = CameraPose{transform().position(), transform().rotation(), output_.fieldOfView}; }

void CameraBrain::OnEnable() {
  // Coming back on: the view held while off is where the next blend starts, even when the
  // same camera is still live (it has moved on while the view was held).
  if (hasOutput_) {
    output_ = CameraPose{transform().position(), transform().rotation(), output_.fieldOfView};
    resumed_ = true;
  }
}

void CameraBrain::LateUpdate() { ManualUpdate(time().unscaledDeltaTime); }

float CameraBrain::BlendWeight() const { return blending_ ? activeBlend_.Weight(blendElapsed_) : 1.0f; }

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  const VirtualCameraRegistry* registry = scene().FindSystem<VirtualCameraRegistry>();
  if (!registry) return nullptr;
  for (VirtualCamera* v : registry->cameras()) {
    if (v->IsPendingDestroy() || !v->isActiveAndEnabled() || !(LayerTable::Bit(v->gameObject().layer()) & cullingMask))
      continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationSerial() > best->activationSerial()))
      best = v;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  VirtualCamera* pick = PickLive();
  bool snap = false;
  const bool resumed = resumed_;
  // Cleared before any early return, so a resume counts for one update only, even if no camera is
  // live then.
  resumed_ = false;
  if (pick != live_.Get() || (resumed && pick)) {
    // After an update with no live camera hadLive_ is false, so the next camera cuts in.
    const bool fromView = hasOutput_ && hadLive_;
    live_.Reset(pick);
    snap = true;
    if (pick && fromView && !defaultBlend.IsCut()) {
      // A copy, so changing defaultBlend does not disturb a blend already under way.
      activeBlend_ = defaultBlend;
      blendFrom_ = output_;
      blendElapsed_ = 0.0f;
      blending_ = true;
    } else {
      blending_ = false;
    }
  }
  if (!pick) {
    // Nothing live: the view stays where it is.
    hadLive_ = false;
    blending_ = false;
    return;
  }
  hadLive_ = true;
  pick->UpdateState(dt, snap);
  const CameraPose target = pick->State();
  if (!blending_) {
    Write(target);
    return;
  }
  blendElapsed_ += dt;
  // The end is decided by time, not weight: a custom curve that finishes below 1 still lands
  // exactly on the target.
  if (blendElapsed_ >= activeBlend_.time) {
    blending_ = false;
    Write(target);
    return;
  }
  // The target is read anew each update, so the blend follows a moving camera. A linear 2 s blend
  // at 0.5 s has weight 0.25: a field of view going from 60 to 40 is then 55.
  const float w = activeBlend_.Weight(blendElapsed_);
  Write(CameraPose{blendFrom_.position + (target.position - blendFrom_.position) * w,
                   Math::Slerp(blendFrom_.rotation, target.rotation, w),
                   blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * w});
}

void CameraBrain::Write(const CameraPose& pose) {
  output_ = pose;
  hasOutput_ = true;
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  // The renderer's camera lives in another module; reach its lens through the field registry.
  for (auto& c : gameObject().components()) {
    if (c->IsPendingDestroy() || !c->Type().IsA("Camera")) continue;
    if (const FieldInfo* f = c->Type().FindField("fieldOfView")) f->cursor(c.get())->Set(Json(pose.fieldOfView));
  }
}

void CameraBrain::Reflect(Reflector<CameraBrain>& r) {
  r.Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("cullingMask", &CameraBrain::cullingMask)
      .Property<bool>("isBlending", [](CameraBrain& b) { return b.IsBlending(); })
      .Op("IsBlending", &CameraBrain::IsBlending)
      .Op("ActiveVirtualCamera", &CameraBrain::ActiveVirtualCamera);
}

}  // namespace sky
