#pragma once
// Small helpers shared by the test suites.
#include "engine/Scene.h"

#include <filesystem>
#include <string>

namespace sky::test {

// Runs frames of `dt` real seconds until `seconds` have passed (at least one frame).
void RunFor(Scene& scene, double seconds, float dt = 1.0f / 60.0f);
void RunFrames(Scene& scene, int frames, float dt = 1.0f / 60.0f);

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Folder of the game's assets (from SKYHOP_ASSETS, else the source tree's assets/).
std::filesystem::path AssetDir();

}  // namespace sky::test
