/*
 * Turns the ad manager's notifications into flags and lets the show methods act on them. For
 * interstitials, a once-per-second coroutine and direct calls meet in ShowInterstitialAd, which
 * loads, refuses, postpones or shows; Update retries a postponed show. For rewarded ads, the show
 * call stores the caller's callback, and the notifications must then come in the order open,
 * reward, close: open arms the reward, the report marks it earned, and close runs the callback.
 * The handlers are attached while the component is enabled.
 */
#include "game/services/AdsRespnseHandle.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/services/AdLoading.h"
#include "game/services/AnalyticsManager.h"

#include <string>

namespace sky {

void AdsRespnseHandle::Awake() {
  instance_ = Ref<AdsRespnseHandle>(this);
  // Zero lets the first event interstitial through; ShowInterstitialAd starts the interval.
  nextEventAdShowTime = 0.0f;
}

void AdsRespnseHandle::OnEnable() { Subscribe(); }

void AdsRespnseHandle::OnDisable() { Unsubscribe(); }

void AdsRespnseHandle::OnDestroy() {
  Unsubscribe();
  // An older instance destroyed late must not clear the entry of a newer one.
  if (instance_.Get() == this) instance_.Reset();
}

void AdsRespnseHandle::Start() {
  nextAdShowTime = AutoShowTime;
  scene().scheduler().Start(this, TimedAds());
}

void AdsRespnseHandle::Update() {
  // The flag is tested first, so the scene searches in FlightIsCalm run here only while an ad is
  // postponed.
  if (!waitingForCalm || !FlightIsCalm()) return;
  waitingForCalm = false;
  // The exchange resets the mark, so the next postponed ad does not inherit the right to skip the
  // interval.
  if (std::exchange(calmWithoutInterval, false))
    ShowADWithoutInterval();
  else
    ShowInterstitialAd();
}

void AdsRespnseHandle::Subscribe() {
  MaxAdManager* m = CorvaneAdManage.Get();
  // The ad manager must be set before OnEnable, or nothing is attached. The second test prevents
  // double handlers when already subscribed to this manager.
  if (!m || subscribedTo_.Get() == m) return;
  Unsubscribe();
  // The handlers hold a Ref instead of a bare this, so a notification that outlives the component
  // finds null and does nothing.
  Ref<AdsRespnseHandle> self(this);
  auto add = [&](AdNotification& n, void (AdsRespnseHandle::*handler)()) {
    int id = n.Add([self, handler] {
      if (AdsRespnseHandle* h = self.Get()) (h->*handler)();
    });
    subs_.emplace_back(&n, id);
  };
  add(m->OnInterstitialAdLoadedCustomEvent, &AdsRespnseHandle::InterstitialAdLoadedEvent);
  add(m->OnInterstitialAdFailedToLoadCustomEvent, &AdsRespnseHandle::InterstitialAdFailToLoadEvent);
  add(m->OnInterstitialAdOpenCustomEvent, &AdsRespnseHandle::InterstitialAdOpenEvent);
  add(m->OnInterstitialAdCloseCustomEvent, &AdsRespnseHandle::IntersititialAdCloseEvent);
  add(m->OnRewardedAdLoadedCustomEvent, &AdsRespnseHandle::RewardedAdLoadedEvent);
  add(m->OnRewardedAdFailedToLoadCustomEvent, &AdsRespnseHandle::RewardedAdFailToLoadEvent);
  add(m->OnRewardedAdOpenCustomEvent, &AdsRespnseHandle::RewardedAdOpenEvent);
  add(m->OnRewardedAdFailedToShowCustomEvent, &AdsRespnseHandle::RewardedAdFailToShowEvent);
  add(m->OnRewardedAdClosedCustomEvent, &AdsRespnseHandle::RewardedAdCloseEvent);
  add(m->OnUserEarnedRewardCustomEvent, &AdsRespnseHandle::RewardedAdEarnRewardEvent);
  subscribedTo_ = Ref<MaxAdManager>(m);
}

void AdsRespnseHandle::Unsubscribe() {
  // The lists belong to the ad manager: touched only while it still exists.
  if (subscribedTo_.Get())
    for (auto& [n, id] : subs_) n->Remove(id);
  // Cleared even when the manager is gone, because the stored pointers lead into it.
  subs_.clear();
  subscribedTo_.Reset();
}

void AdsRespnseHandle::Report(const char* event) {
  if (AnalyticsManager* a = AnalyticsManager::Instance()) a->ReportEvent(event);
}

// ---- rewarded ----

void AdsRespnseHandle::ShowRewardedAd(std::function<void()> _Action) {
  if (_Action) rewardedAction = PendingReward{std::move(_Action), Ref<Component>(), false};
  ShowRewardedAd();
}

void AdsRespnseHandle::ShowRewardedAd(Component* owner, std::function<void()> _Action) {
  // The flag records that an owner was given. Later an empty owner Ref alone could mean either no
  // owner or a destroyed one.
  if (_Action) rewardedAction = PendingReward{std::move(_Action), Ref<Component>(owner), owner != nullptr};
  ShowRewardedAd();
}

// When no ad is loaded the panel opens instead, and the pending reward stays stored for a later
// show.
void AdsRespnseHandle::ShowRewardedAd() {
  if (isRewardedAdLoaded && CorvaneAdManage)
    CorvaneAdManage->ShowMaxRewardedAd();
  else
    ShowLoadingPanelRV();
}

// Asks the manager directly, while ShowRewardedAd goes by the flag that the load notifications
// set.
bool AdsRespnseHandle::IsRewardedAvaliable() const { return CorvaneAdManage && CorvaneAdManage->isrewardeAvaliable(); }

void AdsRespnseHandle::LoadRewardAd() {
  isRewardedAdLoaded = false;
  isRewardAdCompleted = false;
  if (CorvaneAdManage) CorvaneAdManage->LoadRewardedAd();
}

void AdsRespnseHandle::ClearRewardedAction() { rewardedAction = PendingReward{}; }

void AdsRespnseHandle::ShowLoadingPanelRV() {
  if (AdLoading* loading = AdLoading::Instance()) loading->AdnotLoaded();
}

// Does not check that the reward was earned; RewardedAdCloseEvent does that before calling.
void AdsRespnseHandle::GiveRewardToUser() {
  isRewardAdCompleted = false;
  // Taken out before it runs, so a second call finds nothing, and a callback that asks for another
  // ad can store a new reward without losing it.
  PendingReward reward = std::exchange(rewardedAction, PendingReward{});
  if (!reward) return;
  if (reward.owned && !reward.owner) {
    Log::Info("Rewarded ad: the offer's owner is gone; nothing to grant");
    return;
  }
  ++rewardsGiven_;
  reward.action();
}

// ---- interstitial ----

void AdsRespnseHandle::CheckIsAdvertismentAvaliable() { ShowInterstitialAd(); }

void AdsRespnseHandle::ShowInterstialNow() { ShowInterstitialAd(); }

bool AdsRespnseHandle::FlightIsCalm() const {
  GameManager* gm = GameManager::Instance();
  const SimpleAirPlaneController* p = gm ? gm->PlaneController.Get() : nullptr;
  // Fallback for a scene without a game manager, or one whose plane is not set.
  if (!p) p = scene().FindObjectOfType<SimpleAirPlaneController>();
  if (!p || !p->isActiveAndEnabled() || p->planeIsDead) return true;
  if (gm && gm->IsAutoLanding) return false;
  // A plane waiting at speed 0 in the takeoff state does not count as busy; once it rolls, it
  // does.
  if (p->airplaneState == AirplaneState::Takeoff && p->currentSpeed > 0.0f) return false;
  // Looked at before the Flying test below, so a landing in progress blocks ads whatever state the
  // plane is in.
  for (const Runway* r : scene().FindObjectsOfType<Runway>())
    if (r->landingStarted || r->isInterpolating) return false;
  // A guide keeps its flag while a landed plane stands in it: only a plane in the air is on
  // the approach.
  if (p->airplaneState != AirplaneState::Flying) return true;
  for (const DecreaseThrotal* guide : scene().FindObjectsOfType<DecreaseThrotal>())
    if (guide->enter) return false;
  return true;
}

void AdsRespnseHandle::ShowInterstitialAd() {
  if (!isInsterstitialAdLoaded) {
    // This call is spent on the load: the loaded notification only sets a flag, so someone must
    // ask again to show the ad.
    LoadInterstitialAd();
    return;
  }
  // A request inside the interval is dropped, not postponed.
  if (nextEventAdShowTime > 0.0f) return;
  if (!FlightIsCalm()) {
    waitingForCalm = true;
    return;
  }
  if (CorvaneAdManage) CorvaneAdManage->ShowMaxInterstitial();
  // Both clocks restart together. With the defaults, event ads wait 30 counted seconds and the
  // timed countdown begins again at 90.
  nextEventAdShowTime = static_cast<float>(timeForEventAd);
  nextAdShowTime = AutoShowTime;
}

void AdsRespnseHandle::ShowADWithoutInterval() {
  // Without a loaded ad the request is dropped, and no load is started. A show from here leaves
  // both clocks alone.
  if (!showWithoutInterval || !isInsterstitialAdLoaded || !CorvaneAdManage) return;
  if (!FlightIsCalm()) {
    waitingForCalm = true;
    // Sends Update back here rather than to ShowInterstitialAd, whose interval test could refuse
    // the ad.
    calmWithoutInterval = true;
    return;
  }
  CorvaneAdManage->ShowMaxInterstitial();
}

// Only ends the interval; the ad itself still has to be requested.
void AdsRespnseHandle::ForcedAd() { nextEventAdShowTime = 0.0f; }

void AdsRespnseHandle::LoadInterstitialAd() {
  // lastload is a switch, not a counter: 5 means a load may start, 0 means one started recently.
  // After a load at second 0, a request at second 3 is dropped and one at second 6 goes through.
  if (lastload != kLoadThrottleSeconds) return;
  Ref<AdsRespnseHandle> self(this);
  scene().scheduler().Invoke(this, kLoadThrottleSeconds, [self] {
    if (AdsRespnseHandle* h = self.Get()) h->lastload = kLoadThrottleSeconds;
  });
  lastload = 0;
  if (CorvaneAdManage) CorvaneAdManage->LoadInterstitial();
}

void AdsRespnseHandle::InterstialRewad() {
  if (CurrencyManager* cash = CurrencyManager::Instance()) cash->AddCash(kInterstitialReward);
  if (IntersititialRewardPopUP) IntersititialRewardPopUP->SetActive(false);
}

void AdsRespnseHandle::SetWarning(bool show, int seconds) {
  GameObject* panel = interruptiveADPanel.Get();
  if (!panel) return;
  if (show) {
    // The text is optional: without a first child or a label on it, the panel still opens.
    if (Transform* first = panel->transform().GetChild(0))
      if (Text* label = first->gameObject().GetComponent<Text>())
        label->text = Strings::Format("services.adComing", {{"seconds", Strings::Number(seconds)}});
  }
  panel->SetActive(show);
}

// One pass per second. From 90 the count falls silently to 3, the warning shows 3, 2, 1 and 0 if
// an ad is loaded, and the ad starts one second after the 0.
Co AdsRespnseHandle::TimedAds() {
  while (true) {
    if (!isTimeBaseAd) co_return;
    // The count is held, not lowered: if an approach begins with 2 left, the panel hides and the
    // warning resumes at 2 once the flight is calm.
    if (nextAdShowTime <= kWarningSeconds && nextAdShowTime >= 0 && !FlightIsCalm()) {
      // Due, but the player's hands are busy: the warning waits with the ad.
      if (interruptiveADPanel) interruptiveADPanel->SetActive(false);
      co_await WaitSeconds(1.0);
      continue;
    }
    if (nextAdShowTime > kWarningSeconds) {
      if (interruptiveADPanel) interruptiveADPanel->SetActive(false);
      --nextAdShowTime;
      co_await WaitSeconds(1.0);
      // The event interval shares this tick. It may fall below zero, since ShowInterstitialAd only
      // tests for more than zero.
      nextEventAdShowTime -= 1.0f;
      continue;
    }
    if (nextAdShowTime >= 1) {
      // The player is warned only when there is an ad to show. Otherwise a load is requested on
      // each pass, and the throttle turns the requests at 3, 2 and 1 into one.
      if (isInsterstitialAdLoaded)
        SetWarning(true, nextAdShowTime);
      else
        LoadInterstitialAd();
    } else if (nextAdShowTime == 0) {
      if (isInsterstitialAdLoaded) {
        SetWarning(true, 0);
        co_await WaitSeconds(1.0);
        if (interruptiveADPanel) interruptiveADPanel->SetActive(false);
        // Keeps a leftover event interval from refusing the timed ad.
        nextEventAdShowTime = 0.0f;
        // The flight may have become busy during the last second; then the ad is postponed and
        // Update shows it.
        ShowInterstitialAd();
      } else {
        LoadInterstitialAd();
      }
    }
    // After a shown ad this takes 90 to 89. After a postponed one it goes below zero, where no
    // branch acts, until the show sets AutoShowTime again.
    --nextAdShowTime;
    co_await WaitSeconds(1.0);
  }
}

// ---- handlers ----

void AdsRespnseHandle::InterstitialAdLoadedEvent() { isInsterstitialAdLoaded = true; }

void AdsRespnseHandle::InterstitialAdFailToLoadEvent() { isInsterstitialAdLoaded = false; }

// A loaded ad serves one show, so the flag falls as soon as it opens.
void AdsRespnseHandle::InterstitialAdOpenEvent() {
  isInsterstitialAdLoaded = false;
  Report("Interstitial_shown");
}

void AdsRespnseHandle::IntersititialAdCloseEvent() {
  if (IntersititialRewardPopUP) IntersititialRewardPopUP->SetActive(true);
  // Prepares the next ad early, subject to the load throttle.
  LoadInterstitialAd();
}

void AdsRespnseHandle::RewardedAdLoadedEvent() { isRewardedAdLoaded = true; }

void AdsRespnseHandle::RewardedAdFailToLoadEvent() { isRewardedAdLoaded = false; }

void AdsRespnseHandle::RewardedAdOpenEvent() {
  isRewardedAdLoaded = false;
  // A reward counts only for the ad now on screen; whatever an earlier ad reported is void.
  rewardedOnScreen_ = true;
  isRewardAdCompleted = false;
  Report("Rewarded_shown");
}

void AdsRespnseHandle::RewardedAdFailToShowEvent() { Log::Warning("Rewarded ad failed to show; nothing is granted"); }

void AdsRespnseHandle::RewardedAdCloseEvent() {
  scene().time().timeScale = 1.0f;
  // A repeated close notification finds false here and pays nothing.
  const bool wasOnScreen = std::exchange(rewardedOnScreen_, false);
  if (wasOnScreen && isRewardAdCompleted) {
    // Counted even if no callback runs: three earned ads, one with a destroyed owner, give 3 here
    // and 2 in rewardsGiven_.
    ++earnedAds_;
    GiveRewardToUser();
  }
  // An ad closed without a reward leaves no mark for the next one.
  isRewardAdCompleted = false;
  Report("Rewarded_Closed");
}

void AdsRespnseHandle::RewardedAdEarnRewardEvent() {
  if (!rewardedOnScreen_) {
    Log::Info("Rewarded ad: a reward report with no rewarded ad on screen is ignored");
    return;
  }
  // Only marks the reward; payment waits for the close, so repeated reports still pay once.
  isRewardAdCompleted = true;
}

void AdsRespnseHandle::Reflect(Reflector<AdsRespnseHandle>& r) {
  r.Property<Ref<AdsRespnseHandle>>("Instance", [](AdsRespnseHandle&) { return instance_; });
  r.Field("CorvaneAdManage", &AdsRespnseHandle::CorvaneAdManage);
  r.Field("isTimeBaseAd", &AdsRespnseHandle::isTimeBaseAd);
  r.Field("timeForEventAd", &AdsRespnseHandle::timeForEventAd);
  r.Field("AutoShowTime", &AdsRespnseHandle::AutoShowTime);
  r.Field("nextAdShowTime", &AdsRespnseHandle::nextAdShowTime);
  r.Field("nextEventAdShowTime", &AdsRespnseHandle::nextEventAdShowTime);
  r.Field("isInsterstitialAdLoaded", &AdsRespnseHandle::isInsterstitialAdLoaded);
  r.Field("isRewardedAdLoaded", &AdsRespnseHandle::isRewardedAdLoaded);
  r.Field("isRewardAdCompleted", &AdsRespnseHandle::isRewardAdCompleted);
  r.Field("interruptiveADPanel", &AdsRespnseHandle::interruptiveADPanel);
  r.Field("IntersititialRewardPopUP", &AdsRespnseHandle::IntersititialRewardPopUP);
  r.Field("lastload", &AdsRespnseHandle::lastload);
  r.Field("showWithoutInterval", &AdsRespnseHandle::showWithoutInterval);
  r.Field("waitingForCalm", &AdsRespnseHandle::waitingForCalm);
  r.Field("calmWithoutInterval", &AdsRespnseHandle::calmWithoutInterval);
  // Worked out anew on each read, including the scene searches.
  r.Property<bool>("calm", [](AdsRespnseHandle& h) { return h.FlightIsCalm(); });
  r.Property<bool>("rewardedAction", [](AdsRespnseHandle& h) { return h.HasPendingReward(); });
  r.Property<int>("rewardsGiven", [](AdsRespnseHandle& h) { return h.rewardsGiven_; });
  r.Property<int>("earnedAds", [](AdsRespnseHandle& h) { return h.earnedAds_; });
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  r.Op("ShowRewardedAd", static_cast<void (AdsRespnseHandle::*)()>(&AdsRespnseHandle::ShowRewardedAd));
  r.Op("IsRewardedAvaliable", &AdsRespnseHandle::IsRewardedAvaliable);
  r.Op("LoadRewardAd", &AdsRespnseHandle::LoadRewardAd);
  r.Op("CheckIsAdvertismentAvaliable", &AdsRespnseHandle::CheckIsAdvertismentAvaliable);
  r.Op("ShowInterstialNow", &AdsRespnseHandle::ShowInterstialNow);
  r.Op("ShowInterstitialAd", &AdsRespnseHandle::ShowInterstitialAd);
  r.Op("ShowADWithoutInterval", &AdsRespnseHandle::ShowADWithoutInterval);
  r.Op("ForcedAd", &AdsRespnseHandle::ForcedAd);
  r.Op("LoadInterstitialAd", &AdsRespnseHandle::LoadInterstitialAd);
  r.Op("InterstialRewad", &AdsRespnseHandle::InterstialRewad);
  r.Op("ShowLoadingPanelRV", &AdsRespnseHandle::ShowLoadingPanelRV);
  r.Op("GiveRewardToUser", &AdsRespnseHandle::GiveRewardToUser);
  r.Op("ClearRewardedAction", &AdsRespnseHandle::ClearRewardedAction);
}

}  // namespace sky
