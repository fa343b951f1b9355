/*
 * Drives the ad network through its events. Awake copies the unit ids, Start asks the network to
 * initialise, and its callback subscribes the interstitial and rewarded handlers and requests the
 * first ad of each. From there the handlers keep the cycle going: a failed load schedules another,
 * and a closed ad or a failed display loads the next. App-open ads are set up separately by
 * InitializeAppOpenAds and keep their own subscription list. blocked_ stops loads and shows in all
 * three formats, so any new path to the network has to test it too.
 */
#include "game/services/MaxAdManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/AdLoading.h"
#include "game/services/ApplicationInfo.h"
#include "platform/Analytics.h"

#include <algorithm>
#include <cmath>

namespace sky {

AdNetwork* MaxAdManager::Network() const { return scene().services().Get<AdNetwork>(); }

// The exponent is clamped to 0 through 6: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempts 6
// and 100 both give 64 s. A negative count is treated as 0 and gives 1 s.
double MaxAdManager::RetryDelaySeconds(int attempts) {
  return std::pow(2.0, std::min(kMaxBackoffExponent, std::max(0, attempts)));
}

// Both steps must be finished before Start: InitializeAdsManager compares packageIdentifier, and
// the first loads use the unit ids copied here.
void MaxAdManager::Awake() {
  if (packageIdentifier.empty()) packageIdentifier = ApplicationInfo::kPackageIdentifier;
  PopulatingAdIDs();
}

void MaxAdManager::Start() { InitializeAdsManager(); }

// App-open handlers stay subscribed while the component is disabled; they are removed only in
// OnDestroy.
void MaxAdManager::OnDisable() { Unsubscribe(); }

void MaxAdManager::OnDestroy() {
  Unsubscribe();
  UnsubscribeAppOpen();
}

void MaxAdManager::PopulatingAdIDs() {
  // The Android entry is the one used, and the first if there are several. Without one, the
  // members keep the values they already had.
  auto it = std::find_if(maxAdIDs.platformBasedIDs.begin(), maxAdIDs.platformBasedIDs.end(),
                         [](const PlatformBasedIDs& e) { return e.platformType == PlatformType::Android; });
  if (it == maxAdIDs.platformBasedIDs.end()) {
    Log::Warning("No ad configuration found for platform: {}", EnumToString(PlatformType::Android));
    return;
  }
  SdkKey = maxAdIDs.SdkKey;
  // An empty unit id in the configuration keeps the member's current value. SdkKey above is copied
  // even when empty.
  auto copy = [](std::string& into, const std::string& from) {
    if (!from.empty()) into = from;
  };
  copy(InterstitialAdUnitId, it->InterstitialAdUnitId);
  copy(RewardedAdUnitId, it->RewardedAdUnitId);
  copy(OpenAppAdUnitId, it->OpenAppAdUnitId);
  copy(RewardedInterstitialAdUnitId, it->RewardedInterstitialAdUnitId);
  copy(BannerAdUnitId, it->BannerAdUnitId);
  copy(MRecAdUnitId, it->MRecAdUnitId);
}

void MaxAdManager::InitializeAdsManager() {
  if (packageIdentifier == ApplicationInfo::kTestingPackageIdentifier) {
    // Set before the network is touched, so a test build never initialises it, and later calls to
    // load or show stop at this flag.
    blocked_ = true;
    Log::Error("MaxAd--Test build ({}): ads are not initialised", packageIdentifier);
    return;
  }
  AdNetwork* ads = Network();
  if (!ads) {
    Log::Warning("MaxAd--No ad network in this run");
    return;
  }
  // Initialisation may finish after the manager has been destroyed, so the callback goes through a
  // Ref.
  Ref<MaxAdManager> self(this);
  ads->Initialize([self] {
    if (MaxAdManager* m = self.Get()) m->OnSdkInitialized();
  });
}

void MaxAdManager::OnSdkInitialized() {
  if (isSdkInitialized) return;  // the network said so twice; the handlers are subscribed once
  isSdkInitialized = true;
  Log::Info("MaxAd--SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

// Adds a handler that runs only while the manager still exists, and records the event with the id
// it returned so that Unsubscribe can remove it. The list keeps a plain pointer to the event,
// which must therefore outlive the subscription. Handlers receive the manager as an argument and
// need not capture this.
template <typename... A, typename F>
void MaxAdManager::Subscribe(PlatformEvent<A...>& event, std::vector<std::pair<PlatformEvent<A...>*, int>>& ids,
                             F handler) {
  Ref<MaxAdManager> self(this);
  int id = event.Add([self, handler](A... args) {
    if (MaxAdManager* m = self.Get()) handler(*m, args...);
  });
  ids.emplace_back(&event, id);
}

// Clearing the lists after removal means the second call, from OnDestroy after OnDisable, finds
// nothing left to remove.
void MaxAdManager::Unsubscribe() {
  for (auto& [e, id] : infoSubs_) e->Remove(id);
  for (auto& [e, id] : loadFailSubs_) e->Remove(id);
  for (auto& [e, id] : showFailSubs_) e->Remove(id);
  for (auto& [e, id] : rewardSubs_) e->Remove(id);
  infoSubs_.clear();
  loadFailSubs_.clear();
  showFailSubs_.clear();
  rewardSubs_.clear();
}

void MaxAdManager::UnsubscribeAppOpen() {
  for (auto& [e, id] : appOpenInfoSubs_) e->Remove(id);
  appOpenInfoSubs_.clear();
}

// One flag serves all formats: if the interstitial id is a placeholder, that is logged, and a
// rewarded id in the same state is then refused silently.
bool MaxAdManager::UsableUnit(const std::string& id, const char* kind) {
  if (!IsPlaceholderAdUnit(id)) return true;
  if (!placeholderNoted_) {
    placeholderNoted_ = true;
    Log::Warning("MaxAd--The ad configuration still holds placeholder ids (the {} unit is \"{}\"); no ads are loaded",
                 kind, id);
  }
  return false;
}

void MaxAdManager::HoldSound(bool hold) {
  // The game's sound stays silent under a full-screen ad, which brings its own.
  scene().System<AudioSystem>().paused = hold;
}

void MaxAdManager::HoldGame(bool hold) {
  Time& time = scene().time();
  // A repeated hold must not get past here: it would save the 0 set by the first one, and the
  // release would then leave the game stopped. For a single hold at scale 0.5, 0.5 is saved, the
  // scale goes to 0 and the release restores 0.5. A game already paused at 0 stays paused after
  // the release.
  if (hold == holdingGame_) return;
  holdingGame_ = hold;
  if (hold) {
    heldTimeScale_ = time.timeScale;
    time.timeScale = 0.0f;
  } else if (time.timeScale == 0.0f) {
    // Only our own stop is lifted: a scale someone set while the ad ran is theirs to keep.
    time.timeScale = heldTimeScale_;
  }
}

// Shared by all three formats. The revenue is passed on unconverted with the currency fixed as
// USD, so info.revenue has to be in dollars.
void MaxAdManager::ReportRevenue(const AdInfo& info) {
  Analytics* a = scene().services().Get<Analytics>();
  if (!a) return;
  a->LogEvent("ad_impression", {{"ad_platform", std::string(kAdPlatformName)},
                                {"ad_source", info.networkName},
                                {"ad_unit_name", info.adUnitId},
                                {"ad_format", std::string(AdFormatName(info.format))},
                                {"value", info.revenue},
                                {"currency", std::string("USD")}});
}

// ---- interstitial ----

void MaxAdManager::InitializeInterstitialAds() {
  // Each call adds a full set of handlers, so a second call without Unsubscribe between them would
  // run every reaction twice. OnSdkInitialized guards its own call with isSdkInitialized.
  AdNetwork* ads = Network();
  if (!ads) return;
  AdEvents& ev = ads->Events(AdFormat::Interstitial);
  Subscribe(ev.loaded, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.OnInterstitialAdLoadedCustomEvent.Invoke();
    m.interstitialRetryAttempt = 0;
  });
  Subscribe(ev.loadFailed, loadFailSubs_, [](MaxAdManager& m, const std::string&, const AdError& error) {
    m.OnInterstitialAdFailedToLoadCustomEvent.Invoke();
    // Counted before the delay is computed, so the first failure waits 2 s and the second 4 s. A
    // successful load sets the count back to 0.
    ++m.interstitialRetryAttempt;
    const double delay = RetryDelaySeconds(m.interstitialRetryAttempt);
    Log::Info("MaxAd--Interstitial failed to load: {}; retrying in {}s", AdErrorCodeName(error.code), delay);
    Ref<MaxAdManager> self(&m);
    // The retry goes through LoadInterstitial, which tests the unit id and blocked_ again when the
    // delay is over.
    m.scene().scheduler().Invoke(&m, delay, [self] {
      if (MaxAdManager* mm = self.Get()) mm->LoadInterstitial();
    });
  });
  // Sound and time are held before listeners are told, so they find the game already stopped; on
  // closing, both are released before the notification.
  Subscribe(ev.displayed, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.HoldSound(true);
    m.HoldGame(true);
    m.OnInterstitialAdOpenCustomEvent.Invoke();
  });
  Subscribe(ev.hidden, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.HoldSound(false);
    m.HoldGame(false);
    m.OnInterstitialAdCloseCustomEvent.Invoke();
    // The next ad is requested as soon as this one closes, to have it ready for the next show.
    m.LoadInterstitial();
  });
  // A display failure asks for a new ad at once, with no delay and no change to the retry count.
  Subscribe(ev.displayFailed, showFailSubs_, [](MaxAdManager& m, const AdInfo&, const AdError& error) {
    Log::Warning("MaxAd--Interstitial failed to display with error code: {}", AdErrorCodeName(error.code));
    m.LoadInterstitial();
  });
  Subscribe(ev.revenuePaid, infoSubs_, [](MaxAdManager& m, const AdInfo& info) { m.ReportRevenue(info); });
  LoadInterstitial();
}

