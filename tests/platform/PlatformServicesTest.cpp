#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/PlatformServices.h"
#include "platform/SqliteKeyValueStore.h"

namespace sky {
namespace {

TEST(PlatformServices, InstallsEveryServiceFromSettingsAndSavesAtShutdown) {
  test::TempFolder folder;
  MainThreadQueue queue;
  ServiceRegistry registry;
  PlatformConfig config;
  config.dataFolder = (folder / "data").string();  // created on demand
  config.headless = true;
  config.openedFromNotification = "general1";
  config.settingsText = R"({"clock": {"startUtc": "2024-05-01T07:59:00Z"}, "network": {"mode": "offline"},
                            "services": {"countryLookupUrl": "http://127.0.0.1:1"}})";
  auto services = InstallPlatformServices(registry, config, queue);

  // Asserted, not just expected: these pointers are dereferenced below, where a null would end the
  // whole test program.
  ASSERT_NE(registry.Get<KeyValueStore>(), nullptr);
  ASSERT_NE(registry.Get<Clock>(), nullptr);
  ASSERT_NE(registry.Get<Reachability>(), nullptr);
  for (bool present : {registry.Get<FileSystem>() != nullptr, registry.Get<HttpClient>() != nullptr,
                       registry.Get<AdNetwork>() != nullptr, registry.Get<Analytics>() != nullptr,
                       registry.Get<RemoteConfig>() != nullptr, registry.Get<LocalNotifications>() != nullptr,
                       registry.Get<StoreReview>() != nullptr, registry.Get<Haptics>() != nullptr,
                       registry.Get<PlatformServices>() != nullptr})
    EXPECT_TRUE(present);
  EXPECT_EQ(registry.Get<PlatformSettings>()->countryLookupUrl, "http://127.0.0.1:1");
  EXPECT_EQ(registry.Get<FileSystem>()->DataFolder(), config.dataFolder);
  // Follows from "mode": "offline" in the settings; Simulate then overrides it while running.
  EXPECT_FALSE(registry.Get<Reachability>()->IsReachable());
  registry.Get<Reachability>()->Simulate(true);  // automation `network`
  EXPECT_TRUE(registry.Get<Reachability>()->IsReachable());
  EXPECT_EQ(registry.Get<LocalNotifications>()->OpenedFromNotification(), "general1");

  // Headless: the clock starts where the settings say and moves with the frames only.
  EXPECT_EQ(FormatUtcIso8601(registry.Get<Clock>()->NowUtc()), "2024-05-01T07:59:00.000Z");
  // Sixty steps of one second move the clock from 07:59:00 to exactly 08:00:00, however long the
  // loop really takes.
  for (int i = 0; i < 60; ++i) services->Update(1.0f);
  EXPECT_EQ(FormatUtcIso8601(registry.Get<Clock>()->NowUtc()), "2024-05-01T08:00:00.000Z");

  registry.Get<KeyValueStore>()->SetInt("TutorialCompleted", 1);
  // The value is set without a Flush, so it is up to the shutdown to save it. The services and the
  // registry are released before the file is opened again, so the check reads the disk and not a
  // live store.
  services->Shutdown();
  services.reset();
  registry.Clear();
  EXPECT_EQ(SqliteKeyValueStore(folder / "data" / "prefs.sqlite").GetInt("TutorialCompleted"), 1);
}

// A front end with network adapters of its own (the web host's browser fetch and online flag)
// hands them in; they take the native ones' places, the reachability only in the "device" mode.
TEST(PlatformServices, FrontEndNetworkAdaptersReplaceTheNativeOnes) {
  for (const char* mode : {"device", "offline"}) {
    SCOPED_TRACE(mode);
    test::TempFolder folder;
    MainThreadQueue queue;
    ServiceRegistry registry;
    PlatformConfig config;
    config.dataFolder = (folder / "data").string();
    config.headless = true;
    config.settingsText = std::string(R"({"network": {"mode": ")") + mode + R"("},
                                          "http": {"connectTimeoutSeconds": 2, "readTimeoutSeconds": 3}})";
    std::shared_ptr<FakeHttpClient> http;
    HttpTimeouts given;
    config.http = [&](MainThreadQueue& mainThread, HttpTimeouts timeouts) {
      EXPECT_EQ(&mainThread, &queue);
      given = timeouts;
      http = std::make_shared<FakeHttpClient>(mainThread);
      return http;
    };
    auto pinned = std::make_shared<SettableReachability>(true);
    config.deviceReachability = pinned;
    auto services = InstallPlatformServices(registry, config, queue);

    EXPECT_EQ(registry.Get<HttpClient>(), http.get());
    EXPECT_EQ(services->http, http);
    EXPECT_EQ(given.connectSeconds, 2.0);
    EXPECT_EQ(given.readSeconds, 3.0);
    const bool device = std::string(mode) == "device";
    EXPECT_EQ(registry.Get<Reachability>() == pinned.get(), device);
    EXPECT_EQ(registry.Get<Reachability>()->IsReachable(), device);
  }
}

TEST(PlatformServices, TestSetIsInMemoryAndSteerable) {
  MainThreadQueue queue;
  ServiceRegistry registry;
  // UtcTime{} is the epoch, so the clock starts at 1970-01-01 08:00.
  auto services = InstallTestPlatformServices(registry, queue, UtcTime{} + std::chrono::hours(8));
  registry.Get<KeyValueStore>()->SetInt("SoundOn", 0);
  registry.Get<KeyValueStore>()->Flush();
  // The interface and the concrete type lead to the same object: the flush asked for through
  // KeyValueStore is counted here.
  EXPECT_EQ(registry.Get<MemoryKeyValueStore>()->FlushCount(), 1);
  registry.Get<SettableReachability>()->Set(false);
  EXPECT_FALSE(registry.Get<Reachability>()->IsReachable());
  registry.Get<ManualClock>()->Advance(60);
  EXPECT_EQ(FormatUtcIso8601(registry.Get<Clock>()->NowUtc()), "1970-01-01T08:01:00.000Z");
  bool initialised = false;
  registry.Get<AdNetwork>()->Initialize([&] { initialised = true; });
  // A step of zero is enough to complete the initialisation; the callback is looked for only after
  // the queue is drained too.
  services->Update(0.0f);  // no latency in the test set
  queue.Drain();
  EXPECT_TRUE(initialised);
}

}  // namespace
}  // namespace sky
