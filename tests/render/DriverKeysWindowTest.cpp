// A window run driven by a script reaches the window's own keys: F1 toggles the help, F3 the
// debug overlay, as a person at the keyboard would. Needs a display (Xvfb in CI).
#include "app/Options.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "app/desktop/DesktopHost.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sky {
namespace {

TEST(DriverKeysWindow, F1AndF3ReachTheWindowInAScriptedRun) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  test::TempDir dir;
  AppOptions options;
  options.sceneName = "empty";
  options.dataDir = dir.str();
  options.assetDir = test::AssetDir().string();
  options.vsync = false;
  options.script = "scripted";
  Session session(options);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  std::unique_ptr<DesktopHost> host = DesktopHost::Create(session, options, error);
  ASSERT_TRUE(host) << error;
  host->SetFixedStep(true);
  ScriptDriver driver(session, *host);
  EXPECT_FALSE(host->helpShown());
  EXPECT_TRUE(driver.Execute(R"({"cmd":"key","key":"F1"})")["ok"].get<bool>());
  EXPECT_TRUE(driver.Execute(R"({"cmd":"key","key":"F1","down":false})")["ok"].get<bool>());
  EXPECT_TRUE(host->helpShown());
  EXPECT_TRUE(driver.Execute(R"({"cmd":"key","key":"F3"})")["ok"].get<bool>());
  EXPECT_TRUE(host->debugShown());
  EXPECT_TRUE(driver.Execute(R"({"cmd":"frames","n":2})")["ok"].get<bool>());  // drawn with both up
  EXPECT_TRUE(driver.Execute(R"({"cmd":"key","key":"F1"})")["ok"].get<bool>());
  EXPECT_FALSE(host->helpShown());
  EXPECT_TRUE(host->debugShown());
  host.reset();
  session.Shutdown();
}

// A tap in a window run goes where a finger on the window goes: found by what `screen` says is
// drawn (the menu's Play), it starts the game as a person's tap does.
TEST(DriverKeysWindow, ATapOnWhatTheScreenShowsPlaysInAWindow) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  test::TempDir dir;
  AppOptions options;
  options.sceneName = "menu";
  options.dataDir = dir.str();
  options.assetDir = test::AssetDir().string();
  options.vsync = false;
  options.script = "scripted";
  options.windowWidth = 720;
  options.windowHeight = 1280;
  Session session(options);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  std::unique_ptr<DesktopHost> host = DesktopHost::Create(session, options, error);
  ASSERT_TRUE(host) << error;
  host->SetFixedStep(true);
  ScriptDriver driver(session, *host);
  ASSERT_TRUE(driver.Execute(R"({"cmd":"advance","seconds":1})")["ok"].get<bool>());
  const Json screen = driver.Execute(R"({"cmd":"screen"})");
  EXPECT_EQ(screen["touch"], true) << "an upright window stands for a phone";
  Json play;
  for (const Json& c : screen["controls"])
    if (c["text"] == "Play") play = c;
  ASSERT_TRUE(play.is_object()) << screen["controls"].dump();
  const Json& r = play["rect"];
  const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
  const Json tap = driver.Execute(R"({"cmd":"tap","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
  ASSERT_TRUE(tap["ok"].get<bool>()) << tap.dump();
  EXPECT_EQ(tap["took"]["kind"], "button");
  ASSERT_TRUE(driver.Execute(R"({"cmd":"advance","seconds":2})")["ok"].get<bool>());
  EXPECT_EQ(driver.Execute(R"({"cmd":"state"})")["mode"], "edit") << "Play opened the hangar";
  host.reset();
  session.Shutdown();
}

}  // namespace
}  // namespace sky
