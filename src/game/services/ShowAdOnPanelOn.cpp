/*
 * Passes each OnEnable on to the ad pacing singleton; without one, nothing happens.
 */
#include "game/services/ShowAdOnPanelOn.h"

#include "game/services/AdsRespnseHandle.h"

namespace sky {

void ShowAdOnPanelOn::OnEnable() {
  if (AdsRespnseHandle* h = AdsRespnseHandle::Instance()) h->CheckIsAdvertismentAvaliable();
}

}  // namespace sky
