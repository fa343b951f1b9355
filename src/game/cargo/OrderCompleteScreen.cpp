#include "game/cargo/OrderCompleteScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/cargo/OrderFlowHooks.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/FlightServices.h"
#include "game/services/AdsRespnseHandle.h"
#include "platform/KeyValueStore.h"

namespace sky {
namespace {

KeyValueStore* Store(Scene& scene) { return scene.services().Get<KeyValueStore>(); }

}  // namespace

void OrderCompleteScreen::OnEnable() {
  Ref<OrderCompleteScreen> self(this);
  if (Button* b = claimButton.Get())
    claimListener_ = b->onClick.AddListener([self] {
      if (OrderCompleteScreen* s = self.Get()) s->OnClickOrderComplete();
    });
  if (Button* b = doubleClaimButton.Get())
    doubleListener_ = b->onClick.AddListener([self] {
      if (OrderCompleteScreen* s = self.Get()) s->Claim2x();
    });
}

void OrderCompleteScreen::OnDisable() {
  if (Button* b = claimButton.Get(); b && claimListener_) b->onClick.RemoveListener(claimListener_);
  if (Button* b = doubleClaimButton.Get(); b && doubleListener_) b->onClick.RemoveListener(doubleListener_);
  claimListener_ = doubleListener_ = 0;
}

void OrderCompleteScreen::OnClickOrderComplete() {
  if (KeyValueStore* store = Store(scene()); store && StoredKeys::OneTimeOffer.Get(*store) == 0) {
    // Stored with the pay's commit below, so a restart cannot give the gift twice.
    StoredKeys::OneTimeOffer.Set(*store, true);
    Ref<OrderCompleteScreen> self(this);
    scene().scheduler().Invoke(this, kGiftDelay, [self] {
      if (OrderCompleteScreen* s = self.Get()) s->GiveFirstClaimGift();
    });
  }
  if (OrderScreenUIUpdater* screen = OrderScreenUIUpdater::Instance()) screen->ShowTask();
  if (TutorialManager* t = TutorialManager::Instance()) t->TutorialEnd();
  // The runway hid the flight panel at the completion; it comes back with the claim rather
  // than only when the thanks have been typed.
  if (GameManager* gm = GameManager::Instance()) gm->ShowUI();
  // The gift's delayed call survives this: delayed calls outlive deactivation.
  gameObject().SetActive(false);
  RequestStoreReview();
}

void OrderCompleteScreen::GiveFirstClaimGift() {
  if (TutorialManager::IsRunning()) return;
  OrderFlow::UnlockSecondPlane();
}

void OrderCompleteScreen::Claim2x() {
  AdsRespnseHandle* ads = AdsRespnseHandle::Instance();
  if (!ads) {
    Log::Warning("OrderCompleteScreen: no ad handler; the double claim is not offered");
    return;
  }
  Ref<OrderCompleteScreen> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (OrderCompleteScreen* s = self.Get()) s->Reward2x();
  });
}

void OrderCompleteScreen::Reward2x() {
  OrderScreenUIUpdater* screen = OrderScreenUIUpdater::Instance();
  // Claimed while the ad ran: the order has been paid once and is not paid again.
  if (!screen || !screen->lastOrder) {
    Log::Info("OrderCompleteScreen: the ad's reward came after the claim; nothing more is owed");
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (gm)
    if (Button* b = gm->orderComplete.Get()) b->gameObject().SetActive(false);
  const int32_t bill = screen->lastOrder->totalBill;
  screen->OweBonus(bill);
  screen->PayClaim(bill);
  OnClickOrderComplete();
  if (gm) gm->ShowUI();
  OrderFlow::HideCallInstruction(gm);
}

void OrderCompleteScreen::Reflect(Reflector<OrderCompleteScreen>& r) {
  r.Field("claimButton", &OrderCompleteScreen::claimButton);
  r.Field("doubleClaimButton", &OrderCompleteScreen::doubleClaimButton);
  r.Op("OnClickOrderComplete", &OrderCompleteScreen::OnClickOrderComplete);
  r.Op("Claim2x", &OrderCompleteScreen::Claim2x);
}

}  // namespace sky
