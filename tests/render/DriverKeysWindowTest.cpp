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

}  // namespace
}  // namespace sky
