// The first claim's gift of the second plane, taken as a player takes it: by the words on the
// screen and taps where they are drawn. FREE grants the plane and shows it unlocked in the
// plane choice, while the plane that was flying stays the one READY TO FLY takes up: the gift
// comes without parts, and a player who cannot yet pay for them must not be grounded by it.
#include "DrivenRun.h"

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
  Json Screen(const std::string& checkpoint) { return Do(checkpoint, R"({"cmd":"screen"})"); }
  // The control that shows `look`, its words or one of its pictures, or null.
  static Json ControlWith(const Json& screen, const std::string& look) {
    for (const Json& c : screen["controls"]) {
      if (c.value("text", "") == look) return c;
      for (const Json& icon : c.value("icons", Json::array()))
        if (icon == look) return c;
    }
    return nullptr;
  }
  // Taps the middle of the control that shows `look`; it must take taps.
  void TapOn(const std::string& checkpoint, const std::string& look) {
    const Json c = ControlWith(Screen(checkpoint), look);
    ASSERT_TRUE(c.is_object()) << checkpoint << ": no control shows \"" << look << "\"";
    ASSERT_TRUE(c["takesTaps"].get<bool>()) << checkpoint << ": \"" << look << "\" takes no taps";
    const Json& r = c["rect"];
    const float x = r[0].get<float>() + r[2].get<float>() * 0.5f, y = r[1].get<float>() + r[3].get<float>() * 0.5f;
    const Json took = Do(checkpoint, R"({"cmd":"tap","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
    ASSERT_TRUE(took["took"].is_object()) << checkpoint << ": " << took.dump();
    EXPECT_EQ(took["took"]["path"], c["path"]) << checkpoint;
  }
  // The words drawn on the roster card of `plane` in the plane choice.
  std::string CardWords(const Json& screen, const std::string& plane) {
    for (const Json& c : screen["controls"])
      if (c["path"].get<std::string>().ends_with("/Roster_" + plane)) return c.value("text", "");
    return "(no card)";
  }
};

TEST(HangarGift, FreeGrantsThePlaneAndKeepsTheBuiltOneReadyToFly) {
  GiftRun r;
  r.TapOn("take the gift", "FREE");
  r.Advance("the hangar", 1.0);

  // The plane choice shows the gift unlocked (no padlock, no WATCH AD on its card); the
  // plane beside it, the one that flew, is still the one on the turntable.
  const Json choice = r.Screen("the plane choice");
  EXPECT_EQ(r.CardWords(choice, "Gull"), "Gull");
  EXPECT_EQ(r.CardWords(choice, "Sea-Hawk"), "Sea-Hawk WATCH AD");
  EXPECT_EQ(r.Get("the plane choice", "GameManager.currentPlane.PlaneName"), "Skipper");
  EXPECT_EQ(r.Get("the plane choice", "GameManager.allPlanes[1].isUnlock"), true);

  // Closed, the hangar's READY TO FLY takes the built plane back to the runway; the "mount
  // every part" notice never shows.
  r.TapOn("close the choice", "hangar_close");
  r.Advance("closed", 0.3);
  r.TapOn("ready to fly", "READY\nTO FLY");
  r.Advance("back in the air", 2.0);
  const Json flying = r.Screen("back in the air");
  const Json throttle = GiftRun::ControlWith(flying, "ui/grip");
  ASSERT_TRUE(throttle.is_object()) << flying["controls"].dump();
  EXPECT_TRUE(throttle["takesTaps"].get<bool>());
  EXPECT_FALSE(r.Shown("back in the air", "GameManager.planeNotBuild"));
  EXPECT_EQ(r.Get("back in the air", "GameManager.mode"), "play");
}

}  // namespace
}  // namespace sky
