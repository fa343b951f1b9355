/*
 * Steps scenes by whole frames, makes throwaway folders and finds the assets.
 */
#include "support/TestUtil.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace sky::test {

void RunFor(Scene& scene, double seconds, float dt) {
  // Without the 1e-6, a quotient rounded just above a whole number would cost an extra frame.
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-6)));
  RunFrames(scene, frames, dt);
}

void RunFrames(Scene& scene, int frames, float dt) {
  for (int i = 0; i < frames; ++i) scene.Tick(dt);
}

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("skyhop-test-" + std::to_string(rd()));
    std::error_code ec;
    // False for a name already taken as well as on error; either way another name is drawn.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  std::abort();
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error_code, a failed removal doesn't throw from the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("SKYHOP_ASSETS")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

}  // namespace sky::test
