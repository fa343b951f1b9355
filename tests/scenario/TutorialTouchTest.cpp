// On a touch screen the hints say "tap" where the authored desktop text says "click"; the
// desktop keeps the authored words. A touch seen switches the wording, also of the hint on
// screen at that moment.
#include "TutorialFixture.h"

#include "engine/Scene.h"
#include "engine/input/Input.h"

namespace sky {
namespace {

using test::TutorialRun;

// To the first catalogue tile bought: the hint asks to select the part.
void ToTheFirstPartBought(TutorialRun& r) {
  r.Advance("start", 0.3);
  r.PressWhenReady("plane list", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper", 5.0);
  r.Press("body", "Canvas/EditPanel/Kinds/body/Button");
  r.Advance("tiles", 0.1);
  r.Press("buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
  r.Advance("bought", 0.1);
}

TEST(TutorialTouch, TheDesktopKeepsTheAuthoredWords) {
  TutorialRun r;
  ToTheFirstPartBought(r);
  EXPECT_EQ(r.Get("bought", "TutorialManager.touchScreen"), false);
  EXPECT_EQ(r.Hint("bought"), "click to select the part");
}

// A phone says it is a touch screen from the start: the first hints already say "tap".
TEST(TutorialTouch, APhoneSpeaksOfTapsBeforeTheFirstTouch) {
  AppOptions phone;
  phone.windowWidth = 1080;
  phone.windowHeight = 2340;
  TutorialRun r(phone);
  ToTheFirstPartBought(r);
  EXPECT_EQ(r.Get("bought", "TutorialManager.touchScreen"), true);
  EXPECT_EQ(r.Hint("bought"), "tap to select the part");
}

TEST(TutorialTouch, ATouchSwitchesTheHintsToTap) {
  TutorialRun r;
  ToTheFirstPartBought(r);
  // A finger on an empty stretch of the screen (the sky above the hangar).
  Input& in = r.session->scene().System<Input>();
  in.BeginTouch(0, Vec2(640.0f, 400.0f));
  r.Frames("touched", 1);
  in.EndTouch(0);
  r.Frames("touched", 1);
  EXPECT_EQ(r.Get("touched", "TutorialManager.touchScreen"), true);
  EXPECT_EQ(r.Hint("touched"), "tap to select the part");
  // The next hints come in their touch wording too; texts without one stay as they are.
  r.PressWhenReady("mount", "Canvas/EditPanel/Catalogue/Tiles/Tile0", 2.0);
  r.AdvanceUntil("mounted", "TemplateObject.MountInProgress", false, 8.0);
  r.Advance("mounted", 0.1);
  EXPECT_EQ(r.Hint("mounted"), "Now select the wings");
  r.Press("wings", "Canvas/EditPanel/Kinds/Wing/Button");
  r.Advance("tiles", 0.1);
  EXPECT_EQ(r.Hint("tiles"), "Tap to purchase.");
  r.Press("buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
  r.Advance("bought", 0.1);
  EXPECT_EQ(r.Hint("bought"), "tap to select the part");
}

}  // namespace
}  // namespace sky
