// The player's settings are flushed the moment they change: a game killed outright (SIGKILL, no
// quitting, no last save) right after the player changed them starts again with them stored and
// applied.
#include "ChildGame.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace sky {
namespace {

// Runs the islands scene headless in a child on `script`. With `killAfter` answers out, the
// child is killed with SIGKILL; otherwise it runs to its end. Its answers, one per line.
std::vector<nlohmann::json> RunChild(const std::string& dataDir, const std::string& script, int killAfter = -1) {
  test::ChildGame game("islands", dataDir, script);
  if (!game.started()) return {};
  if (killAfter >= 0) {
    game.ReadUntilLines(killAfter, std::chrono::seconds(60));
    game.Signal(SIGKILL);
  }
  game.Wait(std::chrono::seconds(60));
  return game.Answers();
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
