#pragma once
// One run of the game: the platform services, the scene built from the catalog, and the
// per-frame work around the scene's tick. `restart` ends it as quitting does and starts a new
// one on the same data folder.
#include "app/Options.h"
#include "engine/Scene.h"
#include "engine/ServiceRegistry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sky {

class Haptics;

class PlatformServices;

class Session {
 public:
  explicit Session(AppOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Builds the services and the scene; false with a message a person understands.
  bool Start(std::string& error);
  // Quits the scene (components save), flushes the stores and drops everything.
  void Shutdown();
  bool Restart(std::string& error);
  // Replaces the running scene with the named one (a restart goes back to the start scene).
  bool LoadScene(const std::string& name, std::string& error);

  // One frame of `realDt` seconds: the scene's tick, then the services that keep time.
  void Frame(float realDt);

  Scene& scene() { return *scene_; }
  bool running() const { return scene_ != nullptr; }
  const AppOptions& options() const { return options_; }
  const std::filesystem::path& assetDir() const { return assetDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Called after the scene is built and before its first frame (the front end hooks in here).
  std::function<void(Scene&)> onSceneReady;
  // The device's haptics, when the caller made them already (on the thread that owns SDL, so
  // Start may run on another); otherwise a window run's Start makes them itself.
  std::shared_ptr<Haptics> haptics;

 private:
  void InstallServices();
  void TickServices(float realDt);

  // The platform services outlive a restart, as the device does: the store is committed when a
  // scene quits, and the clock, the network and the ad simulation keep their state.
  // Declared first so it is destroyed last: the services post into it until they shut down.
  MainThreadQueue platformQueue_;
  std::shared_ptr<PlatformServices> platform_;
  ServiceRegistry registry_;

  AppOptions options_;
  std::filesystem::path assetDir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Scene> scene_;
};

// The folder of the game's assets: --asset-dir, SKYHOP_ASSETS, next to the executable, or the
// source tree this binary was built from.
std::filesystem::path FindAssetDir(const std::string& fromOptions);
// The data folder: --data-dir, else $XDG_DATA_HOME/skyhop, else ~/.local/share/skyhop.
std::filesystem::path ResolveDataDir(const std::string& fromOptions);

}  // namespace sky
