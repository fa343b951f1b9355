#pragma once
// The claim buttons of the completion panel: claim pays the completed order's pay once; the
// double claim pays it twice once the player has watched a rewarded ad. The first claim of an
// install also gives the second plane, half a second later.
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace sky {

class OrderCompleteScreen : public Component {
  SKY_COMPONENT(OrderCompleteScreen)

  static constexpr float kGiftDelay = 0.5f;  // game seconds

  // Scene bindings of this panel's two buttons, made while the panel shows: the runway
  // replaces the claim button's listeners at every completion, before the panel opens.
  Ref<Button> claimButton;
  Ref<Button> doubleClaimButton;

  void OnEnable() override;
  void OnDisable() override;

  void OnClickOrderComplete();
  void Claim2x();

  static void Reflect(Reflector<OrderCompleteScreen>& r);

 private:
  void Reward2x();
  void GiveFirstClaimGift();
  UiEvent::Id claimListener_ = 0;
  UiEvent::Id doubleListener_ = 0;
};

}  // namespace sky
