#include "app/Session.h"

#include "app/SaveNotice.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "game/core/Strings.h"
#include "game/economy/StoredKeys.h"
#include "game/flow/SceneLoader.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "platform/PlatformServices.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserReachability.h"
#include "app/web/WebGame.h"
#include "app/web/WebHttpClient.h"
#endif

#include <fstream>
#include <sstream>

#include <cstdlib>
#include <system_error>

#ifndef SKYHOP_ASSET_DIR
#define SKYHOP_ASSET_DIR "assets"
#endif

namespace sky {

std::filesystem::path FindAssetDir(const std::string& fromOptions) {
  if (!fromOptions.empty()) return fromOptions;
  if (const char* env = std::getenv("SKYHOP_ASSETS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the executable's folder until one holds assets/data: for
    // /home/u/sky/build/skyhop it tries build, then sky, then u, then home. The root folder itself
    // is not tried.
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (std::filesystem::exists(dir / "assets" / "data", ec)) return dir / "assets";
  }
  // Reached when the link cannot be read or no parent folder matches.
  return SKYHOP_ASSET_DIR;
}

std::filesystem::path ResolveDataDir(const std::string& fromOptions) {
  if (!fromOptions.empty()) return fromOptions;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "skyhop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "skyhop";
  return std::filesystem::current_path() / "skyhop-data";
}

Session::Session(AppOptions options) : options_(std::move(options)) {
  assetDir_ = FindAssetDir(options_.assetDir);
  dataDir_ = ResolveDataDir(options_.dataDir);
}

Session::~Session() {
  // The scene goes first, while the services its components use are still running.
  Shutdown();
  if (platform_) platform_->Shutdown();
}

bool Session::Start(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    error = "cannot create the data folder " + dataDir_.string() + ": " + ec.message();
    return false;
  }
  if (!platform_) InstallServices();
  // Every text of the scene is read in one language: the player's choice, else the device's.
  // A strings file that cannot be used stops the start, as every data file does.
  const std::string stored =
      platform_ && platform_->store ? StoredKeys::Language.Get(*platform_->store) : std::string();
  const std::string language = strings::Choose(stored, options_.deviceLocales, strings::Shipped(assetDir_));
  if (!Strings::Use(assetDir_, language, error)) return false;
  // A run starts from nothing the last one kept class-wide.
  ResetRunState();
  scene_ = std::make_unique<Scene>(options_.seed);
  scene_->services() = registry_;
  const std::string name = options_.sceneName.empty() ? SceneCatalog().front().name : options_.sceneName;
  if (!BuildScene(name, *scene_, SceneContext{assetDir_}, error)) {
    scene_.reset();
    return false;
  }
  // A window run never saves silently into nothing: the player sees it while it lasts.
  if (!options_.headless) {
    SaveNotice::Attach(*scene_);
    SaveNotice::Update(*scene_, platform_ ? platform_->store.get() : nullptr);
  }
  if (onSceneReady) onSceneReady(*scene_);
  return true;
}

void Session::Shutdown() {
  if (!scene_) return;
  scene_->Quit();
  scene_.reset();
  if (platform_) platform_->ApplyPendingImport();
  if (platform_ && platform_->store) {
    const Status st = platform_->store->Flush();
    if (!st) Log::Error("Saving on quit failed: {}", st.Error());
  }
}

bool Session::Restart(std::string& error) {
  Shutdown();
  return Start(error);
}

void Session::Frame(float realDt) {
  if (!scene_) return;
  // Completions of the platform's own threads join the frame before the scene runs.
  platformQueue_.Drain();
  scene_->Tick(realDt);
  if (scene_) {
    if (auto* input = scene_->FindSystem<Input>()) input->EndFrame();
  }
  TickServices(realDt);
  if (scene_ && !options_.headless) SaveNotice::Update(*scene_, platform_ ? platform_->store.get() : nullptr);
  // A progress file the player loaded: the game starts again on it, as after a fresh start.
  if (scene_ && platform_ && platform_->progress && platform_->progress->HasPendingImport()) {
    std::string error;
    if (!Restart(error)) Log::Error("Starting again on the imported progress failed: {}", error);
    return;
  }
  // The game asked for another scene (the menu's Play) or to quit: done between frames.
  if (SceneLoader* loader = scene_ ? scene_->FindSystem<SceneLoader>() : nullptr) {
    if (loader->quitRequested()) {
      Shutdown();
    } else if (auto next = loader->TakeRequestedScene()) {
      std::string error;
      if (!LoadScene(*next, error)) Log::Error("Loading the scene \"{}\" failed: {}", *next, error);
    }
  }
}

bool Session::LoadScene(const std::string& name, std::string& error) {
  // Like a scene load on the device: the old scene goes (its components save), the store is
  // committed, and the new scene is built on the same services.
  Shutdown();
  scene_ = std::make_unique<Scene>(options_.seed);
  scene_->services() = registry_;
  if (!BuildScene(name, *scene_, SceneContext{assetDir_}, error)) {
    // The old scene is already gone at this point, so a failed load leaves the session with none.
    scene_.reset();
    return false;
  }
  if (onSceneReady) onSceneReady(*scene_);
  return true;
}

void Session::InstallServices() {
  PlatformConfig config;
  config.dataFolder = dataDir_.string();
  config.headless = options_.headless;
  config.windowPresent = !options_.headless;
  if (!options_.openedFromNotification.empty()) config.openedFromNotification = options_.openedFromNotification;
  if (!options_.settingsFile.empty()) {
    std::ifstream in(options_.settingsFile);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      config.settingsText = text.str();
    } else {
      Log::Error("Cannot read the settings file {}; running with offline defaults", options_.settingsFile);
    }
  }
  // A window run may shake the player's device; a headless run has none to shake.
  if (!options_.headless) config.haptics = haptics ? haptics : MakeSdlHaptics();
#ifdef __EMSCRIPTEN__
  // In a browser the progress file is a download and comes back through the page's file picker.
  config.progress = MakeWebProgressTransfer();
  // The browser does the network: its fetch for requests, its online flag for the connection.
  config.http = [](MainThreadQueue& mainThread, HttpTimeouts timeouts) {
    return std::make_shared<WebHttpClient>(mainThread, timeouts);
  };
  config.deviceReachability = std::make_shared<BrowserReachability>();
#endif
  config.gameTime = [this] { return scene_ ? scene_->time().time : 0.0; };
  platform_ = InstallPlatformServices(registry_, config, platformQueue_);
  // Once, as a player who set it before this start: later restarts keep what the game stored.
  if (options_.textSize && platform_->store) StoredKeys::TextSize.Set(*platform_->store, *options_.textSize);
}

void Session::TickServices(float realDt) {
  if (platform_) platform_->Update(realDt);
}

}  // namespace sky
