/*
 * Builds the services of one run from the settings text and the front end's config, then enters
 * them in the registry. The settings and the data folder come first, then the clock, files, store
 * and HTTP client, because later services are constructed from them. Adapters supplied in the
 * config win over the built-in ones. Afterwards a per-frame update drives the clock, ads,
 * analytics and store until shutdown, which flushes the store, closes the HTTP client and turns
 * further updates into no-ops.
 */
#include "platform/PlatformServices.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace sky {

PlatformServices::~PlatformServices() { Shutdown(); }

// The clock moves first, so a service updated after it that reads the clock sees this frame's
// time.
void PlatformServices::Update(float realDt) {
  if (shutDown_) return;
  if (clock) clock->Update(realDt);
  if (ads) ads->Update(realDt);
  if (analytics) analytics->Update(realDt);
  if (store) store->Update(realDt);
}

void PlatformServices::Shutdown() {
  if (shutDown_) return;
  // Set before the work, so that an explicit Shutdown followed by the destructor flushes and
  // closes only once.
  shutDown_ = true;
  if (store) {
    Status s = store->Flush();
    if (!s) Log::Error("Settings store: saving at quit failed: {}", s.Error());
  }
  // The network worker posts to the main-thread queue, which may not outlive this object.
  if (http) http->Close();
}

bool PlatformServices::ApplyPendingImport() {
  std::optional<StoredEntries> entries = progress ? progress->TakePendingImport() : std::nullopt;
  if (!entries || !store) return false;
  // Only a replacement that succeeds gives true; a failed one is logged and reported like having
  // nothing to import.
  if (Status s = store->ReplaceAll(*entries); !s) {
    Log::Error("The imported progress could not be loaded: {}", s.Error());
    return false;
  }
  Log::Info("Loaded the imported progress ({} entries)", entries->size());
  return true;
}

namespace {
// T is deduced from the member's declared type, so p->clock is entered under Clock, not under
// ManualClock or WallClock.
template <typename T>
void Register(ServiceRegistry& registry, const std::shared_ptr<T>& service) {
  registry.Set<T>(service);
}
}  // namespace

std::shared_ptr<PlatformServices> InstallPlatformServices(ServiceRegistry& registry, const PlatformConfig& config,
                                                          MainThreadQueue& mainThread) {
  auto p = std::make_shared<PlatformServices>();
  p->settings = ParsePlatformSettings(config.settingsText);
  const PlatformSettings& s = p->settings;

  std::string folder = config.dataFolder.empty() ? DefaultDataFolder() : config.dataFolder;
  std::error_code ec;
  // A folder that already exists is no error; a real failure is logged and start-up goes on.
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Cannot create the data folder {}: {}", folder, ec.message());

  if (config.headless) {
    UtcTime start =
        s.clockStartUtc.value_or(std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()));
    p->clock = std::make_shared<ManualClock>(start);
  } else {
    auto wall = std::make_shared<WallClock>();
    // A configured start applies to windowed runs too, not just to headless ones.
    if (s.clockStartUtc) wall->Set(*s.clockStartUtc);
    p->clock = wall;
  }
  p->files = std::make_shared<LocalFileSystem>(folder);
  p->store = std::make_shared<SqliteKeyValueStore>(std::filesystem::path(folder) / "prefs.sqlite");
  const HttpTimeouts timeouts{s.httpConnectTimeoutSeconds, s.httpReadTimeoutSeconds};
  if (config.http) p->http = config.http(mainThread, timeouts);
  if (!p->http) {
#ifdef __EMSCRIPTEN__
    // cpp-httplib is not built for the web: without the browser's client every request fails.
    Log::Error("No HTTP client was given for the web build; every request will fail");
    p->http = std::make_shared<OfflineHttpClient>(mainThread);
#else
    p->http = std::make_shared<HttplibHttpClient>(mainThread, timeouts);
#endif
  }

  NetworkMode mode = s.networkMode.value_or(config.headless ? NetworkMode::Online : NetworkMode::Device);
  if (mode == NetworkMode::Device)
    p->reachability = config.deviceReachability ? config.deviceReachability : std::make_shared<DeviceReachability>();
  else
    p->reachability = std::make_shared<SettableReachability>(mode == NetworkMode::Online);

  p->ads = std::make_shared<SimulatedAdNetwork>(mainThread, s.ads);
  p->analytics = std::make_shared<LocalAnalytics>(
      mainThread, *p->clock, p->http, std::filesystem::path(folder) / "analytics.sqlite",
      LocalAnalytics::Options{ParseDependencyStatus(s.analyticsDependencies), s.analyticsCollectorUrl,
                              s.analyticsUploadIntervalSeconds, s.analyticsBatchSize},
      config.gameTime);
  p->remoteConfig = std::make_shared<ConfiguredRemoteConfig>(
      mainThread, *p->clock, p->http, p->files,
      ConfiguredRemoteConfig::Options{s.remoteConfigUrl, s.remoteConfigFile, s.remoteConfigMaxFetchesPerHour});
  // DesktopNotifications keeps a plain reference to the clock, so the clock must outlive it.
  // PlatformServices declares clock before notifications, and members are destroyed in reverse
  // order.
  p->notifications = std::make_shared<DesktopNotifications>(p->files, *p->clock, config.openedFromNotification);
  p->review = std::make_shared<DesktopStoreReview>(mainThread, s.reviewFails);
  p->haptics = config.haptics ? config.haptics : std::make_shared<NullHaptics>();
  p->progress = config.progress ? config.progress : std::make_shared<FolderProgressTransfer>(p->files);

  registry.Set<PlatformServices>(p);
  // Shares ownership with p while pointing at its settings member, so whoever holds the settings
  // keeps the whole PlatformServices object alive.
  registry.Set<PlatformSettings>(std::shared_ptr<PlatformSettings>(p, &p->settings));
  Register(registry, p->clock);
  Register(registry, p->files);
  Register(registry, p->store);
  Register(registry, p->http);
  Register(registry, p->reachability);
  Register(registry, p->ads);
  Register(registry, p->analytics);
  Register(registry, p->remoteConfig);
  Register(registry, p->notifications);
  Register(registry, p->review);
  Register(registry, p->haptics);
  Register(registry, p->progress);
  return p;
}

}  // namespace sky
