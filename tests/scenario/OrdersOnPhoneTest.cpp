// The orders' panels on a phone as a player meets them through the driver's `screen` and `tap`:
// the radio's call stays clear of the cargo panel's title and of the hints above it on a tall
// upright phone; at the largest text size the tutorial's ring around a card's Accept leaves the
// card's words readable.
#include "PlayerScreen.h"
#include "TutorialFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sky {
namespace {

using test::Rect;
using test::RectOf;

std::string Show(const Rect& b) {
  return "[" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
         std::to_string(b.h) + "]";
}

// The index of the shown panel at `path` in a `screen` answer, or -1.
int PanelIndex(const Json& screen, const std::string& path) {
  for (size_t i = 0; i < screen["panels"].size(); ++i)
    if (screen["panels"][i]["path"] == path) return static_cast<int>(i);
  return -1;
}

struct PhoneRun : test::DrivenRun {
  using DrivenRun::DrivenRun;
  Json Screen(const std::string& checkpoint) { return Do(checkpoint, R"({"cmd":"screen"})"); }
  // Taps the middle of the control drawn at `path`; it must be shown and take taps.
  void TapControl(const std::string& checkpoint, const std::string& path) {
    const Json screen = Screen(checkpoint);
    for (const Json& c : screen["controls"]) {
      if (c["path"] != path) continue;
      ASSERT_TRUE(c["takesTaps"].get<bool>()) << checkpoint << ": " << path << " takes no taps";
      const Rect b = RectOf(c["rect"]);
      const Json took = Do(checkpoint, R"({"cmd":"tap","x":)" + std::to_string(b.x + b.w * 0.5f) + R"(,"y":)" +
                                           std::to_string(b.y + b.h * 0.5f) + "}");
      ASSERT_TRUE(took["took"].is_object()) << checkpoint << ": " << took.dump();
      EXPECT_EQ(took["took"]["path"], path) << checkpoint;
      return;
    }
    FAIL() << checkpoint << ": " << path << " is not on the screen";
  }
};

// At the hub after the first run: the Order button starts a call, and the cargo panel opened
// while the radio speaks shows its title whole; the radio stays off the hint and status lines.
TEST(OrdersOnPhone, TheRadioCallLeavesTheCargoPanelsTitleAndTheHintsFree) {
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1080, 2400}}) {
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    PhoneRun run(test::ShapedRun("islands", w, h));
    run.LeaveTheFirstRun();
    run.TapControl(at + " order", "Canvas/Flight/OrderBtn");
    run.Advance(at + " the call", 1.0);
    run.TapControl(at + " cargo", "Canvas/Flight/CargoBtn");
    run.Advance(at + " cargo panel", 0.3);
    const Json screen = run.Screen(at + " both shown");
    const int radio = PanelIndex(screen, "Canvas/Radio"), cargo = PanelIndex(screen, "Canvas/CargoPanel");
    ASSERT_GE(radio, 0) << at << ": the radio is not shown: " << screen["panels"].dump();
    ASSERT_GE(cargo, 0) << at << ": the cargo panel is not shown: " << screen["panels"].dump();
    const Rect radioBox = RectOf(screen["panels"][static_cast<size_t>(radio)]["rect"]);
    int titles = 0;
    for (const Json& t : screen["texts"]) {
      const Rect b = RectOf(t["rect"]);
      const std::string text = t["text"].get<std::string>();
      if (t["panel"] == cargo && text == "Cargo") {
        ++titles;
        EXPECT_FALSE(radioBox.Overlaps(b))
            << at << ": the radio " << Show(radioBox) << " over the cargo title " << Show(b);
      }
      // What the flight shows above the radio: the hint bar and the runways' status lines.
      const bool flightLine = t["panel"] != radio && t["panel"] != cargo && b.y < radioBox.y + radioBox.h &&
                              b.y + b.h > radioBox.y && b.w > radioBox.w * 0.5f;
      EXPECT_FALSE(flightLine) << at << ": the radio " << Show(radioBox) << " over \"" << text << "\" " << Show(b);
    }
    EXPECT_EQ(titles, 1) << at << ": the cargo panel's title is not drawn";
  }
}

