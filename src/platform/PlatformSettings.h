#pragma once
// What the platform services are told by the settings file (`--settings FILE`): service
// addresses, the simulated ad network, the analytics sink. Every member has an offline
// default, so a missing file or key still gives a playable game.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace sky {

enum class AdFill { Fill, NoFill };
enum class NetworkMode { Device, Online, Offline };

struct AdSimulationSettings {
  AdFill interstitial = AdFill::Fill;
  AdFill rewarded = AdFill::Fill;
  AdFill appOpen = AdFill::Fill;
  double latencySeconds = 1.0;       // from a load request to its answer
  double initLatencySeconds = 0.5;   // from Initialize to "initialised"
  double interstitialSeconds = 5.0;  // how long an interstitial must run before it can be closed
  double rewardedSeconds = 15.0;     // how long a rewarded ad must be watched to earn the reward
  double revenue = 0.001;            // value reported per impression
  std::string networkName = "SkyhopSim";
};

struct PlatformSettings {
  // Base address (scheme, host, port) of the IP-geolocation service; empty: no lookup possible.
  std::string countryLookupUrl;
  // Where analytics batches are posted; empty: events stay in the local sink only.
  std::string analyticsCollectorUrl;
  // Remote configuration: a URL answering a JSON object, else a local JSON file; neither: none.
  std::string remoteConfigUrl;
  std::string remoteConfigFile;

  double httpConnectTimeoutSeconds = 5.0;
  double httpReadTimeoutSeconds = 10.0;

  // Device reachability: "device" asks the computer, "online"/"offline" pin it. When the
  // file does not say, window runs ask the device and headless runs are online.
  std::optional<NetworkMode> networkMode;

  // The clock's start for headless runs (ISO 8601 UTC); empty: the computer's time at start.
  std::optional<UtcTime> clockStartUtc;

  AdSimulationSettings ads;

  // The dependency check's answer: "available" or an unavailability reason.
  std::string analyticsDependencies = "available";
  double analyticsUploadIntervalSeconds = 30.0;
  int analyticsBatchSize = 50;
  int remoteConfigMaxFetchesPerHour = 10;

  bool reviewFails = false;
};

// Reads the settings text. Bad JSON or a value of the wrong type gives an error log line and
// the default for what could not be read; never a failure.
PlatformSettings ParsePlatformSettings(std::string_view text);
// Reads the file; a missing file is logged and answers the defaults.
PlatformSettings LoadPlatformSettingsFile(const std::string& path);

}  // namespace sky
