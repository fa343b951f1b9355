// The game flow played in the islands scene through the automation driver as a player would:
// into the hangar and out again with no order, a crash during an order with its popup, the
// shield's dodge, the recovery by a rewarded ad, the rebuild and its launch from the last
// runway, a paid refuel on a runway, and the whole build, fly, land, order and deliver loop.
#include "DrivenRun.h"
#include "game/flight/PositionReseter.h"
#include "game/scene/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sky {
namespace {

// One headless run of the islands scene past the first run, driven line by line; every failed
// command fails the test naming its checkpoint.
struct FlowRun : test::DrivenRun {
  FlowRun() : DrivenRun(StartLater{}) {
    ResetRunState();
    Start({});
    // Past the first run: the tutorial's own road is played in the tutorial's scenarios. The
    // day's reward greets such a run; then, outside the tutorial, a run may open in the hangar
    // and ready to fly is the way out (set-up: the building has its own tests).
    const test::Exec exec = [this](const std::string& line) { return Do("past the first run", line); };
    // No interstitials: the game stops under a full-screen ad, and these runs are about the
    // flight. The ad's own pause is played in the panel scenarios.
    Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
    test::StartPastTheTutorial(exec);
    test::CollectTheDaysReward(exec);
    Advance("start", 0.1);
    test::LeaveTheHangar(exec);
    EXPECT_FALSE(Shown("start: flying", "EditCamera"));
  }

