// The player's text size as the automation driver reads the screen: every text of the start
// menu and of the hangar it opens on is drawn larger at 125% and larger again at 150%, as far as
// its box allows, and still fits that box and stays legible; the size is the stored one, read
// at every start.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace sky {
namespace {

using Sizes = std::map<std::string, double>;  // each text's drawn size, pixels

// The texts of the screen now: their drawn sizes, and any that does not fit or is too small.
Sizes TextsOf(const Json& screen, const std::string& where, std::string& problems) {
  Sizes out;
  const double perDp = screen["pixelsPerDp"].get<double>();
  for (const Json& t : screen["texts"]) {
    const std::string text = t["text"].get<std::string>();
    const double px = t["fontPx"].get<double>();
    out[text] = std::max(out[text], px);
    if (t["overflow"].get<bool>()) problems += where + ": \"" + text + "\" does not fit its box\n";
    if (px / perDp < 12.0 - 0.05) problems += where + ": \"" + text + "\" is under 12 dp\n";
  }
  return out;
}

struct Seen {
  Sizes menu, hangar;
  Json stored;
};

// A fresh install on an upright phone at a text size (none: as stored, the default), from the
// start menu into the hangar.
Seen Look(std::optional<int> textSize, std::string& problems) {
  AppOptions o;
  o.sceneName = "menu";
  o.windowWidth = 1080;
  o.windowHeight = 2340;
  o.textSize = textSize;
  test::DrivenRun run(o);
  const std::string at = std::to_string(textSize.value_or(100)) + "% ";
  Seen s;
  run.Frames("menu", 2);
  s.menu = TextsOf(run.Do("menu", R"({"cmd":"screen"})"), at + "menu", problems);
  run.Press("play", "FrontCanvas/MainMenu/PlayBtn");
  run.Advance("loading", 2.5);
  s.hangar = TextsOf(run.Do("hangar", R"({"cmd":"screen"})"), at + "hangar", problems);
  s.stored = run.Pref("stored", "TextSize");
  return s;
}

TEST(TextSize, EveryTextGrowsWithTheSettingAsFarAsItsBoxAllows) {
  std::string problems;
  const Seen normal = Look(std::nullopt, problems), larger = Look(125, problems), largest = Look(150, problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(largest.stored, 150) << "the option stores the size as the settings would";
  for (const auto& [name, seen] : {std::pair{"menu", &Seen::menu}, std::pair{"hangar", &Seen::hangar}}) {
    const Sizes &a = normal.*seen, &b = larger.*seen, &c = largest.*seen;
    ASSERT_GT(a.size(), 2u) << name;
    int grownWhole = 0;
    for (const auto& [text, px] : a) {
      SCOPED_TRACE(std::string(name) + " \"" + text + "\"");
      ASSERT_TRUE(b.count(text) && c.count(text));
      EXPECT_GE(b.at(text), px - 0.05);
      EXPECT_GE(c.at(text), b.at(text) - 0.05);
      if (std::abs(c.at(text) - 1.5 * px) <= 0.15) ++grownWhole;
    }
    EXPECT_GT(grownWhole, 0) << name << ": no text is drawn at 150% of its size";
  }
  // The menu's Play has room: the whole setting, at each step.
  EXPECT_NEAR(larger.menu.at("Play"), 1.25 * normal.menu.at("Play"), 0.15);
  EXPECT_NEAR(largest.menu.at("Play"), 1.5 * normal.menu.at("Play"), 0.15);
}

TEST(TextSize, TheStoredSizeIsReadAtEveryStartAndOneNotOfferedDrawsAsAuthored) {
  AppOptions o;
  o.sceneName = "menu";
  o.windowWidth = 1080;
  o.windowHeight = 2340;
  test::DrivenRun run(o);
  auto play = [&](const std::string& at) {
    run.Frames(at, 2);
    const Json screen = run.Do(at, R"({"cmd":"screen"})");
    for (const Json& t : screen["texts"])
      if (t["text"] == "Play") return t["fontPx"].get<double>();
    ADD_FAILURE() << at << ": no Play on the menu";
    return 0.0;
  };
  const double authored = play("first start");
  const std::pair<int, double> cases[] = {{125, 1.25}, {150, 1.5}, {90, 1.0}, {100, 1.0}};
  for (const auto& [stored, scale] : cases) {
    SCOPED_TRACE(stored);
    run.Do(R"({"cmd":"prefs_set","key":"TextSize","int":)" + std::to_string(stored) + "}");
    run.Do(R"({"cmd":"restart"})");
    EXPECT_NEAR(play("restarted"), authored * scale, 0.15);
  }
}

}  // namespace
}  // namespace sky
