// A new player's first minutes in the hangar and just after it, played through the automation
// driver past the tutorial: the cash shown where it is spent and the parts it cannot pay for
// dimmed; a built plane that stays built across a restart and a switch of plane; a crash
// rebuild that a player without cash can still fly away from; a shield that can be had; and a
// rebuild at the pick-up airport that keeps the cargo and the order.
#include "DrivenRun.h"
#include "game/flight/PositionReseter.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

const char* kPartKinds[] = {"body", "Wing", "Stabilizer", "VStabilizer", "Propeller", "Tires"};
const std::string kEditPanel = "Canvas/EditPanel/";

struct HangarRun : test::DrivenRun {
  HangarRun() : DrivenRun(StartLater{}) {
    PositionReseter::initialPos = Vec3(0.0f);
    Start({});
    // No interstitials: the game stands still under one, and these runs are about the building.
    Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
  }
  test::Exec Exec() {
    return [this](const std::string& line) { return Do("set-up", line); };
  }
  // Past the tutorial, in the hangar where such a run opens, the day's reward collected.
  void IntoTheHangar() {
    test::StartPastTheTutorial(Exec());
    test::CollectTheDaysReward(Exec());
  }
  void SetCash(double cash) { Set("cash", "CurrencyManager.currentCash", std::to_string(cash)); }
  void OpenKind(const std::string& kind) {
    Press("open " + kind, kEditPanel + "Kinds/" + kind + "/Button");
    Frames("open " + kind, 2);  // the tiles are laid out in the next frame
  }
  // A tap on a catalogue tile: it buys, or mounts what is bought (close-up, fly-in, refresh).
  void Tap(const std::string& kind, int id) {
    Press("tap " + kind, kEditPanel + "Catalogue/Tiles/Tile" + std::to_string(id));
    Advance("tap " + kind, 3.3);
  }
  // Each kind's entry `id` mounted by taps, bought first where it is not yet.
  void Build(int id = 0) {
    for (const char* kind : kPartKinds) {
      OpenKind(kind);
      const std::string tile = "TemplateObject[Id=" + std::to_string(id) + "]";
      if (!Get(kind, tile + ".isPurchased").get<bool>()) Tap(kind, id);
      Tap(kind, id);
    }
  }
  bool Ready() { return Do("ready?", R"({"cmd":"call","target":"GameManager.currentPlane.IsPlaneReady"})"); }
  void Launch(const std::string& checkpoint) {
    PressField(checkpoint, "PlanEditManager.DoneBtn");
    Advance(checkpoint, 1.0);
  }
  void CrashAndRebuild() {
    TakeOff("take-off", 3.0);
    Do("into the sea",
       R"({"cmd":"place","target":"SimpleAirPlaneController","position":[-300,0.3,-650],"euler":[0,-90,0]})");
    Advance("crash popup", 0.9);
    Press("rebuild", "Canvas/CrashPopUp/RebuildBtn");
    Advance("hangar", 0.2);
  }
};

