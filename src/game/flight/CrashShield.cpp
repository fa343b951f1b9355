/*
 * Runs the popup that puts a shield on the plane. Open decides from the stored count whether the
 * activate button can be pressed, and both the button's operation and a rewarded ad end in
 * Activate, which closes the popup and sets the shield flag on the plane.
 */
#include "game/flight/CrashShield.h"

#include "engine/Scene.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "platform/KeyValueStore.h"

namespace sky {

void CrashShield::Open() {
  if (PopUp) PopUp->SetActive(true);
  const KeyValueStore* store = scene().services().Get<KeyValueStore>();
  // With no store service the button is simply disabled.
  if (activate) activate->interactable = store && StoredKeys::CrashShield.Get(*store) > 0;
}

void CrashShield::Activate() {
  if (PopUp) PopUp->SetActive(false);
  GameManager* gm = GameManager::Instance();
  SimpleAirPlaneController* plane = gm ? gm->PlaneController.Get() : nullptr;
  // Falls back to a scene search when the game manager is absent or holds no plane.
  if (!plane) plane = scene().FindObjectOfType<SimpleAirPlaneController>(true);
  if (plane) plane->isHavingShield = true;
}

void CrashShield::ActivateByAd() {
  AdsRespnseHandle* ads = AdsRespnseHandle::Instance();
  if (!ads) return;  // without the ad pacing component the button does nothing
  // The ad outlasts this call, so the callback holds a Ref and does nothing if the popup component
  // has gone by then.
  Ref<CrashShield> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (CrashShield* s = self.Get()) s->Activate();
  });
}

void CrashShield::Reflect(Reflector<CrashShield>& r) {
  r.Field("PopUp", &CrashShield::PopUp);
  r.Field("activate", &CrashShield::activate);
  r.Op("Open", &CrashShield::Open);
  r.Op("Activate", &CrashShield::Activate);
  r.Op("ActivateByAd", &CrashShield::ActivateByAd);
}

}  // namespace sky
