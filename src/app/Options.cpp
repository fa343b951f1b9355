/*
 * Turns the command line into an AppOptions and answers whether the program should go on. Plain
 * flags and paths are bound straight to the struct, while numbers, the window size and the locale
 * land in local strings first, so that the checks after the parse decide what is accepted and how
 * a refusal is worded. The checks run in a fixed order and the first failure ends the parse with
 * status 2 and one message. An option left out keeps the value the struct came in with, apart from
 * an empty scene name.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/Compat.h"
#include "platform/DataFile.h"

namespace sky {
namespace {

// Numbers are read here rather than by the option library: it lets "nan" through a range check
// and wraps "-1" into a huge unsigned seed.
bool ParseSeed(const std::string& text, uint64_t& out) {
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: ec catches text with no digits and values past 64 bits, such as
  // 18446744073709551616, while ptr == end refuses leftovers, as in "12abc".
  return ec == std::errc() && ptr == end;
}

bool ParseFinite(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = compat::FromChars(text.data(), end, out);
  // "nan" and "inf" are valid input for a from_chars style parser, so isfinite has to turn them
  // away here.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Fields are written as the parse goes, so after a returned status `o` may be half filled and
// should not be used to run the game.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o, std::string& message) {
  CLI::App app{"Skyhop: build a plane, fly cargo between island airports."};
  app.add_flag("--headless", o.headless, "run without a window (tests, scripts, CI)");
  CLI::Option* dataDir =
      app.add_option("--data-dir", o.dataDir, "folder of the saved game (default: the user's data folder)");
  app.add_option("--script", o.script, "automation commands, one JSON object per line; - for standard input");
  // Kept as text so the library converts nothing; empty means not given once the check for empty
  // values below has passed.
  std::string seed, frameDt, quitAfter, textSize;
  CLI::Option* seedOption =
      app.add_option("--seed", seed, "the run's random seed, 0 to 18446744073709551615 (default 1)");
  CLI::Option* frameDtOption =
      app.add_option("--frame-dt", frameDt, "fixed frame step of headless runs, 0.0001 to 1 seconds (default 1/60)");
  app.add_option("--settings", o.settingsFile, "platform settings file (service addresses, ad simulation)");
  // Must come before the option is registered, because capture_default_str copies the value held
  // at that moment into the help text.
  if (o.sceneName.empty()) o.sceneName = "menu";  // a person starting the game meets the start menu
  CLI::Option* sceneOption =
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
  CLI::Option* quitAfterOption = app.add_option("--quit-after", quitAfter, "quit after this many seconds");
  app.add_option("--asset-dir", o.assetDir, "folder of the game's assets");
  CLI::Option* textSizeOption =
      app.add_option("--text-size", textSize, "the player's text size in percent: 100, 125 or 150 (kept as set)");
  std::string locale;
  CLI::Option* localeOption = app.add_option(
      "--locale", locale, "the device's language, such as es-ES (default: the system's; the settings can change it)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    // Help also arrives here as an exception, with exit code 0. The library's various error codes
    // all become 2, the status the checks below use as well.
    const int code = app.exit(e, out, err);
    message = out.str() + err.str();
    return code == 0 ? 0 : 2;
  }
  if (localeOption->count() > 0) {
    // Only the characters are checked, not whether the language exists: "es-ES" and "ca@valencia"
    // pass, "es ES" fails on its space. The cast to unsigned char matters, since isalnum is
    // undefined for negative values.
    const bool shaped = !locale.empty() && std::all_of(locale.begin(), locale.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '@';
    });
    if (!shaped) {
      message = "--locale expects a language tag such as en, es or es-ES (got \"" + locale + "\")\n";
      return 2;
    }
    // Put in front because the list runs from most wanted to least; languages already in it stay
    // as later choices.
    o.deviceLocales.insert(o.deviceLocales.begin(), locale);
  }
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion is there to fail: "1280x720" fills three fields and passes,
    // "1280x720p" fills four and "1280" only one, so both are refused. Each side must lie between
    // 64 and 16384.
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
      message = "--window expects WIDTHxHEIGHT, for example 1280x720 or 720x1280 (got \"" + window + "\")\n";
      return 2;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  auto bad = [&](std::string text) {
    message = std::move(text) + "\n";
    return 2;
  };
  // An empty folder name would quietly fall back to the player's real saved game.
  if (dataDir->count() > 0 && o.dataDir.empty())
    return bad(
        "--data-dir needs a folder; it was given an empty name (leave the option out for the user's data folder)");
  // An option given an empty value is a bad value, not the option left out: a script that
  // built "--seed $SEED" from an unset variable must not run with the default quietly.
  struct Valued {
    // count() tells an option given as empty from one left out, since the string is empty in both
    // cases.
    const CLI::Option* option;
    const std::string& value;
    const char* expects;
  };
  const Valued valued[] = {
      {seedOption, seed, "--seed expects a whole number from 0 to 18446744073709551615"},
      {frameDtOption, frameDt, "--frame-dt expects seconds from 0.0001 to 1"},
      {quitAfterOption, quitAfter, "--quit-after expects seconds from 0 to 1000000000"},
      {sceneOption, o.sceneName, "--scene expects a scene's name (see --list-scenes)"},
      {textSizeOption, textSize, "--text-size expects 100, 125 or 150"},
  };
  for (const Valued& v : valued)
    if (v.option->count() > 0 && v.value.empty()) return bad(std::string(v.expects) + "; it was given an empty value");
  if (!seed.empty() && !ParseSeed(seed, o.seed))
    return bad("--seed expects a whole number from 0 to 18446744073709551615 (got \"" + TextExcerpt(seed, 40) + "\")");
  if (!frameDt.empty()) {
    double dt = 0;
    // ParseFinite goes first, so the range tests never see a NaN, for which both comparisons would
    // be false. The range is tested in double, before the value is narrowed to float.
    if (!ParseFinite(frameDt, dt) || dt < 0.0001 || dt > 1.0)
      return bad("--frame-dt expects seconds from 0.0001 to 1 (got \"" + TextExcerpt(frameDt, 40) + "\")");
    o.frameDt = static_cast<float>(dt);
  }
  if (!quitAfter.empty()) {
    double seconds = 0;
    if (!ParseFinite(quitAfter, seconds) || seconds < 0 || seconds > 1e9)
      return bad("--quit-after expects seconds from 0 to 1000000000 (got \"" + TextExcerpt(quitAfter, 40) + "\")");
    o.quitAfter = seconds;
  }
  if (!textSize.empty()) {
    if (textSize != "100" && textSize != "125" && textSize != "150")
      return bad("--text-size expects 100, 125 or 150 (got \"" + TextExcerpt(textSize, 40) + "\")");
    // stoi cannot throw here, as the text is one of the three accepted values.
    o.textSize = std::stoi(textSize);
  }
  // Files named on the command line are checked before anything starts, so a wrong name is an
  // answer at once, not a default quietly used or a run that reads nothing.
  std::error_code ec;
  // "-" stands for standard input, so there is no path to check. The error_code overloads keep a
  // failing file system call from throwing.
  if (!o.script.empty() && o.script != "-") {
    if (std::filesystem::is_directory(o.script, ec))
      return bad("--script " + o.script + " is a folder, not a file of commands");
    if (!std::filesystem::exists(o.script, ec)) return bad("--script " + o.script + " does not exist");
  }
  if (!o.settingsFile.empty()) {
    // Read only to prove that it can be; the text is dropped, and Session opens the file again
    // when it installs the services.
    Result<std::string> settings = ReadDataFile(o.settingsFile);
    if (!settings) return bad("--settings " + o.settingsFile + " " + settings.Error());
  }
  o.vsync = !noVsync;
  // Reached after every check, so a bad option beside --list-scenes still gives 2. The message is
  // a fixed word, not the list of scenes.
  if (listScenes) {
    message = "list-scenes";
    return 0;
  }
  return std::nullopt;
}

}  // namespace sky
