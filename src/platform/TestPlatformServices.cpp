// Apart from the real installation so that game tests link none of the real network code.
#include "platform/PlatformServices.h"

namespace sky {

// Builds a full set of in-memory, fake and simulated services, gathers them in one
// PlatformServices, and registers that bundle and each service so that game code and tests reach
// the same objects. The fakes given `mainThread` share the caller's queue.
std::shared_ptr<PlatformServices> InstallTestPlatformServices(ServiceRegistry& registry, MainThreadQueue& mainThread,
                                                              UtcTime startUtc) {
  auto p = std::make_shared<PlatformServices>();
  // Zeroed before the ad network is constructed from these settings further down, so its simulated
  // waits take no time.
  p->settings.ads.latencySeconds = 0;
  p->settings.ads.initLatencySeconds = 0;
  // The locals keep the concrete types, which the registrations under ManualClock, FakeHttpClient
  // and the like need.
  auto clock = std::make_shared<ManualClock>(startUtc);
  auto files = std::make_shared<MemoryFileSystem>();
  auto store = std::make_shared<MemoryKeyValueStore>();
  auto http = std::make_shared<FakeHttpClient>(mainThread);
  auto reach = std::make_shared<SettableReachability>(true);
  auto ads = std::make_shared<SimulatedAdNetwork>(mainThread, p->settings.ads);
  auto analytics = std::make_shared<RecordingAnalytics>(mainThread);
  auto remote = std::make_shared<FakeRemoteConfig>(mainThread);
  // Notifications and progress transfer are handed the same in-memory file system.
  auto notes = std::make_shared<DesktopNotifications>(files, *clock, std::nullopt);
  // With `false`, review requests succeed until a test calls SetFails(true).
  auto review = std::make_shared<DesktopStoreReview>(mainThread, false);
  auto haptics = std::make_shared<NullHaptics>();
  auto progress = std::make_shared<FolderProgressTransfer>(files);
  p->clock = clock;
  p->files = files;
  p->store = store;
  p->http = http;
  p->reachability = reach;
  p->ads = ads;
  p->analytics = analytics;
  p->remoteConfig = remote;
  p->notifications = notes;
  p->review = review;
  p->haptics = haptics;
  p->progress = progress;

  registry.Set<PlatformServices>(p);
  // An aliasing pointer: it points at the settings inside `p` but shares ownership of `p`, so
  // holding it keeps the whole bundle alive.
  registry.Set<PlatformSettings>(std::shared_ptr<PlatformSettings>(p, &p->settings));
  // From here each service goes in twice, under its interface for the game and its concrete type
  // for tests: moving the ManualClock moves what Clock users read.
  registry.Set<Clock>(clock);
  registry.Set<ManualClock>(clock);
  registry.Set<FileSystem>(files);
  registry.Set<MemoryFileSystem>(files);
  registry.Set<KeyValueStore>(store);
  registry.Set<MemoryKeyValueStore>(store);
  registry.Set<HttpClient>(http);
  registry.Set<FakeHttpClient>(http);
  registry.Set<Reachability>(reach);
  registry.Set<SettableReachability>(reach);
  registry.Set<AdNetwork>(ads);
  registry.Set<SimulatedAdNetwork>(ads);
  registry.Set<Analytics>(analytics);
  registry.Set<RecordingAnalytics>(analytics);
  registry.Set<RemoteConfig>(remote);
  registry.Set<FakeRemoteConfig>(remote);
  registry.Set<LocalNotifications>(notes);
  registry.Set<DesktopNotifications>(notes);
  registry.Set<StoreReview>(review);
  registry.Set<DesktopStoreReview>(review);
  registry.Set<Haptics>(haptics);
  registry.Set<NullHaptics>(haptics);
  registry.Set<ProgressTransfer>(progress);
  registry.Set<FolderProgressTransfer>(progress);
  return p;
}

}  // namespace sky
