#include "app/Session.h"

#include "engine/Log.h"
#include "game/scene/SceneCatalog.h"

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
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (std::filesystem::exists(dir / "assets" / "data", ec)) return dir / "assets";
  }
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

Session::~Session() { Shutdown(); }

bool Session::Start(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    error = "cannot create the data folder " + dataDir_.string() + ": " + ec.message();
    return false;
  }
  scene_ = std::make_unique<Scene>(options_.seed);
  InstallServices();
  const std::string name = options_.sceneName.empty() ? SceneCatalog().front().name : options_.sceneName;
  if (!BuildScene(name, *scene_, SceneContext{assetDir_}, error)) {
    scene_.reset();
    return false;
  }
  if (onSceneReady) onSceneReady(*scene_);
  return true;
}

void Session::Shutdown() {
  if (!scene_) return;
  scene_->Quit();
  scene_.reset();
}

bool Session::Restart(std::string& error) {
  Shutdown();
  return Start(error);
}

void Session::Frame(float realDt) {
  if (!scene_) return;
  scene_->Tick(realDt);
  TickServices(realDt);
}

void Session::InstallServices() {}

void Session::TickServices(float) {}

}  // namespace sky