void MaxAdManager::LoadInterstitial() {
  if (blocked_ || !UsableUnit(InterstitialAdUnitId, "interstitial")) return;
  if (AdNetwork* ads = Network()) ads->Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

// Shows an ad only if one is ready now. Otherwise it requests a load and returns; that ad is not
// shown when it arrives, so the caller has to ask again.
void MaxAdManager::ShowMaxInterstitial() {
  AdNetwork* ads = Network();
  if (!blocked_ && ads && ads->IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
    ads->Show(AdFormat::Interstitial, InterstitialAdUnitId);
    return;
  }
  Log::Info("MaxAd--Interstitial Ad not ready");
  LoadInterstitial();
}

// ---- rewarded ----

void MaxAdManager::InitializeRewardedAds() {
  AdNetwork* ads = Network();
  if (!ads) return;
  AdEvents& ev = ads->Events(AdFormat::Rewarded);
  Subscribe(ev.loaded, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.rewardedRetryAttempt = 0;
    m.OnRewardedAdLoadedCustomEvent.Invoke();
  });
  // Rewarded ads have their own retry count, so interstitial failures do not lengthen these
  // delays.
  Subscribe(ev.loadFailed, loadFailSubs_, [](MaxAdManager& m, const std::string&, const AdError& error) {
    ++m.rewardedRetryAttempt;
    const double delay = RetryDelaySeconds(m.rewardedRetryAttempt);
    Log::Info("MaxAd--Rewarded Ad Failed to Load : {}\nRetrying in {}s...", AdErrorCodeName(error.code), delay);
    Ref<MaxAdManager> self(&m);
    m.scene().scheduler().Invoke(&m, delay, [self] {
      if (MaxAdManager* mm = self.Get()) mm->LoadRewardedAd();
    });
    m.OnRewardedAdFailedToLoadCustomEvent.Invoke();
  });
  Subscribe(ev.displayFailed, showFailSubs_, [](MaxAdManager& m, const AdInfo&, const AdError& error) {
    m.OnRewardedAdFailedToShowCustomEvent.Invoke();
    Log::Warning("MaxAd--Rewarded ad failed to display with error code: {}", AdErrorCodeName(error.code));
    m.LoadRewardedAd();
  });
  Subscribe(ev.displayed, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.HoldSound(true);
    m.HoldGame(true);
    m.OnRewardedAdOpenCustomEvent.Invoke();
  });
  Subscribe(ev.clicked, infoSubs_, [](MaxAdManager&, const AdInfo&) { Log::Info("MaxAd--Rewarded ad clicked"); });
  Subscribe(ev.hidden, infoSubs_, [](MaxAdManager& m, const AdInfo&) {
    m.HoldGame(false);
    m.scene().time().timeScale = 1.0f;
    m.OnRewardedAdClosedCustomEvent.Invoke();
    // The ad held the sound; the output comes back as it was configured.
    m.HoldSound(false);
    m.LoadRewardedAd();
  });
  // Earning and closing are separate notifications: the reward is announced only from this event,
  // and a closed ad alone earns nothing.
  Subscribe(ev.rewardReceived, rewardSubs_,
            [](MaxAdManager& m, const AdInfo&, const AdReward&) { m.OnUserEarnedRewardCustomEvent.Invoke(); });
  Subscribe(ev.revenuePaid, infoSubs_, [](MaxAdManager& m, const AdInfo& info) { m.ReportRevenue(info); });
  LoadRewardedAd();
}