TEST(HangarFirstMinutes, TheHangarShowsTheCashAndDimsThePartsItCannotPay) {
  HangarRun r;
  r.IntoTheHangar();
  r.SetCash(150);
  r.OpenKind("body");  // 120, 450 and a locked one
  EXPECT_EQ(r.Get("counter", "HangarCash.cashText"), "150");
  EXPECT_EQ(r.Get("counter", "HangarCash.cashText.font"), r.Get("bold", "CurrencyManager.cashText.font"));
  struct Case {
    int id;
    bool dimmed;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    const std::string tile = "TemplateObject[Id=" + std::to_string(c.id) + "]";
    EXPECT_EQ(r.Get(tile, tile + ".cantAfford"), c.dimmed) << c.id;
    EXPECT_EQ(r.Get(tile, tile + ".shortOfCash")["active"], c.dimmed) << c.id;
    EXPECT_EQ(r.Get(tile, tile + ".price.color"), r.Get(tile, tile + (c.dimmed ? ".shortPriceColor" : ".priceColor")))
        << c.id;
  }
  EXPECT_NE(r.Get("warning", "TemplateObject[Id=1].shortPriceColor"),
            r.Get("plain", "TemplateObject[Id=1].priceColor"));
  // Buying the cheap body leaves 30: the counter follows, and the bought tile is not dimmed.
  r.Tap("body", 0);
  EXPECT_EQ(r.Get("after buying", "HangarCash.cashText"), "30");
  EXPECT_EQ(r.Get("bought", "TemplateObject[Id=0].cantAfford"), false);
  EXPECT_EQ(r.Get("bought", "TemplateObject[Id=0].shortOfCash")["active"], false);
  // More cash while the catalogue is open: the dear body brightens at once.
  r.SetCash(1000);
  r.Frames("richer", 1);
  EXPECT_EQ(r.Get("richer", "HangarCash.cashText"), "1000");
  EXPECT_EQ(r.Get("richer", "TemplateObject[Id=1].cantAfford"), false);
  EXPECT_EQ(r.Get("richer", "TemplateObject[Id=1].shortOfCash")["active"], false);
}

TEST(HangarFirstMinutes, ABuiltPlaneStaysBuiltAcrossARestartAndASwitchOfPlane) {
  HangarRun r;
  r.IntoTheHangar();
  r.Build();
  EXPECT_TRUE(r.Ready());

  // The next start finds it built: no part to tap again, ready to fly.
  r.Do("restart", R"({"cmd":"restart"})");
  r.Frames("restart", 2);
  test::CollectTheDaysReward(r.Exec());
  r.Advance("restarted", 1.0);
  EXPECT_EQ(r.Get("restarted", "GameManager.EditCamera")["active"], true);
  EXPECT_TRUE(r.Ready());
  EXPECT_EQ(r.Get("look", "PlanEditManager.DoneBtnLook"), r.Get("look", "PlanEditManager.planeReady"));
  for (const char* kind : kPartKinds)
    EXPECT_EQ(r.Get(kind, std::string("GameManager.currentPlane._parts[partName=") + kind + "].myPartSet"), true)
        << kind;

  // The gift taken with FREE shows the new, empty plane; the built one is still there.
  r.Do("gift", R"({"cmd":"call","target":"UnlockPopUp.UnlockAirPlane1"})");
  r.Frames("gift", 2);
  EXPECT_EQ(r.Get("gift", "GameManager.currentPlane.PlaneName"), "Gull");
  // The plane choice opens with it, so the built plane is one tap away.
  EXPECT_TRUE(r.Shown("gift", "GameManager.planeSelection"));
  r.Press("back to the starter", kEditPanel + "PlaneSelection/Roster/Roster_Skipper");
  r.Frames("back", 2);
  EXPECT_EQ(r.Get("back", "GameManager.currentPlane.PlaneName"), "Skipper");
  EXPECT_TRUE(r.Ready());
  r.Launch("fly the starter");
  EXPECT_EQ(r.Get("flying", "GameManager.EditCamera")["active"], false);
  EXPECT_EQ(r.Get("flying", "SimpleAirPlaneController.enabled"), true);
  r.TakeOff("off the runway");
}

