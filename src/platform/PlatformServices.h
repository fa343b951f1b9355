#pragma once
// Builds the platform services for one run and hands them to the scene's service registry.
// The app calls Update once per frame with the real frame step, and Shutdown (or lets the
// object go) when the game quits, which commits the settings store.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/ServiceRegistry.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Haptics.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalNotifications.h"
#include "platform/PlatformSettings.h"
#include "platform/ProgressTransfer.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfig.h"
#include "platform/StoreReview.h"

namespace sky {

struct PlatformConfig {
  std::string dataFolder;    // `--data-dir`, or DefaultDataFolder()
  std::string settingsText;  // contents of the `--settings` file; empty: offline defaults
  bool headless = false;
  bool windowPresent = false;
  std::optional<std::string> openedFromNotification;  // `--opened-from-notification DATA`
  std::shared_ptr<Haptics> haptics;                   // e.g. MakeSdlHaptics(); none: no-op
  std::shared_ptr<ProgressTransfer> progress;         // the browser's; none: the data folder's
  // The front end's own network adapters (the browser's fetch and connection state); none: the
  // desktop's cpp-httplib client and network interfaces.
  std::function<std::shared_ptr<HttpClient>(MainThreadQueue&, HttpTimeouts)> http;
  std::shared_ptr<Reachability> deviceReachability;  // answers the "device" network mode
  std::function<double()> gameTime;                  // stamps analytics events (automation `events`)
};

// Owns every service of a run, in the order they must be torn down.
class PlatformServices {
 public:
  ~PlatformServices();
  void Update(float realDt);
  // Commits the store and closes the network worker; safe to call twice.
  void Shutdown();

  const PlatformSettings& Settings() const { return settings; }
  // Between scenes, once the one that went has saved: an imported progress file takes the
  // store's place. True when one did.
  bool ApplyPendingImport();

  PlatformSettings settings;
  std::shared_ptr<Clock> clock;
  std::shared_ptr<FileSystem> files;
  std::shared_ptr<KeyValueStore> store;
  std::shared_ptr<HttpClient> http;
  std::shared_ptr<Reachability> reachability;
  std::shared_ptr<AdNetwork> ads;
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<RemoteConfig> remoteConfig;
  std::shared_ptr<LocalNotifications> notifications;
  std::shared_ptr<StoreReview> review;
  std::shared_ptr<Haptics> haptics;
  std::shared_ptr<ProgressTransfer> progress;

 private:
  bool shutDown_ = false;
};

// Registers every service (each under its interface, and PlatformServices and PlatformSettings
// themselves). The data folder is created on demand. `mainThread` must outlive the services.
std::shared_ptr<PlatformServices> InstallPlatformServices(ServiceRegistry& registry, const PlatformConfig& config,
                                                          MainThreadQueue& mainThread);

// The doubles, for game tests: memory store and files, a manual clock at `startUtc`, settable
// reachability, a table-driven HTTP client, the simulated ad network with no latency, recording
// analytics, a fake remote config, desktop notifications over the memory files, a desktop
// review prompt, counting haptics and progress files in the memory files' folders. The concrete types are registered
// too, so a test can fetch e.g. registry.Get<ManualClock>() to steer it.
std::shared_ptr<PlatformServices> InstallTestPlatformServices(ServiceRegistry& registry, MainThreadQueue& mainThread,
                                                              UtcTime startUtc = UtcTime{});

}  // namespace sky
