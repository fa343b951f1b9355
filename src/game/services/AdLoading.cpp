/*
 * Switches one panel between an idle and a loading look while a rewarded ad is fetched.
 * AdnotLoaded opens it idle; LoadAd either goes straight to ShowNow or requests a load and starts
 * Attempt, which checks for the ad once when its wait is over. The pending reward is held by
 * AdsRespnseHandle, not here.
 */
#include "game/services/AdLoading.h"

#include "engine/Scene.h"
#include "game/services/AdsRespnseHandle.h"

namespace sky {

MaxAdManager* AdLoading::AdManager() const {
  AdsRespnseHandle* h = AdsRespnseHandle::Instance();
  return h ? h->CorvaneAdManage.Get() : nullptr;
}

void AdLoading::ShowIdle(bool idle) {
  if (state2) state2->SetActive(!idle);
  for (auto& o : state1)
    if (o) o->SetActive(idle);
}

void AdLoading::AdnotLoaded() {
  if (loadingPanel) loadingPanel->SetActive(true);
  ShowIdle(true);
}

// The panel is hidden before the request because ShowRewardedAd may find no ad and reopen it
// through AdnotLoaded; hiding it afterwards would undo that.
void AdLoading::ShowNow() {
  if (loadingPanel) loadingPanel->SetActive(false);
  ShowIdle(true);
  if (AdsRespnseHandle* h = AdsRespnseHandle::Instance()) h->ShowRewardedAd();
}

void AdLoading::LoadAd() {
  MaxAdManager* m = AdManager();
  if (m && m->isrewardeAvaliable()) {
    ShowNow();
    return;
  }
  ShowIdle(false);
  if (AdsRespnseHandle* h = AdsRespnseHandle::Instance()) h->LoadRewardAd();
  attempt_ = scene().scheduler().Start(this, Attempt());
}

Co AdLoading::Attempt() {
  co_await WaitSeconds(kAttemptSeconds);
  MaxAdManager* m = AdManager();
  if (m && m->isrewardeAvaliable())
    ShowNow();
  else
    ShowIdle(true);
}

bool AdLoading::Attempting() const { return scene().scheduler().IsRunning(attempt_); }

void AdLoading::CloseLoadingPanel() {
  // Stopped first, so a waiting Attempt cannot show an ad after the player has closed the panel.
  scene().scheduler().Stop(attempt_);
  if (loadingPanel) loadingPanel->SetActive(false);
  ShowIdle(true);
  if (AdsRespnseHandle* h = AdsRespnseHandle::Instance()) h->ClearRewardedAction();
}

void AdLoading::Reflect(Reflector<AdLoading>& r) {
  r.Field("loadingPanel", &AdLoading::loadingPanel);
  r.Field("state1", &AdLoading::state1);
  r.Field("state2", &AdLoading::state2);
  r.Property<bool>("attempting", [](AdLoading& a) { return a.Attempting(); });
  r.Op("AdnotLoaded", &AdLoading::AdnotLoaded);
  r.Op("LoadAd", &AdLoading::LoadAd);
  r.Op("CloseLoadingPanel", &AdLoading::CloseLoadingPanel);
}

}  // namespace sky
