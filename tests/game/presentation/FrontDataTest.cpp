#include "game/scene/FrontData.h"

#include "support/DataEdits.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(FrontData, TheShippedFilesLoad) {
  std::string error;
  DailyRewardData rewards;
  ASSERT_TRUE(DailyRewardData::Load(DailyRewardData::File(test::AssetDir()), rewards, error)) << error;
  EXPECT_EQ(rewards.resetHourUTC, 8);
  EXPECT_EQ(rewards.slots.size(), 7u);
  FrontData front;
  ASSERT_TRUE(FrontData::Load(FrontData::File(test::AssetDir()), front, error)) << error;
  EXPECT_EQ(front.texts.menu.play, "Play");
  EXPECT_FALSE(front.ambient.kayaks.empty());
}

// One refused file and the complete message expected for it. Both point at string literals, which
// outlive the test run.
struct Bad {
  const char* text;
  const char* message;
};

class BadRewards : public ::testing::TestWithParam<Bad> {};

TEST_P(BadRewards, AreRefusedWithThePlaceAndTheReason) {
  DailyRewardData d;
  // This slot stands for data already held. A refused parse must neither clear it nor append to
  // it.
  d.slots.push_back({1, "kept"});
  std::string error;
  EXPECT_FALSE(DailyRewardData::Parse(GetParam().text, "daily_rewards.json", d, error));
  EXPECT_EQ(error, GetParam().message);
  ASSERT_EQ(d.slots.size(), 1u) << "nothing is half-loaded";
}

// The first case breaks two rules, no hour and an empty cycle, and the missing member is the one
// reported. Hour 24 is the first value past the range.
INSTANTIATE_TEST_SUITE_P(Files, BadRewards,
                         ::testing::Values(Bad{R"({"slots": []})",
                                               "daily_rewards.json: top level: missing \"resetHourUTC\""},
                                           Bad{R"({"resetHourUTC": 24, "slots": [{"coins": 5, "icon": "a"}]})",
                                               "daily_rewards.json: resetHourUTC: must be an hour from 0 to 23"},
                                           Bad{R"({"resetHourUTC": 8, "slots": []})",
                                               "daily_rewards.json: slots: the cycle needs at least one day"},
                                           Bad{R"({"resetHourUTC": 8, "slots": [{"coins": 0, "icon": "a"}]})",
                                               "daily_rewards.json: slots[0].coins: must be 1 or more"},
                                           Bad{R"({"resetHourUTC": 8, "slots": [{"coins": 5}]})",
                                               "daily_rewards.json: slots[0]: missing \"icon\""}));

TEST(FrontData, ABadPlacementNamesItsPlace) {
  std::string text;
  std::string error;
  ASSERT_TRUE(data::ReadText(FrontData::File(test::AssetDir()), text, error)) << error;
  const std::string good = text;
  // A kayak with one waypoint, and a balloon spawner too low to release anything.
  const size_t at = text.find("\"waypoints\": [");
  ASSERT_NE(at, std::string::npos);
  const size_t end = text.find("]]", at);
  // The cut runs through both closing brackets, hence end + 2, and the replacement brings its own
  // pair.
  text.replace(at, end + 2 - at, "\"waypoints\": [[0, 0, 0]]");
  FrontData d;
  EXPECT_FALSE(FrontData::Parse(text, "front.json", d, error));
  EXPECT_EQ(error, "front.json: ambient.kayaks[0].waypoints: a kayak needs 2 or more");
  text = good;
  // 19 is the length of the text being replaced.
  text.replace(text.find("[-105.8, 120, -480]"), 19, "[-105.8, 40, -480]");
  EXPECT_FALSE(FrontData::Parse(text, "front.json", d, error));
  EXPECT_EQ(error,
            "front.json: ambient.balloons.spawnerPosition: must be higher than 50, or no balloon is ever released");
}

TEST(FrontData, AMenuSizeTooSmallToHoldItsWordsNamesItsPlace) {
  std::string text;
  std::string error;
  ASSERT_TRUE(data::ReadText(FrontData::File(test::AssetDir()), text, error)) << error;
  const std::string from = "\"uprightLogo\": [520, 170]";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "\"uprightLogo\": [520, 0]");
  FrontData d;
  EXPECT_FALSE(FrontData::Parse(text, "front.json", d, error));
  EXPECT_EQ(error, "front.json: menu.uprightLogo: must be at least 100 by 20");
}

// The shipped front.json with `from` changed to `to` is refused, saying `error`.
template <size_t N>
void ExpectRefused(const test::TextEdit (&cases)[N]) {
  test::ExpectEditsRefused<FrontData>(FrontData::File(test::AssetDir()), "front.json", cases);
}

