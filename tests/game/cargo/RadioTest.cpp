// The radio panel: lines typed one character per 0.05 s of real time with 1 s between lines,
// the final line to the instruction bar, the cut-short on acceptance, voices, texts that are
// empty, very long or hold characters outside the font, and the icons of the cargo a call is
// about.
#include "OrdersFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::OrdersScene;

Call TwoLineCall() {
  Call c;
  c.dialogues = {{"0123456789", "", false}, {"abcd", "", false}};  // 10 and 4 characters
  c.fianlText = "Fly to the wind farm.";
  return c;
}

struct RadioScene : OrdersScene {
  RadioScene() {
    tutorial->ShowInstruction("before");
    flightUi->SetActive(false);
    gm->EditPlanButton->interactable = false;
  }
  const std::string& Typed() const { return radio->text->text; }
  bool Open() const { return radio->gameObject().activeSelf(); }
  const std::string& Hint() const { return tutorial->instructionText->text; }
};

TEST(Radio, TypesACallOnRealTimeAndMovesTheFinalLineToTheInstructionBar) {
  RadioScene rs;
  rs.scene->time().timeScale = 0.0f;  // a frozen game still hears its radio
  rs.radio->StartDialogue(TwoLineCall());
  EXPECT_TRUE(rs.Open());
  EXPECT_EQ(rs.Typed(), "0");
  // Frames of 1/60 s: characters come at 0, 0.05, 0.10 ... s.
  rs.Frames(16);  // 0.267 s
  EXPECT_EQ(rs.Typed(), "012345");
  rs.Frames(16);  // 0.533 s: the first line is complete
  EXPECT_EQ(rs.Typed(), "0123456789");
  rs.Frames(57);  // 1.483 s: still the pause after it
  EXPECT_EQ(rs.Typed(), "0123456789");
  rs.Frames(2);  // 1.517 s: the second line started at 1.5 s
  EXPECT_EQ(rs.Typed(), "a");
  EXPECT_EQ(rs.Hint(), "before");
  rs.Frames(69);  // 2.667 s: 0.2 s of typing and most of the pause
  EXPECT_TRUE(rs.Open());
  EXPECT_EQ(rs.Typed(), "abcd");
  rs.Frames(4);  // 2.733 s: the call ended at 2.7 s
  EXPECT_FALSE(rs.Open());
  EXPECT_EQ(rs.Hint(), "Fly to the wind farm.");
  EXPECT_TRUE(rs.Shown(rs.flightUi));
  EXPECT_TRUE(rs.gm->EditPlanButton->interactable);
}

TEST(Radio, AcceptingDuringTheCallCutsItShortAndLeavesTheFinalLineInTheOpenPanel) {
  struct Case {
    const char* when;
    double after;
  };
  for (const Case& c : {Case{"while the first line types", 0.21}, Case{"in the pause after it", 0.8},
                        Case{"while the second line types", 1.57}}) {
    SCOPED_TRACE(c.when);
    RadioScene rs;
    rs.radio->StartDialogue(TwoLineCall());
    rs.Seconds(c.after);
    const std::string before = rs.Typed();
    rs.Accepted() = true;
    // Within one character's time while typing, within the pause after a line.
    rs.Seconds(c.after > 0.5 && c.after < 1.5 ? 1.0 : 0.06);
    EXPECT_TRUE(rs.Open());
    EXPECT_EQ(rs.Typed(), "Fly to the wind farm.") << "was " << before;
    EXPECT_TRUE(rs.radio->dialogueQueue.empty());
    EXPECT_FALSE(rs.Accepted());
    EXPECT_TRUE(rs.Shown(rs.flightUi));
    EXPECT_TRUE(rs.gm->EditPlanButton->interactable);
    EXPECT_EQ(rs.Hint(), "before");
    rs.Seconds(3.0);  // nothing types any more
    EXPECT_EQ(rs.Typed(), "Fly to the wind farm.");
    EXPECT_TRUE(rs.Open());
  }
}

TEST(Radio, CallsWithoutAFinalLineOrWithoutLinesEndAsTheyShould) {
  RadioScene rs;
  rs.radio->StartDialogue(std::vector<Conversation>{{"Hi", "", false}});
  rs.Seconds(1.2);
  EXPECT_FALSE(rs.Open());
  EXPECT_EQ(rs.Hint(), "before");  // an empty final line leaves the bar alone

  Call empty;
  empty.fianlText = "Go";
  rs.radio->StartDialogue(empty);  // no lines: the call ends at once
  EXPECT_FALSE(rs.Open());
  EXPECT_EQ(rs.Hint(), "Go");
}

TEST(Radio, ANewCallReplacesTheOneBeingTyped) {
  RadioScene rs;
  rs.radio->StartDialogue(TwoLineCall());
  rs.Seconds(0.2);
  Call other;
  other.dialogues = {{"xyz", "", false}};
  rs.radio->StartDialogue(other);
  rs.Seconds(0.11);
  EXPECT_EQ(rs.Typed(), "xyz");
  rs.Seconds(1.1);
  EXPECT_FALSE(rs.Open());
  EXPECT_EQ(rs.Hint(), "before");
}

