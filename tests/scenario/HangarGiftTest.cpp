// The first claim's gift of the second plane, taken as a player takes it: by the words on the
// screen and taps where they are drawn. FREE grants the plane and puts it on the turntable to be
// built, with the plane choice open; the gift comes without parts, so the plane that flew, still
// built, is one tap away on its card and READY TO FLY takes it up again.
#include "PlayerScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

struct GiftRun : test::DrivenRun {
  GiftRun() {
    // No interstitials: one would cover the hangar, and this run is about the gift.
    Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
    LeaveTheFirstRun();
    // Past the first run the second plane is given at start; locked again, the first claim
    // gives it (the claim itself is played in IslandsOrderFlowTest).
    Do("locked", R"({"cmd":"set","target":"GameManager.allPlanes[1].isUnlock","value":false})");
    Do("claim", R"({"cmd":"call","target":"OrderCompleteScreen.OnClickOrderComplete"})");
    Advance("the gift", 1.5);
  }
  // The words drawn on the roster card of `plane` in the plane choice.
  std::string CardWords(const Json& screen, const std::string& plane) {
    for (const Json& c : screen["controls"])
      if (c["path"].get<std::string>().ends_with("/Roster_" + plane)) return c.value("text", "");
    return "(no card)";
  }
};

TEST(HangarGift, FreeGrantsThePlaneAndTheBuiltOneIsOneTapAway) {
  GiftRun r;
  test::TapOn(r, "take the gift", "FREE");
  r.Advance("the hangar", 1.0);

  // The plane choice shows the gift unlocked (no padlock, no WATCH AD on its card), chosen to
  // be built.
  const Json choice = test::ScreenOf(r, "the plane choice");
  EXPECT_EQ(r.CardWords(choice, "Gull"), "Gull");
  EXPECT_EQ(r.CardWords(choice, "Sea-Hawk"), "Sea-Hawk WATCH AD");
  EXPECT_EQ(r.Get("the plane choice", "GameManager.currentPlane.PlaneName"), "Gull");
  EXPECT_EQ(r.Get("the plane choice", "GameManager.allPlanes[1].isUnlock"), true);
  // The hint asks for what this plane needs: its parts, not READY TO FLY.
  EXPECT_EQ(choice["hint"], "tap to select the part");

  // The plane that flew is a tap on its card away, still built: READY TO FLY takes it back to
  // the runway and the "mount every part" notice never shows.
  test::TapOn(r, "the built plane", "Skipper");
  r.Advance("chosen", 0.3);
  EXPECT_EQ(r.Get("chosen", "GameManager.currentPlane.PlaneName"), "Skipper");
  EXPECT_EQ(test::ScreenOf(r, "chosen")["hint"], "Tap on ready for fly button");
  test::TapOn(r, "ready to fly", "READY\nTO FLY");
  r.Advance("back in the air", 2.0);
  const Json flying = test::ScreenOf(r, "back in the air");
  const Json throttle = test::ControlShowing(flying, "ui/grip");
  ASSERT_TRUE(throttle.is_object()) << flying["controls"].dump();
  EXPECT_TRUE(throttle["takesTaps"].get<bool>());
  EXPECT_FALSE(r.Shown("back in the air", "GameManager.planeNotBuild"));
  EXPECT_EQ(r.Get("back in the air", "GameManager.mode"), "play");
}

}  // namespace
}  // namespace sky
