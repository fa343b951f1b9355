#pragma once
// The command line of the skyhop executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky {

struct AppOptions {
  bool headless = false;
  std::string dataDir;  // empty: the user's data folder
  std::string script;   // file of automation commands, "-" for standard input, empty: none
  uint64_t seed = 1;
  float frameDt = 1.0f / 60.0f;  // fixed frame step of headless runs
  std::string settingsFile;      // platform settings (service addresses, ad simulation, ...)
  std::string sceneName;         // empty: the default scene
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string openedFromNotification;
  std::optional<double> quitAfter;  // seconds of real time, then quit (benchmarks, smoke runs)
  std::string assetDir;             // empty: found next to the executable or in the source tree
  // The player's text size in percent (100, 125, 150), stored as if chosen in the settings
  // before the first screen; nothing keeps the stored one.
  std::optional<int> textSize;
  // The device's languages, most wanted first ("es-ES"): --locale on a headless run, the
  // system's preferred locales in a window, navigator.languages in a browser.
  std::vector<std::string> deviceLocales;
};

// Parses argv. Returns the exit status to use when the program should stop right away (help,
// bad option: the message is in `message`), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out, std::string& message);

}  // namespace sky
