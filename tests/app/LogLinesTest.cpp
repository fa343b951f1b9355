// Outside text cannot forge log lines: newlines and terminal escapes in what the game logs
// (here a notification's intent data from the command line) are written escaped, on one line.
#include "HeadlessRun.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

TEST(LogLines, OutsideTextIsEscapedOnOneLine) {
  AppOptions o;
  o.sceneName = "islands";
  o.openedFromNotification = "rewarded\n[error] Settings store: forged\r\x1b[2J\x7f\ttab";
  LogCapture log;
  test::HeadlessRun run;
  ASSERT_TRUE(run.Start(o));
  for (int i = 0; i < 5; ++i) run.host->RunFrame();
  run.session->Shutdown();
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
