// The player's settings are flushed the moment they change: a game killed outright (SIGKILL, no
// quitting, no last save) right after the player changed them starts again with them stored and
// applied.
#include "app/Game.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace sky {
namespace {

// Runs the islands scene headless in a child on `script`. With `killAfter` answers out, the
// child is killed with SIGKILL; otherwise it runs to its end. Its answers, one per line.
std::vector<nlohmann::json> RunChild(const std::string& dataDir, const std::string& script, int killAfter = -1) {
  int out[2];
  if (pipe(out) != 0) return {};
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    freopen("/dev/null", "w", stderr);
    AppOptions o;
    o.headless = true;
    o.sceneName = "islands";
    o.dataDir = dataDir;
    o.script = script;
    _exit(RunGame(o));
  }
  close(out[1]);
  std::string text;
  auto lines = [&] { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (killAfter >= 0 && lines() >= killAfter) {
      kill(child, SIGKILL);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the child ended
    text.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(out[0]);
  std::vector<nlohmann::json> answers;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    answers.push_back(nlohmann::json::parse(text.substr(start, end - start), nullptr, false));
  return answers;
}

TEST(PlayerSettingsKill, SettingsChangedJustBeforeASigkillAreThereAndAppliedOnTheNextStart) {
  test::TempDir dir;
  const std::string change = (dir.path() / "change.jsonl").string();
  std::ofstream(change) << R"({"cmd":"call","target":"PlayerSettings.SetTextSize","args":[150]})"
                           "\n"
                        << R"({"cmd":"call","target":"PlayerSettings.ToggleLeftHanded"})"
                           "\n"
                        << R"({"cmd":"call","target":"PlayerSettings.ToggleCalmMotion"})"
                           "\n"
                        << R"({"cmd":"frames","n":10000000})"
                           "\n";
  const std::vector<nlohmann::json> changed = RunChild((dir.path() / "data").string(), change, 3);
  ASSERT_EQ(changed.size(), 3u) << "killed while the long command ran";
  for (const nlohmann::json& a : changed) EXPECT_TRUE(a.value("ok", false)) << a.dump();

  const std::string look = (dir.path() / "look.jsonl").string();
  std::ofstream(look) << R"({"cmd":"frames","n":2})"
                         "\n"
                      << R"({"cmd":"get","target":"PlayerSettings.textSize"})"
                         "\n"
                      << R"({"cmd":"get","target":"PlayerSettings.appliedTextScale"})"
                         "\n"
                      << R"({"cmd":"get","target":"HandLayout.leftHanded"})"
                         "\n"
                      << R"({"cmd":"get","target":"PlayerSettings.appliedCalmMotion"})"
                         "\n";
  const std::vector<nlohmann::json> seen = RunChild((dir.path() / "data").string(), look);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[1]["value"], 150);
  EXPECT_FLOAT_EQ(seen[2]["value"].get<float>(), 1.5f);
  EXPECT_EQ(seen[3]["value"], true) << "the flight controls stand for a left hand";
  EXPECT_EQ(seen[4]["value"], true);
}

}  // namespace
}  // namespace sky