// The cargo panel, the radio's call and the hint bar on every upright shape, at the usual and
// the largest text: the panel opened while the radio speaks, then left open as the call ends
// and its hint comes up. None of the three is drawn over another.
TEST(OrdersOnPhone, TheCargoPanelTheRadioAndTheHintBarStayApartOnUprightPhones) {
  const struct {
    int w, h, text;
  } cases[] = {{405, 720, 100}, {720, 1280, 100}, {1080, 2340, 100}, {1080, 2400, 100},
               {405, 720, 150}, {720, 1280, 150}, {1080, 2340, 150}, {1080, 2400, 150}};
  const char* paths[] = {"Canvas/CargoPanel", "Canvas/Radio", "Canvas/Instruction"};
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.text) + "%";
    AppOptions o = test::ShapedRun("islands", c.w, c.h);
    o.textSize = c.text;
    PhoneRun run(o);
    run.LeaveTheFirstRun();
    run.TapControl(at + " order", "Canvas/Flight/OrderBtn");
    run.Advance(at + " the call", 1.0);
    run.TapControl(at + " cargo", "Canvas/Flight/CargoBtn");
    run.Advance(at + " cargo panel", 0.3);
    std::map<std::string, Rect> seen;
    auto look = [&](const Json& screen) {
      for (const char* path : paths)
        if (const Json p = test::PanelAt(screen, path); p.is_object()) seen[path] = RectOf(p["rect"]);
    };
    look(run.Screen(at + " during the call"));
    Json screen;
    for (int i = 0; i < 60 && (screen = run.Screen(at + " after the call"))["hint"] == ""; ++i)
      run.Advance(at + " the call goes on", 0.5);
    look(screen);
    for (const char* path : paths) ASSERT_TRUE(seen.contains(path)) << at << ": " << path << " is never shown";
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = i + 1; j < 3; ++j)
        EXPECT_FALSE(seen[paths[i]].Overlaps(seen[paths[j]]))
            << at << ": " << paths[i] << " " << Show(seen[paths[i]]) << " and " << paths[j] << " "
            << Show(seen[paths[j]]) << " overlap";
  }
}

// The first run at 150% text, to the order screen the tutorial opens at the hospital: the ring
// around the hospital card's Accept starts below the last line of the card's order text, so no
// line of it is drawn under the ring.
void RingLeavesTheWordsFree(int width, int height) {
  AppOptions o = test::ShapedRun("islands", width, height);
  o.textSize = 150;
  test::TutorialRun run(o);
  // The hangar's steps as the tutorial asks them (their hints are the tutorial's own tests').
  run.Advance("start", 0.3);
  run.PressWhenReady("plane list", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper", 5.0);
  for (const test::BuildStep& step : test::kBuildSteps) {
    const std::string k = step.kind;
    run.Press(k, "Canvas/EditPanel/Kinds/" + k + "/Button");
    run.Advance(k + ": tiles", 0.1);
    if (k == "Propeller") run.CloseTheInterstitial();
    run.Press(k + ": buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
    run.Advance(k + ": the list settles", 0.4);
    run.PressWhenReady(k + ": mount", "Canvas/EditPanel/Catalogue/Tiles/Tile0", 2.0);
    run.AdvanceUntil(k + ": mounted", "TemplateObject.MountInProgress", false, 8.0);
  }
  run.PressField("ready", "PlanEditManager.DoneBtn");
  run.AdvanceUntil("launched", "GameManager.EditCamera.activeSelf", false, 5.0);
  run.TakeOff("take-off");
  run.OnApproach("to the hospital", 180.0f, -200.0f);
  run.AutoLand("hospital", "Hospital");
  run.PressWhenReady("order", "Canvas/Flight/OrderBtn", 15.0);
  run.AdvanceUntil("radio call", "callUiHandler.gameObject.active", false, 40.0);
  run.Press("order screen", "Canvas/Flight/OrdersBtn");
  run.Advance("order screen", 0.5);
  const std::string words = run.Get("order text", "runwayOrder[BtnCat=Hospital].orderText").get<std::string>();
  ASSERT_FALSE(words.empty());
  const Json screen = run.Do("ring on accept", R"({"cmd":"screen"})");
  ASSERT_EQ(screen["rings"].size(), 1u) << screen["rings"].dump();
  const Json& ring = screen["rings"][0];
  ASSERT_TRUE(ring.contains("control")) << ring.dump();
  const Json& marked = screen["controls"][ring["control"].get<size_t>()];
  EXPECT_EQ(marked["path"], "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
  const Rect ringBox = RectOf(ring["rect"]);
  int found = 0;
  for (const Json& t : screen["texts"]) {
    if (t["text"] != words) continue;
    ++found;
    const Rect box = RectOf(t["rect"]);
    EXPECT_GE(t["lines"].get<int>(), 2) << "the tutorial's order takes more than a line at this size";
    EXPECT_FALSE(t["overflow"].get<bool>());
    // Drawn from the top of its box down.
    const float lastLine = box.y + t["textHeight"].get<float>();
    EXPECT_LE(lastLine, ringBox.y) << "the ring " << Show(ringBox) << " over the order's words, drawn to " << lastLine
                                   << " in " << Show(box);
  }
  EXPECT_EQ(found, 1) << "the hospital card's words are not drawn: " << words;
}

// On an upright and a sideways phone and on the desktop.
TEST(OrdersOnPhone, TheTutorialsRingAroundAcceptLeavesTheCardsWordsFreeAtTheLargestText) {
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{2340, 1080}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RingLeavesTheWordsFree(w, h);
  }
}
}  // namespace
}  // namespace sky
