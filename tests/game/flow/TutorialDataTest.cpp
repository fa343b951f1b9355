// The tutorial's look file: the shipped one loads; a bad one is refused naming file and place.
#include "game/scene/TutorialBuilder.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

const char* kGood = R"({
  "marker": {"padding": [28, 28], "color": "#FFB400", "thickness": 0.16},
  "hand": {"size": [72, 88], "offset": [26, -34], "color": "#FFFFFF", "travel": 16, "period": 0.9,
           "pressShare": 0.35},
  "shade": "#0B1222/0.55",
  "cameraBlend": {"style": "EaseInOut", "time": 1.0},
  "hints": {
    "choosePlane": "Choose your plane",
    "readyToFly": "Click on ready for fly button",
    "openOrders": "Click on ORDERS to see the order",
    "held": {"text": "Congrats on your first landing ", "seconds": 2.5},
    "markers": [{"control": "TakeBtn", "hint": "Click on TAKE to load it"}],
    "touch": [{"desktop": "click to select the part", "touch": "tap to select the part"}]
  }
})";

// Swaps the first occurrence of from. If it isn't there, the test fails with the pattern printed
// and the text comes back unedited, so a pattern that has gone stale can't pass as a tested case.
std::string With(const std::string& from, const std::string& to) {
  std::string s = kGood;
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(TutorialData, TheShippedFileLoads) {
  TutorialData d;
  std::string error;
  ASSERT_TRUE(TutorialData::Load(TutorialData::File(test::AssetDir()), d, error)) << error;
  EXPECT_GT(d.hand.period, 0.0f);
  EXPECT_LT(d.shade.a, 1.0f);  // the shade lets the game show through
  // Every touch wording says "tap" where its desktop text says "click".
  ASSERT_FALSE(d.hints.touch.empty());
  for (const TouchHint& h : d.hints.touch) {
    EXPECT_EQ(h.desktop.find("tap"), std::string::npos) << h.desktop;
    EXPECT_NE(h.touch.find("ap"), std::string::npos) << h.touch;
    EXPECT_EQ(h.touch.find("lick"), std::string::npos) << h.touch;
  }
}

TEST(TutorialData, ABadFileIsRefusedNamingThePlace) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"a typo", With("\"travel\"", "\"travle\""), "hand.travle: unknown member"},
      {"not a colour", With("\"#0B1222/0.55\"", "\"dark\""), "shade: expected a colour"},
      {"a style that is none", With("\"EaseInOut\"", "\"Bouncy\""), "cameraBlend.style"},
      {"a ring of no width", With("\"thickness\": 0.16", "\"thickness\": 0"),
       "marker.thickness: must be between 0 and 1"},
      {"a hand that never taps", With("\"period\": 0.9", "\"period\": 0"), "hand.period"},
      {"a tap all press", With("\"pressShare\": 0.35", "\"pressShare\": 1"),
       "hand.pressShare: must be between 0 and 1"},
      {"a tap without its press", With(",\n           \"pressShare\": 0.35", ""), "hand: missing \"pressShare\""},
      {"a member left out", With("  \"shade\": \"#0B1222/0.55\",\n", ""), "shade"},
      {"a step without its hint", With("\"Choose your plane\"", "\"\""), "hints: choosePlane"},
      {"a hint held for ever", With("\"seconds\": 2.5", "\"seconds\": 60"), "hints.held.seconds"},
      {"a marker without its hint", With("\"Click on TAKE to load it\"", "\"\""), "hints.markers[0]"},
      {"a touch wording left empty", With("\"tap to select the part\"", "\"\""), "hints.touch[0]"},
  };
  for (const Case& c : cases) {
    TutorialData d;
    d.hand.period = 42.0f;
    std::string error;
    EXPECT_FALSE(TutorialData::Parse(c.text, "tutorial.json", d, error)) << c.what;
    EXPECT_NE(error.find("tutorial.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_FLOAT_EQ(d.hand.period, 42.0f) << c.what << ": a refused file changes nothing";
  }
}

}  // namespace
}  // namespace sky