void MaxAdManager::LoadRewardedAd() {
  if (blocked_ || !UsableUnit(RewardedAdUnitId, "rewarded")) return;
  if (AdNetwork* ads = Network()) ads->Load(AdFormat::Rewarded, RewardedAdUnitId);
}

bool MaxAdManager::isrewardeAvaliable() const {
  if (blocked_) return false;
  AdNetwork* ads = Network();
  return ads && ads->IsReady(AdFormat::Rewarded, RewardedAdUnitId);
}

void MaxAdManager::ShowMaxRewardedAd() {
  if (isrewardeAvaliable()) {
    // Network() needs no null test here, because isrewardeAvaliable has just returned true and
    // that requires a network.
    Network()->Show(AdFormat::Rewarded, RewardedAdUnitId);
    return;
  }
  Log::Info("MaxAd--Rewarded Ad not ready");
  // Unlike the interstitial path, this requests no load. It tells AdLoading, if there is one, and
  // leaves loading to the handlers above.
  if (AdLoading* loading = AdLoading::Instance()) loading->AdnotLoaded();
}

// ---- app open ----

void MaxAdManager::InitializeAppOpenAds() {
  // OnSdkInitialized does not call this, so app-open ads need a call of their own. There is no
  // loadFailed handler: a failed load gets no timed retry, and ShowMaxAppOpenAd asks again when it
  // finds nothing ready.
  AdNetwork* ads = Network();
  if (!ads) return;
  AdEvents& ev = ads->Events(AdFormat::AppOpen);
  Subscribe(ev.hidden, appOpenInfoSubs_, [](MaxAdManager& m, const AdInfo&) {
    // Tests the placeholder directly instead of through UsableUnit, so no warning is logged from
    // here.
    if (m.blocked_ || IsPlaceholderAdUnit(m.OpenAppAdUnitId)) return;
    if (AdNetwork* n = m.Network()) n->Load(AdFormat::AppOpen, m.OpenAppAdUnitId);
  });
  Subscribe(ev.revenuePaid, appOpenInfoSubs_, [](MaxAdManager& m, const AdInfo& info) { m.ReportRevenue(info); });
  LoadAppOpenAd();
}