  bool Shown(const std::string& checkpoint, const std::string& objectPath) {
    return DrivenRun::Shown(checkpoint, "GameManager." + objectPath);
  }
  // Through the hangar and out again: the flight panel's edit button, then ready to fly.
  void EditAndLaunch(const std::string& checkpoint) {
    Press(checkpoint + " (edit)", "Canvas/Flight/EditBtn");
    Advance(checkpoint + " (hangar)", 0.2);
    Do(checkpoint + " (ready)", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
    // The launch waits for the edit camera's blend to end.
    Advance(checkpoint + " (launched)", 1.0);
  }
  // Off the hub's runway and into the air, then down into the sea a little way on.
  void TakeOff(const std::string& checkpoint) { DrivenRun::TakeOff(checkpoint, 3.0); }
  void IntoTheSea(const std::string& checkpoint) {
    Do(checkpoint,
       R"({"cmd":"place","target":"SimpleAirPlaneController","position":[-300,0.3,-650],"euler":[0,-90,0]})");
  }
};

TEST(FlowIslands, ALaunchWithNoOrderAsksForOneAndPointsNowhere) {
  FlowRun r;
  r.Advance("start", 0.1);
  r.EditAndLaunch("no order");
  EXPECT_EQ(r.Get("launched", "TutorialManager.instructionText"), "Click on Order Button to take Orders");
  for (auto& a : r.Get("arrows", "GameManager.arrows")) EXPECT_FALSE(a["arrow"]["active"].get<bool>()) << a.dump();
  EXPECT_EQ(r.Get("flying again", "SimpleAirPlaneController.enabled"), true);
  EXPECT_EQ(r.Get("play mode", "GameManager.EditCamera")["active"], false);
  // A second press while the launch waits is one launch: the hangar and back once more.
  r.Press("again: edit", "Canvas/Flight/EditBtn");
  r.Advance("again: hangar", 0.2);
  r.Do("again: ready twice", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
  r.Do("again: ready twice", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
  r.Advance("again: launched", 0.5);
  EXPECT_EQ(r.Get("again", "GameManager.co"), false);
  EXPECT_EQ(r.Get("again", "SimpleAirPlaneController.enabled"), true);
}

TEST(FlowIslands, ACrashDuringAnOrderIsReportedAndOpensThePopUp0_7sLater) {
  FlowRun r;
  r.Advance("start", 0.1);
  r.Press("order", "Canvas/Flight/OrderBtn");
  const std::string suffix = r.Get("order", "AirportRequestHandler.requests.analyticsEventName");
  ASSERT_FALSE(suffix.empty());
  r.TakeOff("take-off");
  r.IntoTheSea("crash");
  r.Advance("crash: contact", 0.1);
  EXPECT_EQ(r.Get("crash: contact", "SimpleAirPlaneController.planeIsDead"), true);
  EXPECT_TRUE(r.Shown("crash: explosion", "PlaneController.ExplosionEffect"));
  r.Advance("crash: 0.5 s", 0.4);
  EXPECT_FALSE(r.Shown("crash: not yet", "CrashPopUp"));
  r.Advance("crash: 0.8 s", 0.3);
  EXPECT_TRUE(r.Shown("crash: popup", "CrashPopUp"));
  EXPECT_TRUE(r.Sent("crash: event", "crash_" + suffix));
  EXPECT_EQ(r.Pref("IsBuildPlane", "IsBuildPlane"), 0);
  // Its close button waits three seconds.
  EXPECT_EQ(r.Get("close hidden", "PlaneCrashRewardedPopUp.crossBtn")["active"], false);
  r.Advance("close: 3 s", 3.0);
  EXPECT_EQ(r.Get("close shown", "PlaneCrashRewardedPopUp.crossBtn")["active"], true);
}

TEST(FlowIslands, AShieldTurnsTheFirstCrashIntoADodgeAndIsUsedUp) {
  FlowRun r;
  r.Do("one shield in store", R"({"cmd":"prefs_set","key":"CrashShield","int":1})");
  r.Advance("start", 0.1);
  r.Press("shield: open", "Canvas/Flight/ShieldBtn");
  r.Press("shield: activate", "Canvas/ShieldPopUp/ActivateBtn");
  EXPECT_EQ(r.Get("shield held", "SimpleAirPlaneController.isHavingShield"), true);
  // An order, and the launch points its arrow: the dodge turns toward it.
  r.Press("order", "Canvas/Flight/OrderBtn");
  r.EditAndLaunch("launch with an order");
  r.TakeOff("take-off");
  r.IntoTheSea("first contact");
  r.Advance("dodge", 0.1);
  EXPECT_EQ(r.Get("dodge", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(r.Get("dodge", "SimpleAirPlaneController.isAvoiding"), true);
  r.Advance("dodge done", 1.6);
  EXPECT_EQ(r.Get("used up", "SimpleAirPlaneController.isHavingShield"), false);
  EXPECT_FALSE(r.Shown("no popup", "CrashPopUp"));
  EXPECT_EQ(r.Pref("count kept", "CrashShield"), 1);
  // After the two seconds of grace the next contact is a crash.
  r.Advance("grace over", 0.6);
  r.IntoTheSea("second contact");
  r.Advance("crash", 1.0);
  EXPECT_EQ(r.Get("crash", "SimpleAirPlaneController.planeIsDead"), true);
  EXPECT_TRUE(r.Shown("crash popup", "CrashPopUp"));
}

TEST(FlowIslands, RecoveryByAnAdPutsThePlaneAt60WithAFullTankAndThreeSecondsOfGrace) {
  FlowRun r;
  r.Advance("start", 0.1);
  r.TakeOff("take-off");
  r.IntoTheSea("crash");
  r.Advance("popup", 0.9);
  ASSERT_TRUE(r.Shown("popup", "CrashPopUp"));
  r.Set("low tank", "SimpleAirPlaneController.currentFuel", "20");
  // An ad that is closed early grants nothing: the popup stays.
  r.Do("ads", R"({"cmd":"ads","rewarded":"fill"})");
  r.Press("watch", "Canvas/CrashPopUp/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  r.Do("closed early", R"({"cmd":"ad_finish","reward":false})");
  r.Advance("after the early close", 2.0);
  EXPECT_TRUE(r.Shown("still crashed", "CrashPopUp"));
  EXPECT_EQ(r.Get("still crashed", "SimpleAirPlaneController.planeIsDead"), true);
  r.Press("watch again", "Canvas/CrashPopUp/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  r.Do("watched", R"({"cmd":"ad_finish","reward":true})");
  r.Advance("rewarded", 0.05);
  EXPECT_FALSE(r.Shown("popup closed", "CrashPopUp"));
  EXPECT_EQ(r.Get("alive", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_NEAR(r.Get("height", "SimpleAirPlaneController.transform.position")[1].get<float>(), 60.0f, 1.0f);
  // Full, less the frames flown since with the throttle the reset opens.
  EXPECT_NEAR(r.Get("full tank", "SimpleAirPlaneController.currentFuel").get<float>(), 100.0f, 0.2f);
  EXPECT_EQ(r.Get("grace", "SimpleAirPlaneController.crashTimer"), 3);
  // Straight back into the sea within the grace: no crash.
  r.IntoTheSea("within the grace");
  r.Advance("within the grace", 0.3);
  EXPECT_EQ(r.Get("within the grace", "SimpleAirPlaneController.planeIsDead"), false);
  r.Advance("grace over", 3.0);
  EXPECT_EQ(r.Get("grace over", "SimpleAirPlaneController.crashTimer"), 0);
}

TEST(FlowIslands, TheRebuildEmptiesTheSlotsAndTheNextLaunchStandsOnTheLastRunway) {
  FlowRun r;
  r.Advance("start", 0.1);
  // Into the hangar once: the plane is mounted with the first entry of every kind.
  r.Press("edit", "Canvas/Flight/EditBtn");
  r.Advance("hangar", 0.2);
  const Json parts = r.Get("mounted", "GameManager.currentPlane._parts");
  const std::string planeName = r.Get("plane", "GameManager.currentPlane.PlaneName");
  std::vector<std::string> mountedKeys, otherKeys;
  for (const Json& slot : parts) {
    const std::string mounted = slot["lastmodle"].is_object() ? slot["lastmodle"]["name"].get<std::string>() : "";
    for (const Json& entry : slot["item"]) {
      const std::string key = planeName + slot["partName"].get<std::string>() + std::to_string(entry["Id"].get<int>());
      const bool isMounted = entry["_partModle"].is_object() && entry["_partModle"]["name"] == mounted;
      (isMounted ? mountedKeys : otherKeys).push_back(key);
    }
  }
  ASSERT_FALSE(mountedKeys.empty());
  // Every entry counts as bought, so that the rebuild's effect shows on exactly the mounted.
  for (auto& k : mountedKeys) r.Do("bought", R"({"cmd":"prefs_set","key":")" + k + R"(","int":1})");
  for (auto& k : otherKeys) r.Do("bought", R"({"cmd":"prefs_set","key":")" + k + R"(","int":1})");
  r.Do("ready", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
  r.Advance("launched", 1.0);

  r.TakeOff("take-off");
  r.IntoTheSea("crash");
  r.Advance("popup", 0.9);
  r.Press("rebuild", "Canvas/CrashPopUp/RebuildBtn");
  r.Advance("hangar", 0.2);
  EXPECT_FALSE(r.Shown("popup gone", "CrashPopUp"));
  EXPECT_EQ(r.Get("hangar", "GameManager.EditCamera")["active"], true);
  EXPECT_EQ(r.Get("rebuilding", "GameManager.isRebuilding"), true);
  // The plane wore its own parts (each slot's first entry): they survive the crash.
  for (auto& k : mountedKeys) EXPECT_EQ(r.Pref("kept " + k, k), 1) << k;
  for (auto& k : otherKeys) EXPECT_EQ(r.Pref("kept " + k, k), 1) << k;
  for (const Json& slot : r.Get("stripped", "GameManager.currentPlane._parts"))
    EXPECT_EQ(slot["myPartSet"], false) << slot["partName"];

  // Ready to fly with the parts mounted again: the plane stands on its last runway.
  r.Do("remount", R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})");
  r.Do("ready", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
  r.Advance("launch waits for the edit camera", 0.2);
  EXPECT_EQ(r.Get("waiting", "GameManager.co"), true);
  r.Advance("launched", 1.0);
  EXPECT_EQ(r.Get("relaunched", "GameManager.isRebuilding"), false);
  EXPECT_EQ(r.Get("relaunched", "SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(r.Get("relaunched", "SimpleAirPlaneController.airplaneState"), "Takeoff");
  const Json at = r.Get("on the runway", "SimpleAirPlaneController.transform.position");
  const Json spot = r.Get("parking", "SimpleAirPlaneController.priviousRunWAY.landingfinalPos.position");
  EXPECT_NEAR(at[0].get<float>(), spot[0].get<float>(), 0.01f);
  EXPECT_NEAR(at[2].get<float>(), spot[2].get<float>(), 0.01f);
  EXPECT_EQ(r.Get("runway", "SimpleAirPlaneController.priviousRunWAY.runwayName"), "Island_Hub");
  EXPECT_FLOAT_EQ(r.Get("full", "SimpleAirPlaneController.currentFuel").get<float>(), 100.0f);
}

TEST(FlowIslands, AnEmptyTankOnARunwayRefuelsFor100Cash) {
  FlowRun r;
  r.Advance("start", 2.5);
  // Past the tutorial: the stored balance with the day's reward collected.
  const float cash = r.Get("cash", "CurrencyManager.currentCash").get<float>();
  ASSERT_GE(cash, 100.0f);
  r.Set("empty", "SimpleAirPlaneController.currentFuel", "0.0005");
  r.Throttle("throttle", 0.5f);
  r.Advance("tank runs dry", 0.2);
  ASSERT_TRUE(r.Shown("out of fuel", "outOfFuel"));
  r.Throttle("throttle back", 0.0f);
  r.Press("pay", "Canvas/OutOfFuel/PayBtn");
  EXPECT_FALSE(r.Shown("panel closed", "outOfFuel"));
  EXPECT_FLOAT_EQ(r.Get("paid", "CurrencyManager.currentCash").get<float>(), cash - 100.0f);
  EXPECT_EQ(r.Pref("stored", "PlayerCash"), cash - 100.0f);
  r.Advance("filling", 1.0);
  const float half = r.Get("filling", "SimpleAirPlaneController.currentFuel").get<float>();
  EXPECT_GT(half, 10.0f);
  EXPECT_LT(half, 99.0f);
  r.Advance("full", 1.2);
  EXPECT_FLOAT_EQ(r.Get("full", "SimpleAirPlaneController.currentFuel").get<float>(), 100.0f);
  EXPECT_FALSE(r.Shown("stays closed", "outOfFuel"));
  EXPECT_NEAR(r.Get("bar", "GameManager.FuelFillBar")["fillAmount"].get<float>(), 1.0f, 1e-4f);
  // With too little cash the out-of-cash panel answers and nothing changes.
  r.Set("poor", "CurrencyManager.currentCash", "99");
  r.Set("empty again", "SimpleAirPlaneController.currentFuel", "-1");
  r.Throttle("throttle", 0.5f);
  r.Advance("dry again", 0.2);
  r.Throttle("throttle back", 0.0f);
  r.Press("pay without cash", "Canvas/OutOfFuel/PayBtn");
  EXPECT_TRUE(r.Shown("still out of fuel", "outOfFuel"));
  EXPECT_EQ(r.Get("out of cash", "CurrencyManager.OutofcashPanel")["active"], true);
  EXPECT_FLOAT_EQ(r.Get("cash unchanged", "CurrencyManager.currentCash").get<float>(), 99.0f);
  EXPECT_LT(r.Get("fuel unchanged", "SimpleAirPlaneController.currentFuel").get<float>(), 0.0f);
}

// The whole loop in one run: out of the hangar, an order, a pick-up at the wind farm, the
// delivery at the hospital and its pay; between airports the plane is put on the approach.
TEST(FlowIslands, BuildFlyLandOrderAndDeliverEndToEnd) {
  FlowRun r;
  r.Advance("start", 0.1);
  // Build: the hangar with the starter plane as it stands, ready to fly.
  r.Press("edit", "Canvas/Flight/EditBtn");
  r.Advance("hangar", 0.5);
  EXPECT_EQ(r.Get("hangar", "GameManager.EditCamera")["active"], true);
  EXPECT_EQ(r.Get("hangar", "GameManager.PlanEditUi")["active"], true);
  EXPECT_EQ(r.Get("hangar", "GameManager.UI")["active"], false);
  r.Do("ready", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
  r.Advance("launched", 1.0);
  EXPECT_EQ(r.Get("play", "GameManager.UI")["active"], true);
  EXPECT_EQ(r.Get("play", "GameManager.EditCamera")["active"], false);

  // Order at the hub.
  r.Press("order", "Canvas/Flight/OrderBtn");
  EXPECT_EQ(r.Get("order", "AirportRequestHandler.requests.orderItems[0].canBeFoundOn"), "Wind_Turbine");
  r.Advance("radio", 0.5);

  // Fly to the wind farm and land there by hand.
  r.TakeOff("take-off at the hub");
  r.Do("wind farm approach",
       R"({"cmd":"place","target":"SimpleAirPlaneController","position":[-220,15,-200],"euler":[0,-90,0]})");
  r.Set("wind farm approach", "SimpleAirPlaneController.currentSpeed", "10");
  // The landing area begins a little before the threshold: the plane enters it some 7 s on and
  // the landing completes about 4.5 s later.
  r.Advance("wind farm landing", 14.0);
  EXPECT_EQ(r.Get("landed at the wind farm", "Runway[runwayName=Wind_Turbine].landingCompleted"), true);
  EXPECT_EQ(r.Get("landed at the wind farm", "SimpleAirPlaneController.planeIsDead"), false);

  // Pick up the battery.
  r.Press("cargo", "Canvas/Flight/CargoBtn");
  r.Press("take", "Canvas/CargoPanel/TakeBtn");
  EXPECT_EQ(r.Get("aboard", "InventoryManager.inventory"), Json::parse(R"([{"itemName":"Batteries","quantity":1}])"));
  r.Press("close cargo", "Canvas/CargoPanel/CloseBtn");

  // On to the hospital: the order completes on landing.
  r.Throttle("take-off at the wind farm", 1.0f);
  r.Advance("take-off at the wind farm", 1.5);
  r.Do("hospital approach",
       R"({"cmd":"place","target":"SimpleAirPlaneController","position":[340,15,-200],"euler":[0,-90,0]})");
  r.Set("hospital approach", "SimpleAirPlaneController.currentSpeed", "10");
  r.Advance("hospital landing", 14.0);
  EXPECT_EQ(r.Get("delivered", "Runway[runwayName=Hospital].landingCompleted"), true);
  EXPECT_EQ(r.Get("delivered", "InventoryManager.inventory"), Json::array());
  EXPECT_EQ(r.Get("delivered", "AirportRequestHandler.currentOrderIndex"), 1);
  r.Advance("completion panel", 3.6);
  EXPECT_EQ(r.Get("completion panel", "OrderManager.CompleteOrder")["active"], true);
  EXPECT_EQ(r.Get("paid", "OrderManager.completeOrderReward"), "50");
}

// An empty tank in the air, the refuel ad on screen, and the plane put into the sea meanwhile:
// nothing happens under the ad (the game stands still); once it closes, one crash, one popup,
// and the ad's reward fills the tank but does not bring a second panel.
TEST(FlowIslands, ACrashWhileTheRefuelAdRunsLeavesOnlyTheCrashPopUp) {
  FlowRun r;
  r.Advance("start", 0.1);
  r.TakeOff("take-off");
  r.Set("nearly empty", "SimpleAirPlaneController.currentFuel", "0.01");
  r.Advance("tank dry", 0.2);
  ASSERT_TRUE(r.Shown("out of fuel", "outOfFuel"));
  r.Do("ads", R"({"cmd":"ads","rewarded":"fill"})");
  r.Press("watch", "Canvas/OutOfFuel/WatchAdBtn");
  r.Advance("ad on screen", 0.2);
  // The game stands still under the ad: the plane put into the sea meets it once the ad closes.
  r.IntoTheSea("contact during the ad");
  r.Advance("under the ad", 1.0);
  EXPECT_EQ(r.Get("nothing moves under the ad", "SimpleAirPlaneController.planeIsDead"), false);
  r.Do("ad watched", R"({"cmd":"ad_finish","reward":true})");
  r.Advance("crash", 1.0);
  EXPECT_EQ(r.Get("crash", "SimpleAirPlaneController.planeIsDead"), true);
  EXPECT_TRUE(r.Shown("crash popup", "CrashPopUp"));
  EXPECT_FALSE(r.Shown("no fuel panel beside it", "outOfFuel"));
  r.Advance("after the ad", 2.5);
  EXPECT_TRUE(r.Shown("still the one popup", "CrashPopUp"));
  EXPECT_FALSE(r.Shown("still no fuel panel", "outOfFuel"));
  EXPECT_EQ(r.Get("still down", "SimpleAirPlaneController.planeIsDead"), true);
  // The way on is still there: the rebuild takes the player to the hangar.
  r.Press("rebuild", "Canvas/CrashPopUp/RebuildBtn");
  r.Advance("hangar", 0.2);
  EXPECT_EQ(r.Get("hangar", "GameManager.EditCamera")["active"], true);
  EXPECT_FALSE(r.Shown("popup gone", "CrashPopUp"));
}

}  // namespace
}  // namespace sky
