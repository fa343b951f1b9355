/*
 * Sets a button's pressable state from the rewarded ad's readiness at enabling; an ad that becomes
 * ready later changes nothing until the next OnEnable.
 */
#include "game/services/CheckIsRewardedAvaliable.h"

#include "engine/GameObject.h"
#include "game/services/AdsRespnseHandle.h"

namespace sky {

void CheckIsRewardedAvaliable::OnEnable() {
  if (!button) button = Ref<Button>(gameObject().GetComponent<Button>());
  Button* b = button.Get();
  if (!b) return;
  // Off first, so a missing handle or ad manager leaves it off.
  b->interactable = false;
  AdsRespnseHandle* h = AdsRespnseHandle::Instance();
  if (h && h->CorvaneAdManage && h->CorvaneAdManage->isrewardeAvaliable()) b->interactable = true;
}

void CheckIsRewardedAvaliable::Reflect(Reflector<CheckIsRewardedAvaliable>& r) {
  r.Field("button", &CheckIsRewardedAvaliable::button);
}

}  // namespace sky
