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

// A scripted window run of a scene, on a fresh data folder, stepping by the frame step.
struct ScriptedWindowRun {
  test::TempDir dir;
  std::unique_ptr<Session> session;
  std::unique_ptr<DesktopHost> host;
  std::unique_ptr<ScriptDriver> driver;

  ::testing::AssertionResult Open(const std::string& scene, int width = 1280, int height = 720) {
    AppOptions options;
    options.sceneName = scene;
    options.dataDir = dir.str();
    options.assetDir = test::AssetDir().string();
    options.vsync = false;
    options.script = "scripted";
    options.windowWidth = width;
    options.windowHeight = height;
    session = std::make_unique<Session>(options);
    std::string error;
    if (!session->Start(error)) return ::testing::AssertionFailure() << error;
    host = DesktopHost::Create(*session, options, error);
    if (!host) return ::testing::AssertionFailure() << error;
    host->SetFixedStep(true);
    driver = std::make_unique<ScriptDriver>(*session, *host);
    return ::testing::AssertionSuccess();
  }
  ~ScriptedWindowRun() {
    driver.reset();
    host.reset();
    if (session) session->Shutdown();
  }
};

TEST(DriverKeysWindow, F1AndF3ReachTheWindowInAScriptedRun) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  ScriptedWindowRun run;
  ASSERT_TRUE(run.Open("empty"));
  DesktopHost* host = run.host.get();
  ScriptDriver& driver = *run.driver;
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
}

// A tap in a window run goes where a finger on the window goes: found by what `screen` says is
// drawn (the menu's Play), it starts the game as a person's tap does.
TEST(DriverKeysWindow, ATapOnWhatTheScreenShowsPlaysInAWindow) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  ScriptedWindowRun run;
  ASSERT_TRUE(run.Open("menu", 720, 1280));
  ScriptDriver& driver = *run.driver;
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
}

}  // namespace
}  // namespace sky
