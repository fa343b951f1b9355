#include "game/flow/PlaneCrashRewardedPopUp.h"

#include "engine/Scene.h"

namespace sky {

void PlaneCrashRewardedPopUp::OnEnable() {
  if (crossBtn) crossBtn->SetActive(false);
  // A delay left from an earlier opening would show the button early this time.
  scene().scheduler().Cancel(show_);
  Ref<GameObject> cross = crossBtn;
  show_ = scene().scheduler().Invoke(this, kCloseDelay, [cross] {
    if (cross) cross->SetActive(true);
  });
}

void PlaneCrashRewardedPopUp::OnDisable() {
  scene().scheduler().Cancel(show_);
  show_ = {};
}

void PlaneCrashRewardedPopUp::Reflect(Reflector<PlaneCrashRewardedPopUp>& r) {
  r.Field("crossBtn", &PlaneCrashRewardedPopUp::crossBtn);
}

}  // namespace sky
