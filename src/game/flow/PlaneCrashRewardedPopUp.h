#pragma once
// On the crash popup: its close button appears only 3 s after the popup opens, so the two
// recoveries are seen first.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace sky {

class PlaneCrashRewardedPopUp : public Component {
  SKY_COMPONENT(PlaneCrashRewardedPopUp)

  static constexpr double kCloseDelay = 3.0;
  Ref<GameObject> crossBtn;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<PlaneCrashRewardedPopUp>& r);

 private:
  InvokeHandle show_;
};

}  // namespace sky
