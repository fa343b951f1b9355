// SIGTERM and SIGINT end a headless script run within a frame, even deep in a long `frames`,
// and the game quits as it always does: the store is flushed, the status says which signal.
#include "ChildGame.h"
#include "app/StopSignal.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace sky {
namespace {

struct ChildRun {
  int status = -1;
  std::string out, err;
  double secondsAfterSignal = 0;
};

// Runs the game in a child on `script`; once its first answer is out (or, with `answers` false,
// a moment after it started), sends `signal`. `started` runs in the parent right after the fork.
ChildRun RunAndSignal(const std::string& dataDir, const std::string& script, int signal,
                      const std::function<void()>& started = {}, bool answers = true) {
  ChildRun r;
  test::ChildGame game("flight-test", dataDir, script);
  if (!game.started()) return r;
  if (started) started();
  if (answers) game.ReadUntilLines(1, std::chrono::seconds(60));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the long command
  game.Signal(signal);
  const auto signalled = std::chrono::steady_clock::now();
  r.status = game.Wait(std::chrono::seconds(30));
  r.secondsAfterSignal = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  r.out = game.out();
  r.err = game.err();
  return r;
}

TEST(StopSignal, EndsALongScriptWithinAFrameAndSaves) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    test::TempDir dir;
    const std::string script = (dir.path() / "long.jsonl").string();
    std::ofstream(script) << R"({"cmd":"prefs_set","key":"BeforeTheSignal","int":7})"
                             "\n"
                          << R"({"cmd":"frames","n":10000000})"
                             "\n"
                          << R"({"cmd":"prefs_set","key":"AfterTheSignal","int":1})"
                             "\n";
    const ChildRun r = RunAndSignal(dir.str(), script, signal);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_EQ(r.status, 128 + signal);
    EXPECT_LT(r.secondsAfterSignal, 10.0);  // ten million frames would take minutes
    // One answer per line run: the long one says it was cut short; nothing after it ran.
    std::vector<nlohmann::json> answers;
    size_t start = 0;
    for (size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
      answers.push_back(nlohmann::json::parse(r.out.substr(start, end - start), nullptr, false));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    EXPECT_FALSE(answers[1]["ok"].get<bool>());
    EXPECT_NE(answers[1]["error"].get<std::string>().find("stopped by signal " + std::to_string(signal)),
              std::string::npos);
    EXPECT_NE(r.err.find("the game saved and quit"), std::string::npos);
    SqliteKeyValueStore store(dir.path() / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("BeforeTheSignal"), 7);
    EXPECT_FALSE(store.HasKey("AfterTheSignal"));
  }
}

// A script FIFO waiting for its writer, or for the next line of a writer that keeps it open,
// still answers a stop signal within a frame (the open used to wait for a writer for ever, and
// a read for a line ignored signals until the writer closed).
struct FifoCase {
  const char* name;
  bool writer;  // a writer sends one line and keeps the FIFO open
  int signal;
};

class ScriptFifo : public ::testing::TestWithParam<FifoCase> {};

TEST_P(ScriptFifo, AStopSignalEndsTheRunWhileItWaitsForInput) {
  const FifoCase& c = GetParam();
  test::TempDir dir;
  const std::string fifo = (dir.path() / "orders.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int writer = -1;
  auto started = [&] {
    if (!c.writer) return;
    writer = open(fifo.c_str(), O_WRONLY);  // meets the game's open
    const std::string line = R"({"cmd":"prefs_set","key":"BeforeTheSignal","int":7})"
                             "\n";
    EXPECT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  };
  const ChildRun r = RunAndSignal(dir.str(), fifo, c.signal, started, c.writer);
  if (writer >= 0) close(writer);
  SCOPED_TRACE(r.out + r.err);
  EXPECT_EQ(r.status, 128 + c.signal);
  EXPECT_LT(r.secondsAfterSignal, 10.0);  // the watchdog kills a child that hangs after 30 s
  EXPECT_NE(r.err.find("the game saved and quit"), std::string::npos);
  EXPECT_EQ(r.err.find("cannot read the script"), std::string::npos) << "the open was cut short, not the wait";
  if (c.writer) {
    EXPECT_EQ(r.out.substr(0, 11), "{\"ok\":true}");
    EXPECT_EQ(SqliteKeyValueStore(dir.path() / "prefs.sqlite").GetInt("BeforeTheSignal"), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptFifo,
                         ::testing::Values(FifoCase{"NoWriterTerm", false, SIGTERM},
                                           FifoCase{"NoWriterInt", false, SIGINT},
                                           FifoCase{"OpenWriterTerm", true, SIGTERM},
                                           FifoCase{"OpenWriterInt", true, SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
