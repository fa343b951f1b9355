/*
 * Runs a chain of asynchronous steps that ends with fetched values in the ad pacing. The
 * dependency check leads to InitializeRemoteConfig, at once or after waiting for a connection;
 * from there the defaults, the fetch and the activation each continue in the callback of the step
 * before. loadFetchData comes last and writes straight into the fields of AdsRespnseHandle. A
 * failed step ends the chain with the pacing untouched, and initAnalytics can start it again once
 * the check has answered.
 */
#include "game/services/RemoteConfigManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AnalyticsManager.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfig.h"

#include <optional>

namespace sky {

namespace {

// A missing reachability service counts as connected; otherwise WaitForConnection would poll
// forever in a run without one.
bool Reachable(Scene& scene) {
  Reachability* r = scene.services().Get<Reachability>();
  return !r || r->IsReachable();
}

// A whole number within [min, max], or nothing (with the reason logged).
std::optional<int> PacingSeconds(const ConfigValue& v, const char* key, long long min, long long max) {
  std::optional<long long> n = v.LongValue();
  if (!n) {
    Log::Warning("Remote config: \"{}\" = \"{}\" is not a whole number of seconds; the scene's value stays", key,
                 v.text);
    return std::nullopt;
  }
  // Both limits are accepted. The check is made on the long long, before the cast, so a huge value
  // is rejected instead of being cut down to an int that looks valid.
  if (*n < min || *n > max) {
    Log::Warning("Remote config: \"{}\" = {} is outside {}..{} s; the scene's value stays", key, *n, min, max);
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

// Case is ignored, but nothing else is forgiven: "TRUE" and "1" give true, while "yes" or " true"
// with a leading space give nothing.
std::optional<bool> StrictBoolean(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "true" || lower == "1") return true;
  if (lower == "false" || lower == "0") return false;
  return std::nullopt;
}

}  // namespace

void RemoteConfigManager::Start() { initAnalytics(); }

void RemoteConfigManager::initAnalytics() {
  // One check at a time: every early event asks for one, and several checks under way would
  // each fetch and apply the remote values again.
  if (checking_) return;
  Analytics* a = scene().services().Get<Analytics>();
  if (!a) {
    Log::Warning("Remote config: no analytics service in this run");
    return;
  }
  // Set before the call, so that a callback which runs immediately can clear it again.
  checking_ = true;
  // The answer may come after this component is destroyed. The callbacks therefore hold a Ref and
  // test it instead of capturing this.
  Ref<RemoteConfigManager> self(this);
  a->CheckDependencies([self](DependencyStatus status) {
    if (RemoteConfigManager* m = self.Get()) m->OnDependencies(status);
  });
}

void RemoteConfigManager::OnDependencies(DependencyStatus status) {
  // Cleared whatever the status, so a failed check can be repeated.
  checking_ = false;
  dependencyStatus = status;
  if (status != DependencyStatus::Available) {
    Log::Error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    return;
  }
  if (AnalyticsManager* am = AnalyticsManager::Instance()) am->MarkAnalyticsReady();
  if (Reachable(scene())) {
    InitializeRemoteConfig();
    return;
  }
  // A repeated check while still offline must not start a second waiting sequence, as each would
  // initialise remote configuration when the connection returns.
  if (!scene().scheduler().IsRunning(waiting_)) waiting_ = scene().scheduler().Start(this, WaitForConnection());
}

Co RemoteConfigManager::WaitForConnection() {
  while (!Reachable(scene())) co_await WaitSeconds(1.0);
  InitializeRemoteConfig();
}

void RemoteConfigManager::InitializeRemoteConfig() {
  // Done before the service lookup, so analytics collection is switched on even in a run without
  // remote configuration.
  if (Analytics* a = scene().services().Get<Analytics>()) a->SetCollectionEnabled(true);
  RemoteConfig* rc = scene().services().Get<RemoteConfig>();
  if (!rc) {
    Log::Warning("Remote config: no remote configuration service in this run");
    return;
  }
  Ref<RemoteConfigManager> self(this);
  // None of these keys is one that loadFetchData reads, so the pacing has no in-app default here
  // and falls back on the scene's values. The fetch starts from the callback, once the defaults
  // are in place.
  rc->SetDefaults({{"config_test_string", std::string("default local string")},
                   {"config_test_int", 1LL},
                   {"config_test_float", 1.0},
                   {"config_test_bool", false}},
                  [self] {
                    if (RemoteConfigManager* m = self.Get()) m->FetchDataAsync();
                  });
}

void RemoteConfigManager::FetchDataAsync() {
  RemoteConfig* rc = scene().services().Get<RemoteConfig>();
  if (!rc) return;
  Log::Info("Fetching remote config data asynchronously.");
  Ref<RemoteConfigManager> self(this);
  rc->Fetch(0.0, [self] {
    if (RemoteConfigManager* m = self.Get()) m->FetchComplete();
  });
}

void RemoteConfigManager::FetchComplete() {
  RemoteConfig* rc = scene().services().Get<RemoteConfig>();
  if (!rc) return;
  const FetchInfo info = rc->LastFetchInfo();
  switch (info.status) {
    case FetchStatus::Success: {
      Ref<RemoteConfigManager> self(this);
      // The flag handed to the callback is ignored: the values are read and applied whether it is
      // true or false. info is captured by copy because this function may have returned by then.
      rc->Activate([self, info](bool) {
        RemoteConfigManager* m = self.Get();
        if (!m) return;
        m->loadFetchData();
        Log::Info("Remote data loaded and ready (last fetch time {}).", FormatUtcIso8601(info.fetchTime));
      });
      break;
    }
    case FetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
    case FetchStatus::Failure:
      switch (info.reason) {
        case FetchFailureReason::Throttled:
          Log::Info("Fetch throttled until {}", FormatUtcIso8601(info.throttledEndTime));
          break;
        case FetchFailureReason::Error:
          Log::Info("Fetch failed for unknown reason");
          break;
        case FetchFailureReason::Invalid:
        case FetchFailureReason::None:
          break;
      }
      break;
  }
}

void RemoteConfigManager::loadFetchData() {
  RemoteConfig* rc = scene().services().Get<RemoteConfig>();
  if (!rc) return;
  // May be null. The fetched texts are then still stored in this object, but no pacing value
  // changes.
  AdsRespnseHandle* ads = AdsRespnseHandle::Instance();

  ConfigValue interval = rc->GetValue("adinterval");
  if (!interval.text.empty()) {
    // Keeps the raw text even when it is rejected below: "4000" is stored here, yet lies outside
    // 0..3600 and leaves the pacing as it was.
    timeForEventAd = interval.text;
    if (ads)
      if (auto v = PacingSeconds(interval, "adinterval", kMinEventInterval, kMaxEventInterval)) {
        // The interval and the next show time are set together, so the new value also governs the
        // ad being waited for, not just those after it.
        ads->timeForEventAd = *v;
        ads->nextEventAdShowTime = static_cast<float>(*v);
      }
  }
  ConfigValue autoShow = rc->GetValue("autoshow");
  if (!autoShow.text.empty()) {
    AutoShowTime = autoShow.text;
    if (ads)
      if (auto v = PacingSeconds(autoShow, "autoshow", kMinAutoShow, kMaxAutoShow)) {
        // As with the event interval, the pending show time is replaced along with the setting.
        ads->AutoShowTime = *v;
        ads->nextAdShowTime = *v;
      }
  }
  ConfigValue startingAd = rc->GetValue("startingAd");
  // Unlike the two values above, a missing one is logged here.
  if (!startingAd.HasValue()) {
    Log::Warning("Remote config key 'startingAd' is not available or not fetched yet.");
  } else if (ads) {
    if (auto b = StrictBoolean(startingAd.text))
      ads->showWithoutInterval = *b;
    else
      Log::Warning("Remote config: \"startingAd\" = \"{}\" is not a boolean; the scene's value stays", startingAd.text);
  }
}

void RemoteConfigManager::Reflect(Reflector<RemoteConfigManager>& r) {
  // Exposed as text through a getter alone, unlike the plain fields below.
  r.Property<std::string>("dependencyStatus",
                          [](RemoteConfigManager& m) { return std::string(DependencyStatusName(m.dependencyStatus)); });
  r.Field("timeForEventAd", &RemoteConfigManager::timeForEventAd);
  r.Field("AutoShowTime", &RemoteConfigManager::AutoShowTime);
  r.Op("initAnalytics", &RemoteConfigManager::initAnalytics);
  r.Op("FetchDataAsync", &RemoteConfigManager::FetchDataAsync);
  r.Op("FetchComplete", &RemoteConfigManager::FetchComplete);
  r.Op("loadFetchData", &RemoteConfigManager::loadFetchData);
}

}  // namespace sky
