#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <sstream>

namespace sky {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o, std::string& message) {
  CLI::App app{"Skyhop: build a plane, fly cargo between island airports."};
  app.add_flag("--headless", o.headless, "run without a window (tests, scripts, CI)");
  app.add_option("--data-dir", o.dataDir, "folder of the saved game (default: the user's data folder)");
  app.add_option("--script", o.script, "automation commands, one JSON object per line; - for standard input");
  app.add_option("--seed", o.seed, "the run's random seed")->capture_default_str();
  app.add_option("--frame-dt", o.frameDt, "fixed frame step of headless runs, seconds")
      ->check(CLI::Range(0.0001f, 1.0f))
      ->capture_default_str();
  app.add_option("--settings", o.settingsFile, "platform settings file (service addresses, ad simulation)");
  if (o.sceneName.empty()) o.sceneName = "menu";  // a person starting the game meets the start menu
  app.add_option("--scene", o.sceneName, "scene to load (see --list-scenes)")->capture_default_str();
  bool listScenes = false;
  app.add_flag("--list-scenes", listScenes, "print the scenes and stop");
  std::string window;
  app.add_option("--window", window, "window size WxH (default 1280x720)");
  bool noVsync = false;
  app.add_flag("--no-vsync", noVsync, "draw as fast as possible (benchmarks)");
  app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
  app.add_option("--opened-from-notification", o.openedFromNotification,
                 "intent data of the notification that opened the game");
  double quitAfter = -1;
  app.add_option("--quit-after", quitAfter, "quit after this many seconds")->check(CLI::NonNegativeNumber);
  app.add_option("--asset-dir", o.assetDir, "folder of the game's assets");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    const int code = app.exit(e, out, err);
    message = out.str() + err.str();
    return code == 0 ? 0 : 2;
  }
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
      message = "--window expects WIDTHxHEIGHT, for example 1280x720 or 720x1280 (got \"" + window + "\")\n";
      return 2;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  o.vsync = !noVsync;
  if (quitAfter >= 0) o.quitAfter = quitAfter;
  if (listScenes) {
    message = "list-scenes";
    return 0;
  }
  return std::nullopt;
}

}  // namespace sky
