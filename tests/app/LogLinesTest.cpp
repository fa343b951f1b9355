// Outside text cannot forge log lines: newlines and terminal escapes in what the game logs
// (here a notification's intent data from the command line) are written escaped, on one line.
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

TEST(LogLines, OutsideTextIsEscapedOnOneLine) {
  test::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.str();
  o.sceneName = "islands";
  o.openedFromNotification = "rewarded\n[error] Settings store: forged\r\x1b[2J\x7f\ttab";
  LogCapture log;
  Session session(o);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  HeadlessHost host(session, 1.0f / 60);
  for (int i = 0; i < 5; ++i) host.RunFrame();
  session.Shutdown();
  EXPECT_TRUE(log.Contains("Push notification: rewarded\\n[error] Settings store: forged\\r\\x1b[2J\\x7f\\ttab"));
  for (const LogLine& line : log.Lines()) {
    EXPECT_EQ(line.text.find_first_of("\n\r\x1b\x7f"), std::string::npos) << line.text;
  }
}

TEST(LogLines, TextWithoutControlBytesIsWrittenAsItIs) {
  LogCapture log;
  Log::Info("Remote config: \"{}\" is {}", "a\\nb", "ünïcode");
  EXPECT_TRUE(log.Contains("Remote config: \"a\\nb\" is ünïcode"));
}

}  // namespace
}  // namespace sky
