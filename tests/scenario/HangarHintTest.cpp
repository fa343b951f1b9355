// The hint bar in the hangar, where a new player reads it at every screen shape: it covers no
// button and no popup covers it, and on an upright phone it stands under the top row, above the part-kind column,
// rather than across the column (where the flight puts it). Leaving the hangar gives the
// flight its place back.
#include "PlayerScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// The hint bar's rectangle on the screen, which must show it with the hint.
test::Rect HintBar(const Json& screen, const std::string& checkpoint) {
  const Json bar = test::PanelAt(screen, "Canvas/Instruction");
  EXPECT_TRUE(bar.is_object()) << checkpoint << ": no hint bar";
  EXPECT_NE(screen["hint"], "") << checkpoint;
  return bar.is_object() ? test::RectOf(bar["rect"]) : test::Rect{};
}

// Every fault of the hint bar's place on this screen, one line each.
std::string Faults(const Json& screen, const std::string& checkpoint) {
  const test::Rect bar = HintBar(screen, checkpoint);
  const bool upright = screen["window"]["height"].get<float>() > screen["window"]["width"].get<float>();
  std::string out;
  float columnTop = 1e9f, topRowBottom = 0.0f;
  for (const Json& c : screen["controls"]) {
    const std::string path = c["path"].get<std::string>();
    const test::Rect r = test::RectOf(c["rect"]);
    if (c["kind"] == "button" && bar.Overlaps(r)) out += checkpoint + ": the hint bar covers " + path + "\n";
    if (path.find("/Kinds/") != std::string::npos) columnTop = std::min(columnTop, r.y);
    if (path.ends_with("/PlanesBtn")) topRowBottom = r.bottom();
  }
  // Nor is it hidden: no popup or card that stops taps is drawn over it.
  const Json shown = test::PanelAt(screen, "Canvas/Instruction");
  for (const Json& p : screen["panels"])
    if (shown.is_object() && p["blocksTaps"] == true && p["order"] > shown["order"] &&
        bar.Overlaps(test::RectOf(p["rect"])))
      out += checkpoint + ": the hint bar is under " + p["path"].get<std::string>() + "\n";
  if (upright && !(bar.y >= topRowBottom && bar.bottom() <= columnTop))
    out += checkpoint + ": the hint bar is not between the top row and the part-kind column\n";
  return out;
}

TEST(HangarHint, TheHintBarCoversNoControlOfTheHangarAtAnyShape) {
  const struct { int w, h; } shapes[] = {{1080, 2340}, {405, 720}, {2340, 1080}, {1280, 720}};
  for (const auto& shape : shapes) {
    const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    test::DrivenRun r(test::ShapedRun("menu", shape.w, shape.h));
    r.Advance(name, 1.0);
    test::TapOn(r, name + " menu", "Play");
    r.Advance(name, 3.0);
    // The first run's hangar: the plane choice, then the first part kind.
    EXPECT_EQ(Faults(test::ScreenOf(r, name + " plane choice"), name + " plane choice"), "");
    test::TapOn(r, name + " plane choice", "Skipper");
    r.Advance(name, 1.0);
    EXPECT_EQ(Faults(test::ScreenOf(r, name + " part kinds"), name + " part kinds"), "");
  }
}

TEST(HangarHint, LeavingTheHangarGivesTheFlightItsPlaceForTheHint) {
  AppOptions phone = test::ShapedRun("menu", 1080, 2340);
  phone.sceneName = "islands";
  test::DrivenRun r(phone);
  r.Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
  test::StartPastTheTutorial([&r](const std::string& line) { return r.Do("past the tutorial", line); });
  test::CollectTheDaysReward([&r](const std::string& line) { return r.Do("the day's reward", line); });
  const auto flight = [&r](const std::string& checkpoint) {
    r.Do(checkpoint, R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})");
    test::TapOn(r, checkpoint, "READY\nTO FLY");
    r.Advance(checkpoint, 1.0);
    return HintBar(test::ScreenOf(r, checkpoint), checkpoint);
  };
  const test::Rect first = flight("first flight");
  test::TapOn(r, "edit", "EDIT");
  r.Advance("hangar", 1.0);
  const Json hangar = test::ScreenOf(r, "hangar");
  EXPECT_EQ(Faults(hangar, "hangar"), "");
  EXPECT_LT(HintBar(hangar, "hangar").y, first.y);
  const test::Rect again = flight("second flight");
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  EXPECT_EQ(again.w, first.w);
}

// After the first run the hint asks only for what the screen shows: in flight the play hint
// names the Order button; in the hangar, which has none, the hint names READY TO FLY, the
// hangar's way back; and back in flight the play hint returns. Upright and sideways.
TEST(HangarHint, TheHintNamesOnlyWhatTheScreenShowsAfterTheFirstRun) {
  const struct {
    int w, h;
    const char *play, *hangar;
  } cases[] = {{1080, 2340, "Tap on Order Button to take Orders", "Tap on ready for fly button"},
               {2340, 1080, "Tap on Order Button to take Orders", "Tap on ready for fly button"}};
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    AppOptions o = test::ShapedRun("menu", c.w, c.h);
    o.sceneName = "islands";
    test::DrivenRun r(o);
    r.Do(at, R"({"cmd":"ads","interstitial":"nofill"})");
    r.LeaveTheFirstRun();
    Json screen = test::ScreenOf(r, at + " flight");
    EXPECT_EQ(screen["hint"], c.play) << at;
    EXPECT_TRUE(test::ControlShowing(screen, "ORDER").is_object()) << at << ": no Order button in flight";
    test::TapOn(r, at + " edit", "EDIT");
    r.Advance(at + " hangar", 1.0);
    screen = test::ScreenOf(r, at + " hangar");
    EXPECT_EQ(screen["hint"], c.hangar) << at;
    EXPECT_FALSE(test::ControlShowing(screen, "ORDER").is_object()) << at << ": an Order button in the hangar";
    test::TapOn(r, at + " ready", "READY\nTO FLY");
    r.Advance(at + " flight again", 1.0);
    EXPECT_EQ(test::ScreenOf(r, at + " flight again")["hint"], c.play) << at;
  }
}

}  // namespace
}  // namespace sky
