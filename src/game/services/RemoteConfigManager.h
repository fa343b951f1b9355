#pragma once
// Connects the game to remote configuration: checks that the analytics service is usable,
// waits for a connection, installs the in-app defaults, fetches (never from the cache) and
// applies "adinterval", "autoshow" and "startingAd" to the ad pacing. A value of the wrong
// type or out of range is logged and the scene's value stays.
#include "engine/Scheduler.h"
#include "game/core/Singleton.h"
#include "platform/Analytics.h"

#include <string>

namespace sky {

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  SKY_COMPONENT(RemoteConfigManager)

  // Accepted ranges of the pacing values, in seconds. The timed ad needs more than its
  // three-second warning to have a quiet phase at all.
  static constexpr long long kMinEventInterval = 0;
  static constexpr long long kMaxEventInterval = 3600;
  static constexpr long long kMinAutoShow = 10;
  static constexpr long long kMaxAutoShow = 3600;

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  std::string timeForEventAd;  // last fetched text of "adinterval"
  std::string AutoShowTime;    // last fetched text of "autoshow"

  void Start() override;

  void initAnalytics();
  void InitializeRemoteConfig();
  void FetchDataAsync();
  void FetchComplete();
  void loadFetchData();

  bool CheckUnderWay() const { return checking_; }

  static void Reflect(Reflector<RemoteConfigManager>& r);

 private:
  void OnDependencies(DependencyStatus status);
  Co WaitForConnection();
  bool checking_ = false;
  SequenceHandle waiting_;
};

}  // namespace sky
