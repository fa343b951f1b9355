// The house's one-way dependencies, read from the sources: the engine includes nothing of the
// platform, the game or the app; the platform nothing of the game or the app, and of the engine
// only its basics; the game nothing of the app; only the app includes the window, drawing, sound
// and browser libraries.
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace sky {
namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to src/
  int line = 0;
  std::string target;
  bool angled = false;
};

std::vector<Include> IncludesUnder(const fs::path& src) {
  std::vector<Include> out;
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({fs::relative(e.path(), src).generic_string(), n, m[2].str(), m[1].str() == "<"});
    }
  }
  return out;
}

std::string LayerOf(const std::string& file) { return file.substr(0, file.find('/')); }

// The libraries of the window, the GPU, sound and the browser: only the app's adapters use them.
bool FrontEndLibrary(const std::string& header) {
  static const char* kPrefixes[] = {"SDL", "GL/", "GLES", "EGL/", "AL/", "emscripten"};
  for (const char* p : kPrefixes)
    if (header.rfind(p, 0) == 0) return true;
  return false;
}

TEST(Layering, DependenciesPointOneWayAndOnlyTheAppTouchesTheFrontEndLibraries) {
  const fs::path src = test::AssetDir().parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const std::vector<Include> includes = IncludesUnder(src);
  ASSERT_GT(includes.size(), 100u) << "the sources were not found where the test looked";
  // Which layers each layer may include.
  const std::map<std::string, std::set<std::string>> allowed = {
      {"engine", {"engine"}},
      {"platform", {"platform", "engine"}},
      {"game", {"game", "engine", "platform"}},
      {"app", {"app", "game", "engine", "platform"}},
  };
  for (const Include& inc : includes) {
    const std::string layer = LayerOf(inc.file);
    const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
    if (!inc.angled) {
      const std::string to = LayerOf(inc.target);
      if (allowed.count(to)) {
        EXPECT_TRUE(allowed.at(layer).count(to)) << where << ": " << layer << " may not depend on " << to;
      }
    } else if (FrontEndLibrary(inc.target) && layer != "app") {
      ADD_FAILURE() << where << ": only the app's adapters may use the front end's libraries";
    }
  }
  // The platform builds on the engine's basics only, not on its scene, physics or drawing.
  const std::set<std::string> engineBasics = {"engine/Compat.h", "engine/Log.h", "engine/MainThreadQueue.h",
                                              "engine/ServiceRegistry.h"};
  for (const Include& inc : includes)
    if (LayerOf(inc.file) == "platform" && !inc.angled && LayerOf(inc.target) == "engine") {
      EXPECT_TRUE(engineBasics.count(inc.target)) << inc.file << ":" << inc.line << " includes " << inc.target;
    }
  // The game's shared records depend on no subsystem.
  for (const Include& inc : includes)
    if (inc.file.rfind("game/core/", 0) == 0 && !inc.angled && inc.target.rfind("game/", 0) == 0) {
      EXPECT_EQ(inc.target.rfind("game/core/", 0), 0u) << inc.file << " includes " << inc.target;
    }
}

}  // namespace
}  // namespace sky
