#include "game/presentation/FrontData.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(FrontData, TheShippedFilesLoad) {
  std::string error;
  DailyRewardData rewards;
  ASSERT_TRUE(DailyRewardData::Load(test::AssetDir() / "data" / "daily_rewards.json", rewards, error)) << error;
  EXPECT_EQ(rewards.resetHourUTC, 8);
  EXPECT_EQ(rewards.slots.size(), 7u);
  FrontData front;
  ASSERT_TRUE(FrontData::Load(test::AssetDir() / "data" / "front.json", front, error)) << error;
  EXPECT_EQ(front.Text("menu.play"), "Play");
  EXPECT_EQ(front.Text("no.such"), "no.such");
  EXPECT_FALSE(front.kayaks.empty());
  for (const KayakPlacement& k : front.kayaks) EXPECT_GE(k.waypoints.size(), 2u);
}

struct Bad {
  const char* text;
  const char* message;
};

class BadRewards : public ::testing::TestWithParam<Bad> {};

TEST_P(BadRewards, AreRefusedWithThePlaceAndTheReason) {
  DailyRewardData d;
  d.slots.push_back({1, "kept"});
  std::string error;
  EXPECT_FALSE(DailyRewardData::Parse(GetParam().text, "daily_rewards.json", d, error));
  EXPECT_EQ(error, GetParam().message);
  ASSERT_EQ(d.slots.size(), 1u) << "nothing is half-loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRewards,
    ::testing::Values(
        Bad{"{", "daily_rewards.json: not valid JSON"},
        Bad{R"({"slots": []})", "daily_rewards.json: missing \"resetHourUTC\""},
        Bad{R"({"resetHourUTC": 24, "slots": [{"coins": 5, "icon": "a"}]})",
            "daily_rewards.json: resetHourUTC: expected 0 to 23, got 24"},
        Bad{R"({"resetHourUTC": 8, "slots": []})", "daily_rewards.json: slots: the cycle needs at least one day"},
        Bad{R"({"resetHourUTC": 8, "slots": [{"coins": "5", "icon": "a"}]})",
            "daily_rewards.json: slots[0].coins: expected a whole number, got \"5\""},
        Bad{R"({"resetHourUTC": 8, "slots": [{"coins": 5}]})", "daily_rewards.json: slots[0]: missing \"icon\""}));

TEST(FrontData, ABadPlacementNamesItsPlace) {
  std::string text = R"({"texts": {"menu": {"play": "Play"}}, "music": {"tempo": 96, "bars": 8, "volume": 0.3, "seed": 1},
    "screen": {"pauseDelay": 0.1, "ipadValue": 0.5},
    "ambient": {"boat": {"position": [0, 0, 0], "areaRadius": 20, "moveSpeed": 3},
      "kayaks": [{"start": [0, 0, 0], "color": "#FFFFFF", "waypoints": [[0, 0, 0], [1, 2]]}],
      "spinners": [], "balloons": {"spawnerPosition": [0, 100, 0], "spawnRadius": 3, "colors": ["#FFFFFF"]}}})";
  FrontData d;
  std::string error;
  EXPECT_FALSE(FrontData::Parse(text, "front.json", d, error));
  EXPECT_EQ(error, "front.json: ambient.kayaks[0].waypoints[1]: expected a list of 3 numbers, got [1,2]");
}

}  // namespace
}  // namespace sky