TEST(FrontData, AMenuThatCannotBeLaidOutNamesItsPlace) {
  const test::TextEdit cases[] = {
      {"\"wordsMargin\": 80", "\"wordsMargin\": 600",
       "front.json: menu.logoInside.wordsMargin: must leave the words a box on the narrower plate"},
      {"\"titleFont\": 88", "\"titleFont\": 2", "front.json: menu.logoInside.titleFont: a text size from 8 to 160"},
      {"\"seconds\": 1.4", "\"seconds\": 0", "front.json: menu.playPulse.seconds: must be positive"},
      {"\"viewDistance\": 2200", "\"viewDistance\": -1", "front.json: menu.world.viewDistance: must be positive"},
      {"\"fillInset\": [24, 20]", "\"fillInset\": [24, 44]",
       "front.json: menu.fillInset: must leave the fill a size inside the track"},
      {"\"loadingDim\": \"#1F2A44/0.75\"", "\"loadingDim\": \"navy\"",
       "front.json: menu.loadingDim: expected a colour such as \"#FFB400\", got \"navy\""},
      {"\"trackPop\": 1.05,", "", "front.json: menu: missing \"trackPop\""},
  };
  ExpectRefused(cases);
}

TEST(FrontData, ASettingsPanelThatCannotBeLaidOutNamesItsPlace) {
  const test::TextEdit cases[] = {
      {"\"columns\": 2", "\"columns\": 0", "front.json: settingsPanel.upright.columns: must be 1 to 8"},
      {"\"size\": [1070, 530]", "\"size\": [1070, 50]",
       "front.json: settingsPanel.wide.size: must be at least 100 x 100"},
      {"\"control\": [170, 64]", "\"control\": [300, 64]", "front.json: settingsPanel.control: must fit in a cell"},
      {"\"cellStep\": [262, 136]", "\"cellStep\": [262, 0]", "front.json: settingsPanel.cellStep: must be positive"},
      {"\"title\": [500, 60]", "\"title\": [0, 60]", "front.json: settingsPanel.title: must be positive"},
      {"\"size\": [180, 44]", "\"size\": [180, 0]", "front.json: settingsPanel.cellLabel.size: must be positive"},
      {"\"controlY\": 42,", "", "front.json: settingsPanel: missing \"controlY\""},
      {"\"switchWordInset\": 72", "\"switchWordInset\": 170",
       "front.json: settingsPanel.switchWordInset: must leave the word a box"},
      {"\"upright\": {", "\"tall\": {",
       "front.json: settingsPanel.tall: unknown member (known: wide, upright, cell, cellStep, control, cellIcon, "
       "cellLabel, controlY, switchIcon, switchIconInset, switchWordX, switchWordInset, fileButton, "
       "fileButtonGap, saveButton, saveButtonGap, status, titleY, title)"},
  };
  ExpectRefused(cases);
}

TEST(FrontData, ADailyRewardOrPausePanelOrKayakThatCannotBeUsedNamesItsPlace) {
  const test::TextEdit cases[] = {
      {"\"slotStep\": 136, ", "", "front.json: dailyRewardPanel: missing \"slotStep\""},
      {"\"slotStep\": 136", "\"slotStep\": 100",
       "front.json: dailyRewardPanel.slotStep: must be at least the slot's width"},
      {"\"uprightFirstRow\": 4", "\"uprightFirstRow\": 0",
       "front.json: dailyRewardPanel.uprightFirstRow: must be 1 to 7"},
      {"\"collectButton\": [300, 84]", "\"collectButton\": [300, 0]",
       "front.json: dailyRewardPanel.collectButton: must be positive"},
      {"\"closeInset\": 46", "\"closeInset\": \"46\"",
       "front.json: dailyRewardPanel.closeInset: expects a number, got \"46\""},
      {"\"pulseScale\": 1.07", "\"pulseScale\": 0.5", "front.json: dailyRewardPanel.pulseScale: must be 1 to 2"},
      {"\"pulseSeconds\": 1", "\"pulseSeconds\": 0", "front.json: dailyRewardPanel.pulseSeconds: must be positive"},
      {"\"size\": [124, 36]", "\"size\": [124, 0]", "front.json: dailyRewardPanel.amount.size: must be positive"},
      {"\"popupDelay\": 0.05", "\"popupDelay\": -1", "front.json: look.popupDelay: must be 0 to 5 seconds"},
      {"\"claimed\": \"#5AA64F\", ", "", "front.json: look: missing \"claimed\""},
      {"\"cap\": \"#D9534F\"", "\"cap\": \"red\"",
       "front.json: ambient.look.cap: expected a colour such as \"#FFB400\", got \"red\""},
      {"\"resume\": [320, 84]", "\"resume\": [320, -84]", "front.json: pausePanel.resume: must be positive"},
      {", \"settings\": [320, 76]", "", "front.json: pausePanel: missing \"settings\""},
      {"\"moveSpeed\": 4, \"stopDistance\": 2", "\"moveSpeed\": 4, \"stopDistance\": 0",
       "front.json: ambient.kayaks[0].stopDistance: must be positive"},
      {"\"moveSpeed\": 4, \"stopDistance\": 2", "\"moveSpeed\": 4",
       "front.json: ambient.kayaks[0]: missing \"stopDistance\""},
  };
  ExpectRefused(cases);
}

}  // namespace
}  // namespace sky
