#pragma once
// On a rewarded-ad button: each time it is enabled, the button is pressable only if a
// rewarded ad is ready at that moment.
#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace sky {

class CheckIsRewardedAvaliable : public Component {
  SKY_COMPONENT(CheckIsRewardedAvaliable)

  Ref<Button> button;  // the button on the same object when not set

  void OnEnable() override;

  static void Reflect(Reflector<CheckIsRewardedAvaliable>& r);
};

}  // namespace sky
