#pragma once
// The game's only contact with the ad network: initialises it, loads and shows interstitial,
// rewarded and app-open ads, retries failed loads with an exponential back-off on game time,
// reports ad revenue, and turns the network's notifications into ten of its own that the ad
// pacing listens to. It knows nothing of when an ad should show or what a reward is worth.
#include "engine/Component.h"
#include "game/services/MaxAdIDs.h"
#include "platform/AdNetwork.h"
#include "platform/PlatformEvent.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sky {

// A notification other components subscribe to. A copied manager starts with no listeners:
// they belong to the original.
class AdNotification {
 public:
  AdNotification() = default;
  AdNotification(const AdNotification&) {}
  AdNotification& operator=(const AdNotification&) { return *this; }
  int Add(std::function<void()> handler) { return event_.Add(std::move(handler)); }
  void Remove(int id) { event_.Remove(id); }
  void Invoke() const { event_.Raise(); }
  size_t Count() const { return event_.Count(); }

 private:
  PlatformEvent<> event_;
};

class MaxAdManager : public Component {
  SKY_COMPONENT(MaxAdManager)

  // The fixed name reported as "ad_platform" with every impression.
  static constexpr const char* kAdPlatformName = "SkyhopMediation";
  static constexpr int kMaxBackoffExponent = 6;  // delays 2, 4, ... 64 s, then 64 s

  MaxAdIDs maxAdIDs;
  std::string SdkKey = "ENTER_SDK_KEY_HERE";
  std::string InterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
  std::string OpenAppAdUnitId = "ENTER_ANDROID_OPENAPP_AD_UNIT_ID_HERE";
  std::string RewardedInterstitialAdUnitId = "ENTER_ANDROID_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
  std::string MRecAdUnitId = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";
  bool isSdkInitialized = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::string packageIdentifier;  // the application's; set at creation when empty

  AdNotification OnInterstitialAdLoadedCustomEvent;
  AdNotification OnInterstitialAdFailedToLoadCustomEvent;
  AdNotification OnInterstitialAdOpenCustomEvent;
  AdNotification OnInterstitialAdCloseCustomEvent;
  AdNotification OnRewardedAdLoadedCustomEvent;
  AdNotification OnRewardedAdFailedToLoadCustomEvent;
  AdNotification OnRewardedAdOpenCustomEvent;
  AdNotification OnRewardedAdFailedToShowCustomEvent;
  AdNotification OnRewardedAdClosedCustomEvent;
  AdNotification OnUserEarnedRewardCustomEvent;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void PopulatingAdIDs();
  void InitializeAdsManager();
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowMaxInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  bool isrewardeAvaliable() const;
  void ShowMaxRewardedAd();
  void InitializeAppOpenAds();
  void LoadAppOpenAd();
  void ShowMaxAppOpenAd();

  // 2 to the power min(6, attempts) seconds.
  static double RetryDelaySeconds(int attempts);

  static void Reflect(Reflector<MaxAdManager>& r);

 private:
  AdNetwork* Network() const;
  void OnSdkInitialized();
  // False (and says so once) for a unit id nobody filled in: such a unit is never asked for.
  bool UsableUnit(const std::string& id, const char* kind);
  void ReportRevenue(const AdInfo& info);
  void HoldSound(bool hold);
  // Game time stops under a full-screen ad and comes back as it was: the plane must not fly
  // on, unsteered, behind the ad.
  void HoldGame(bool hold);
  template <typename... A, typename F>
  void Subscribe(PlatformEvent<A...>& event, std::vector<std::pair<PlatformEvent<A...>*, int>>& ids, F handler);
  void Unsubscribe();
  void UnsubscribeAppOpen();

  // Subscriptions on the network's events, removed when the manager goes.
  std::vector<std::pair<PlatformEvent<const AdInfo&>*, int>> infoSubs_, appOpenInfoSubs_;
  std::vector<std::pair<PlatformEvent<const std::string&, const AdError&>*, int>> loadFailSubs_;
  std::vector<std::pair<PlatformEvent<const AdInfo&, const AdError&>*, int>> showFailSubs_;
  std::vector<std::pair<PlatformEvent<const AdInfo&, const AdReward&>*, int>> rewardSubs_;
  bool placeholderNoted_ = false;
  bool blocked_ = false;  // a test build: nothing is ever loaded or shown
  bool holdingGame_ = false;
  float heldTimeScale_ = 1.0f;  // the time scale the ad found
};

}  // namespace sky