TEST(HangarFirstMinutes, ARebuildWithoutCashKeepsThePlanesOwnPartsAndLosesOnlyTheUpgrade) {
  HangarRun r;
  r.IntoTheHangar();
  r.SetCash(2000);
  r.Build();
  // The better wing, bought and mounted over the plane's own.
  r.OpenKind("Wing");
  r.Tap("Wing", 1);
  r.Tap("Wing", 1);
  ASSERT_EQ(r.Get("upgrade", "GameManager.currentPlane._parts[partName=Wing].lastmodle.name"), "Wing_1 Clone");
  r.Launch("launch");
  r.CrashAndRebuild();
  ASSERT_EQ(r.Get("hangar", "GameManager.EditCamera")["active"], true);
  EXPECT_EQ(r.Pref("upgrade lost", "SkipperWing1"), 0);
  for (const char* kind : kPartKinds) EXPECT_EQ(r.Pref(kind, std::string("Skipper") + kind + "0"), 1) << kind;
  EXPECT_FALSE(r.Ready());

  // Without a coin the plane's own parts go back on, and it flies from its last runway.
  r.SetCash(0);
  r.Build();
  EXPECT_TRUE(r.Ready());
  r.Launch("relaunch");
  EXPECT_EQ(r.Get("relaunched", "SimpleAirPlaneController.airplaneState"), "Takeoff");
  EXPECT_EQ(r.Get("relaunched", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(r.Get("relaunched", "GameManager.EditCamera")["active"], false);
  EXPECT_DOUBLE_EQ(r.Get("no cash spent", "CurrencyManager.currentCash").get<double>(), 0.0);
}

TEST(HangarFirstMinutes, TheShieldPopupOffersAShieldForARewardedAd) {
  HangarRun r;
  r.LeaveTheFirstRun();
  r.Press("shield", "Canvas/Flight/ShieldBtn");
  EXPECT_EQ(r.Get("none stored", "CrashShield.activate")["interactable"], false);
  r.Do("ads", R"({"cmd":"ads","rewarded":"fill"})");
  r.Advance("an ad is ready", 0.5);
  r.Press("watch", "Canvas/ShieldPopUp/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  r.Do("closed early", R"({"cmd":"ad_finish","reward":false})");
  r.Advance("closed early", 2.0);
  EXPECT_EQ(r.Get("nothing granted", "SimpleAirPlaneController.isHavingShield"), false);
  r.Press("watch again", "Canvas/ShieldPopUp/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  r.Do("watched", R"({"cmd":"ad_finish","reward":true})");
  r.Advance("rewarded", 0.05);
  EXPECT_EQ(r.Get("shielded", "SimpleAirPlaneController.isHavingShield"), true);
  EXPECT_EQ(r.Get("popup closed", "CrashShield.PopUp")["active"], false);
}

TEST(HangarFirstMinutes, ARebuildAtThePickUpAirportKeepsTheCargoAndTheOrder) {
  HangarRun r;
  r.LeaveTheFirstRun();
  // The first order: a battery from the wind farm for the hospital, loaded at the wind farm.
  r.Press("order", "Canvas/Flight/OrderBtn");
  r.Advance("order", 0.5);
  r.TakeOff("take-off at the hub");
  r.OnApproach("wind farm", -380.0f, -200.0f);
  r.Advance("wind farm", 14);
  ASSERT_EQ(r.Get("landed", "SimpleAirPlaneController.priviousRunWAY.runwayName"), "Wind_Turbine");
  r.Press("cargo", "Canvas/Flight/CargoBtn");
  r.Press("take", "Canvas/CargoPanel/TakeBtn");
  r.Press("close", "Canvas/CargoPanel/CloseBtn");
  const Json hold = Json::parse(R"([{"itemName":"Batteries","quantity":1}])");
  ASSERT_EQ(r.Get("loaded", "InventoryManager.inventory"), hold);

  r.CrashAndRebuild();
  r.Do("remount", R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})");
  r.Launch("relaunch");
  ASSERT_EQ(r.Get("back at the wind farm", "SimpleAirPlaneController.airplaneState"), "Takeoff");
  EXPECT_EQ(r.Get("hold kept", "InventoryManager.inventory"), hold);
  EXPECT_EQ(r.Get("order open", "AirportRequestHandler.requests.orderItems[0].isFulfilled"), false);
  EXPECT_EQ(r.Get("order open", "AirportRequestHandler.requests.orderItems[0].quantity"), 1);
  // The hint says what is true: the battery is aboard, for the hospital.
  EXPECT_EQ(r.Get("hint", "TutorialManager.instructionText"),
            r.Get("hint", "AirportRequestHandler.requests.callText.afterPickOrder"));
  EXPECT_EQ(r.Get("arrow", "GameManager.arrows[RunWayName=Hospital].arrow")["active"], true);
}

}  // namespace
}  // namespace sky
