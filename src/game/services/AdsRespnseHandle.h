#pragma once
// Decides when interstitials may show and hands out the rewards of rewarded ads: a
// once-per-second countdown shows a timed interstitial behind an "Ad is coming in" warning,
// event interstitials are allowed only after a quiet interval, interstitial loads are
// throttled, and a caller's reward runs once, only when its rewarded ad was watched to the end.
//
// What a caller of ShowRewardedAd can rely on: the reward runs at most once, on the main
// thread, after the ad closed, and only if the network reported the reward while that ad was
// on screen (a late or repeated reward report grants nothing more). A reward given with an
// owner is dropped when the owner is destroyed first, so it never reaches a freed object.
//
// An interstitial never starts while the plane takes off, is on an approach or lands: such a
// moment needs the player's hands. Its timings stay as authored; only the start waits for the
// next calm moment (the timed countdown holds before its warning; an ad due by an event or
// the countdown's end is shown as soon as the flight is calm again).
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "game/services/MaxAdManager.h"

#include <functional>
#include <utility>
#include <vector>

namespace sky {

class AdsRespnseHandle : public Component {
  SKY_COMPONENT(AdsRespnseHandle)

  static constexpr int kLoadThrottleSeconds = 5;
  static constexpr int kWarningSeconds = 3;
  static constexpr float kInterstitialReward = 10.0f;

  Ref<MaxAdManager> CorvaneAdManage;
  bool isTimeBaseAd = true;
  int timeForEventAd = 30;
  int AutoShowTime = 90;
  int nextAdShowTime = 0;
  float nextEventAdShowTime = 0.0f;
  bool isInsterstitialAdLoaded = false;
  bool isRewardedAdLoaded = false;
  bool isRewardAdCompleted = false;
  Ref<GameObject> interruptiveADPanel;       // "Ad is coming in"; its first child holds the text
  Ref<GameObject> IntersititialRewardPopUP;  // shown after an interstitial closes
  int lastload = kLoadThrottleSeconds;
  bool showWithoutInterval = true;
  bool waitingForCalm = false;       // an interstitial was due in a busy moment of the flight
  bool calmWithoutInterval = false;  // ...and it was the one that skips the interval

  // The manager that was created last, or nothing.
  static AdsRespnseHandle* Instance() { return instance_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- rewarded ----
  // Keeps `_Action` as the pending reward (an empty one keeps the previous) and shows.
  void ShowRewardedAd(std::function<void()> _Action);
  // The same, dropped if `owner` is destroyed before the reward is due.
  void ShowRewardedAd(Component* owner, std::function<void()> _Action);
  void ShowRewardedAd();
  bool IsRewardedAvaliable() const;
  void LoadRewardAd();
  bool HasPendingReward() const { return static_cast<bool>(rewardedAction); }
  // Forgets the pending reward (the offer it belonged to was withdrawn).
  void ClearRewardedAction();

  // ---- interstitial ----
  // True unless the plane is taking off, on an approach or landing (or the automatic landing
  // flies it); a scene without a plane, or a plane in the hangar or wrecked, is calm.
  bool FlightIsCalm() const;
  void CheckIsAdvertismentAvaliable();
  void ShowInterstialNow();
  void ShowInterstitialAd();
  void ShowADWithoutInterval();
  void ForcedAd();
  void LoadInterstitialAd();
  void InterstialRewad();
  void ShowLoadingPanelRV();
  void GiveRewardToUser();

  // ---- handlers of the ad manager's notifications ----
  void InterstitialAdLoadedEvent();
  void InterstitialAdFailToLoadEvent();
  void InterstitialAdOpenEvent();
  void IntersititialAdCloseEvent();
  void RewardedAdLoadedEvent();
  void RewardedAdFailToLoadEvent();
  void RewardedAdOpenEvent();
  void RewardedAdFailToShowEvent();
  void RewardedAdCloseEvent();
  void RewardedAdEarnRewardEvent();

  bool RewardedOnScreen() const { return rewardedOnScreen_; }
  int RewardsGiven() const { return rewardsGiven_; }
  int EarnedAds() const { return earnedAds_; }

  static void Reflect(Reflector<AdsRespnseHandle>& r);

 private:
  struct PendingReward {
    std::function<void()> action;
    Ref<Component> owner;
    bool owned = false;
    explicit operator bool() const { return static_cast<bool>(action); }
  };
  Co TimedAds();
  void SetWarning(bool show, int seconds);
  void Report(const char* event);
  void Subscribe();
  void Unsubscribe();

  PendingReward rewardedAction;
  bool rewardedOnScreen_ = false;
  int rewardsGiven_ = 0;  // reward callbacks run
  int earnedAds_ = 0;     // rewarded ads closed after their reward, with or without a callback
  Ref<MaxAdManager> subscribedTo_;
  std::vector<std::pair<AdNotification*, int>> subs_;
  static inline Ref<AdsRespnseHandle> instance_;
};

}  // namespace sky