void MaxAdManager::LoadAppOpenAd() {
  // An empty id means no app-open unit. Leaving before UsableUnit keeps its single warning
  // available for another format.
  if (OpenAppAdUnitId.empty()) return;
  if (blocked_ || !UsableUnit(OpenAppAdUnitId, "app-open")) return;
  if (AdNetwork* ads = Network()) ads->Load(AdFormat::AppOpen, OpenAppAdUnitId);
}

void MaxAdManager::ShowMaxAppOpenAd() {
  AdNetwork* ads = Network();
  if (!blocked_ && ads && ads->IsReady(AdFormat::AppOpen, OpenAppAdUnitId)) {
    ads->Show(AdFormat::AppOpen, OpenAppAdUnitId);
    return;
  }
  Log::Info("MaxAd--App Open Ad not ready");
  LoadAppOpenAd();
}

// The blocking flag, the state of a held game and the subscriptions are not exposed; they belong
// to the running instance.
void MaxAdManager::Reflect(Reflector<MaxAdManager>& r) {
  r.Field("maxAdIDs", &MaxAdManager::maxAdIDs);
  r.Field("SdkKey", &MaxAdManager::SdkKey);
  r.Field("InterstitialAdUnitId", &MaxAdManager::InterstitialAdUnitId);
  r.Field("RewardedAdUnitId", &MaxAdManager::RewardedAdUnitId);
  r.Field("OpenAppAdUnitId", &MaxAdManager::OpenAppAdUnitId);
  r.Field("RewardedInterstitialAdUnitId", &MaxAdManager::RewardedInterstitialAdUnitId);
  r.Field("BannerAdUnitId", &MaxAdManager::BannerAdUnitId);
  r.Field("MRecAdUnitId", &MaxAdManager::MRecAdUnitId);
  r.Field("isSdkInitialized", &MaxAdManager::isSdkInitialized);
  r.Field("interstitialRetryAttempt", &MaxAdManager::interstitialRetryAttempt);
  r.Field("rewardedRetryAttempt", &MaxAdManager::rewardedRetryAttempt);
  r.Field("packageIdentifier", &MaxAdManager::packageIdentifier);
  r.Op("PopulatingAdIDs", &MaxAdManager::PopulatingAdIDs);
  r.Op("InitializeInterstitialAds", &MaxAdManager::InitializeInterstitialAds);
  r.Op("LoadInterstitial", &MaxAdManager::LoadInterstitial);
  r.Op("ShowMaxInterstitial", &MaxAdManager::ShowMaxInterstitial);
  r.Op("LoadRewardedAd", &MaxAdManager::LoadRewardedAd);
  r.Op("isrewardeAvaliable", &MaxAdManager::isrewardeAvaliable);
  r.Op("ShowMaxRewardedAd", &MaxAdManager::ShowMaxRewardedAd);
  r.Op("InitializeAppOpenAds", &MaxAdManager::InitializeAppOpenAds);
  r.Op("LoadAppOpenAd", &MaxAdManager::LoadAppOpenAd);
  r.Op("ShowMaxAppOpenAd", &MaxAdManager::ShowMaxAppOpenAd);
}

}  // namespace sky