TEST(Radio, ALineWithAVoicePlaysItOnceAtTheCamera) {
  RadioScene rs;
  GameObject* camGo = rs.scene->CreateGameObject("Main Camera");
  camGo->AddComponent<Camera>();
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  rs.radio->StartDialogue(std::vector<Conversation>{{"ab", "voice_test", false}, {"cd", "", false}});
  rs.Seconds(2.5);
  int heard = 0;
  for (const OneShot& s : rs.scene->System<AudioSystem>().recentOneShots())
    if (s.clip == "voice_test") {
      ++heard;
      EXPECT_TRUE(s.positional);
      EXPECT_NEAR(glm::distance(s.position, Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    }
  EXPECT_EQ(heard, 1);
}

bool WellFormedUtf8(const std::string& s) {
  for (const std::string& c : callUiHandler::Characters(s))
    if (c == "\xEF\xBF\xBD" && s.find("\xEF\xBF\xBD") == std::string::npos) return false;
  return true;
}

TEST(Radio, EmptyVeryLongAndUnusualTextsAreTypedWholeCharactersAtATime) {
  struct Case {
    const char* what;
    std::string line;
    std::string finallyShown;  // empty: the line itself
  };
  std::string longLine;
  for (int i = 0; i < 400; ++i) longLine += "word" + std::to_string(i) + " ";
  const Case cases[] = {
      {"empty", "", ""},
      {"outside the font", "\xF0\x9F\x9A\x81 \xE6\x95\x91\xE6\x8F\xB4 \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", ""},
      {"broken bytes", std::string("ok\xC3(\xFF\xE2\x82", 7), "ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"very long", longLine, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioScene rs;
    rs.radio->maxShownChars = 120;
    rs.radio->StartDialogue(std::vector<Conversation>{{c.line, "", false}, {"end", "", false}});
    const size_t n = callUiHandler::Characters(c.line).size();
    // Watched every frame: only whole characters, and never more than the box shows.
    std::string last;
    for (double t = 0; t < n * 0.05 + 0.9; t += 1.0 / 60) {
      rs.Frames(1);
      last = rs.Typed();
      ASSERT_TRUE(WellFormedUtf8(last));
      ASSERT_LE(callUiHandler::Characters(last).size(), 121u);
    }
    if (c.line.size() < 120)
      EXPECT_EQ(last, c.finallyShown.empty() ? c.line : c.finallyShown);
    else {
      EXPECT_EQ(last.substr(last.size() - 8), "word399 ") << last;
      EXPECT_EQ(last.substr(0, 3), "\xE2\x80\xA6");  // the scrolled-away start is marked
      EXPECT_NE(last.substr(3, 4), "ord3");          // and no word is cut at the start
    }
    rs.Seconds(1.0 + 0.2 + 1.0);
    EXPECT_FALSE(rs.Open());
  }
}

TEST(Radio, UnicodeCharactersAreSplitWholeAndBrokenBytesReplaced) {
  using V = std::vector<std::string>;
  EXPECT_EQ(callUiHandler::Characters("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            (V{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}));
  const std::string bad = "\xEF\xBF\xBD";
  EXPECT_EQ(callUiHandler::Characters(std::string("\xC0\xAF", 2)), (V{bad, bad}));           // over-long
  EXPECT_EQ(callUiHandler::Characters(std::string("\xED\xA0\x80", 3)), (V{bad, bad, bad}));  // surrogate
  EXPECT_EQ(callUiHandler::Characters(std::string("\xF0\x9F", 2)), (V{bad, bad}));           // cut short
  EXPECT_TRUE(callUiHandler::Characters("").empty());
}

CargoRequest OwedLine(ItemName kind, bool fulfilled = false) {
  CargoRequest l;
  l.itemName = kind;
  l.quantity = fulfilled ? 0 : 2;
  l.isFulfilled = fulfilled;
  return l;
}

TEST(Radio, TheCargoSlotsShowTheIconsOfTheLinesStillOwedAndANewCallClearsThem) {
  struct Case {
    const char* what;
    std::vector<CargoRequest> lines;
    std::vector<std::string> shown;  // the shown slots' sprites, in slot order
  };
  const Case cases[] = {
      {"one line", {OwedLine(ItemName::Batteries)}, {"cargo-batteries"}},
      {"two lines in their order",
       {OwedLine(ItemName::Food), OwedLine(ItemName::Tools)},
       {"cargo-food", "cargo-tools"}},
      {"a delivered line is not shown", {OwedLine(ItemName::Food, true), OwedLine(ItemName::Tools)}, {"cargo-tools"}},
      {"a kind without an icon is left to the words",
       {OwedLine(ItemName::Lumber), OwedLine(ItemName::Medicine)},
       {"cargo-medicine"}},
      {"more lines than slots",
       {OwedLine(ItemName::Food), OwedLine(ItemName::Tools), OwedLine(ItemName::Medicine)},
       {"cargo-food", "cargo-tools"}},
      {"no lines", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioScene rs;
    for (int i = 0; i < 2; ++i) {
      GameObject* slot = rs.scene->CreateGameObject("Cargo" + std::to_string(i), &rs.radio->transform());
      rs.radio->cargoIcons.emplace_back(slot->AddComponent<Image>());
    }
    for (ItemName kind : {ItemName::Medicine, ItemName::Tools, ItemName::Batteries, ItemName::Food})
      rs.radio->cargoKindIcons.push_back({kind, CargoIconSprite(kind)});
    auto shown = [&] {
      std::vector<std::string> out;
      for (const Ref<Image>& slot : rs.radio->cargoIcons)
        if (slot->gameObject().activeSelf()) out.push_back(slot->sprite);
      return out;
    };
    rs.radio->StartDialogue(TwoLineCall());
    rs.radio->ShowCargo(c.lines);
    EXPECT_EQ(shown(), c.shown);
    // The thanks after a delivery, and any call after it, start with no cargo shown.
    rs.radio->StartThanksDialogue({{"Thank you!", "", false}});
    EXPECT_EQ(shown(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace sky
