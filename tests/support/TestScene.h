#pragma once
// The ground under a game test's fixture: a scene of its own, with the services the game reads
// from the platform: all of the platform's doubles, or only a settings store. Frames run the
// scene and then the platform, and the scene goes before the platform it used, as a session
// runs and ends them. A fixture derives from it and builds its objects on `scene`.
#include "engine/Scene.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformServices.h"

#include <memory>
#include <utility>

namespace sky::test {

struct TestScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::shared_ptr<PlatformServices> platform;  // with UsePlatformDoubles only
  std::shared_ptr<KeyValueStore> store;

  TestScene() = default;
  TestScene(const TestScene&) = delete;
  TestScene& operator=(const TestScene&) = delete;
  ~TestScene() {
    scene.reset();
    if (platform) platform->Shutdown();
  }

  // Every platform double (memory store and files, manual clock, settable reachability, the
  // simulated ad network, recording analytics, ...). `keep` stands in for their store: a
  // store shared between two runs of a "restart".
  void UsePlatformDoubles(std::shared_ptr<KeyValueStore> keep = nullptr) {
    platform = InstallTestPlatformServices(scene->services(), scene->mainThread());
    if (keep) scene->services().Set<KeyValueStore>(std::move(keep));
    store = scene->services().Share<KeyValueStore>();
  }
  // No platform but a settings store: `keep`, else the one already in use, else a fresh one
  // in memory.
  void UseStore(std::shared_ptr<KeyValueStore> keep = nullptr) {
    if (keep) store = std::move(keep);
    if (!store) store = std::make_shared<MemoryKeyValueStore>();
    scene->services().Set<KeyValueStore>(store);
  }
  // A double by its concrete type (SimulatedAdNetwork, SettableReachability, ...).
  template <typename T>
  T* Double() const {
    return scene->services().Get<T>();
  }
  void Frame(float dt) {
    scene->Tick(dt);
    if (platform) platform->Update(dt);
  }
};

}  // namespace sky::test
