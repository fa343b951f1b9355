// The orders in the islands scene, played through the automation driver as a player would:
// the Order button at the hub announces the first order on the radio, typed one character per
// 0.05 s of real time; the Orders button opens the order screen, whose hospital card accepts
// it, cutting the call short and pointing the arrow at the wind farm; the plane flies there,
// lands by hand and takes the battery (the arrow turns to the hospital); it lands at the
// hospital, the completion panel opens 3.5 s later and the claim pays the order's bill once;
// the first claim of the install gives the second plane 0.5 s later. The double claim pays
// twice once its rewarded ad is watched.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// Past the first run: the tutorial's own road is played in the tutorial's scenarios.
struct Player : test::DrivenRun {
  Player() { LeaveTheFirstRun(); }

  std::string ArrowShown(const std::string& checkpoint) {
    std::string shown;
    for (const char* a : {"Hospital", "Wind_Turbine", "Foggy_Island", "Island_Hub"})
      if (Shown(checkpoint, std::string("GameManager.arrows[RunWayName=") + a + "].arrow"))
        shown += (shown.empty() ? "" : ",") + std::string(a);
    return shown;
  }
  float Cash(const std::string& checkpoint) { return Get(checkpoint, "CurrencyManager.currentCash").get<float>(); }

  // Off the runway and in on an airport's approach; 14 s leaves room for the landing by hand.
  void LandAt(const std::string& checkpoint, const char* runway, float x, float z) {
    TakeOff(checkpoint);
    OnApproach(checkpoint, x, z);
    Advance(checkpoint, 14.0);
    EXPECT_EQ(Get(checkpoint, std::string("Runway[runwayName=") + runway + "].landingCompleted"), true) << checkpoint;
  }

  // From the hub: the order, accepted; the battery from the wind farm; the hospital.
  void DeliverFirstOrder() {
    Frames("start", 2);
    Press("order", "Canvas/Flight/OrderBtn");
    Press("order screen", "Canvas/Flight/OrdersBtn");
    Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
    LandAt("wind farm", "Wind_Turbine", -380.0f, -200.0f);
    Press("cargo", "Canvas/Flight/CargoBtn");
    Press("take", "Canvas/CargoPanel/TakeBtn");
    Press("cargo closed", "Canvas/CargoPanel/CloseBtn");
    LandAt("hospital", "Hospital", 180.0f, -200.0f);
  }
};

TEST(IslandsOrderFlow, TakeAcceptFlyPickUpDeliverAndClaimTheBillOnce) {
  Player p;
  p.Frames("start", 2);
  // Outside the tutorial the second plane is already given at start; lock it again to see
  // the first claim's gift.
  p.Do("start", R"({"cmd":"set","target":"GameManager.allPlanes[1].isUnlock","value":false})");
  const float startCash = p.Cash("start");

  // The call: the nurse's portrait, her first line typed one character per 0.05 s of real time.
  p.Press("order", "Canvas/Flight/OrderBtn");
  EXPECT_EQ(p.Get("call", "callUiHandler.gameObject.active"), true);
  EXPECT_EQ(p.Get("call", "callUiHandler.callerIcon")["sprite"], "caller_nurse_ama");
  EXPECT_EQ(p.Get("call", "callUiHandler.text"), "H");
  EXPECT_EQ(p.Get("call", "OrderManager.exclemenationMark")["active"], true);
  p.Frames("call 0.27 s", 16);
  EXPECT_EQ(p.Get("call 0.27 s", "callUiHandler.text"), "Hospit");
  p.Frames("call 0.53 s", 16);
  EXPECT_EQ(p.Get("call 0.53 s", "callUiHandler.text"), "Hospital to");

  // The order screen: the hospital's card offers the order, the others are locked.
  p.Press("order screen", "Canvas/Flight/OrdersBtn");
  EXPECT_TRUE(p.Shown("order screen", "OrderScreenUIUpdater.panel"));
  EXPECT_EQ(p.Get("order screen", "runwayOrder[BtnCat=Hospital].reward"), "$50");
  // One battery reads "1 Battery", not "1 Batteries".
  EXPECT_EQ(p.Get("order screen", "runwayOrder[BtnCat=Hospital].cargoCounts"), "1 Battery");
  EXPECT_TRUE(p.Shown("order screen", "runwayOrder[BtnCat=Hospital].acceptBtn"));
  for (const char* other : {"Wind_Turbine", "Foggy_Island", "Island_Hub"})
    EXPECT_TRUE(p.Shown("order screen", std::string("runwayOrder[BtnCat=") + other + "].lockBtn")) << other;
  EXPECT_EQ(p.ArrowShown("order screen"), "");

  // Accepting cuts the call short: the final line stays in the open panel, and the arrow
  // points at the wind farm where the battery is.
  p.Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
  EXPECT_FALSE(p.Shown("accept", "OrderScreenUIUpdater.panel"));
  EXPECT_EQ(p.ArrowShown("accept"), "Wind_Turbine");
  p.Frames("cut short", 4);
  EXPECT_EQ(p.Get("cut short", "callUiHandler.text"), "Fly to the Wind Turbine island and pick up the Batteries.");
  EXPECT_EQ(p.Get("cut short", "callUiHandler.dialogueQueue"), Json::array());
  EXPECT_EQ(p.Get("cut short", "GameManager.isOrderAccepted"), false);
  p.Advance("after the call", 4.0);
  EXPECT_EQ(p.Get("after the call", "callUiHandler.gameObject.active"), true);
  EXPECT_EQ(p.Get("after the call", "callUiHandler.text"), "Fly to the Wind Turbine island and pick up the Batteries.");

  // The wind farm: the battery is taken and the arrow turns to the hospital.
  p.LandAt("wind farm", "Wind_Turbine", -380.0f, -200.0f);
  p.Press("cargo", "Canvas/Flight/CargoBtn");
  p.Press("take", "Canvas/CargoPanel/TakeBtn");
  p.Press("cargo closed", "Canvas/CargoPanel/CloseBtn");
  EXPECT_EQ(p.Get("cargo closed", "InventoryManager.inventory"),
            Json::parse(R"([{"itemName":"Batteries","quantity":1}])"));
  EXPECT_EQ(p.ArrowShown("cargo closed"), "Hospital");

  // The hospital: delivered at the end of the landing; the completion panel 3.5 s after that.
  p.Do("hospital", R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})");
  p.Advance("hospital", 2.5);
  p.Do("hospital", R"({"cmd":"place","target":"SimpleAirPlaneController","position":[340,15,-200],"euler":[0,-90,0]})");
  p.Do("hospital", R"({"cmd":"set","target":"SimpleAirPlaneController.currentSpeed","value":10})");
  // Up to 14 s, as in LandAt: the plane enters the landing area some 7 s on.
  for (int i = 0; i < 140 && !p.Get("hospital", "AirportRequestHandler.requests").is_null(); ++i)
    p.Advance("hospital", 0.1);
  EXPECT_EQ(p.Get("delivered", "AirportRequestHandler.requests"), nullptr);
  p.Advance("3.3 s after", 3.3);
  EXPECT_FALSE(p.Shown("3.3 s after", "OrderManager.CompleteOrder"));
  p.Advance("3.6 s after", 0.3);
  EXPECT_TRUE(p.Shown("3.6 s after", "OrderManager.CompleteOrder"));
  EXPECT_EQ(p.Get("delivered", "OrderManager.exclemenationMark")["active"], false);
  EXPECT_EQ(p.Get("delivered", "OrderScreenUIUpdater.lastOrder.totalBill"), 50);
  EXPECT_EQ(p.Get("completion", "OrderManager.completeOrderReward"), "50");

  // The claim pays 50 once; the panel goes and cannot be pressed again.
  const float beforeClaim = p.Cash("claim");
  p.Press("claim", "Canvas/OrderCompletePanel/Panel/ClaimBtn");
  EXPECT_FLOAT_EQ(p.Cash("claim"), beforeClaim + 50.0f);
  EXPECT_FALSE(p.Shown("claim", "OrderManager.CompleteOrder"));
  EXPECT_EQ(p.driver->Execute(R"({"cmd":"press","path":"Canvas/OrderCompletePanel/Panel/ClaimBtn"})").value("ok", true),
            false);
  EXPECT_EQ(p.Pref("claim", "OneTimeOffer"), 1);
  EXPECT_EQ(p.Pref("claim", "UnclaimedOrderPay"), 0);

  // The thanks are on the radio, which closes when they end.
  EXPECT_EQ(p.Get("thanks", "callUiHandler.gameObject.active"), true);
  // The first claim of the install: the second plane 0.5 s later.
  p.Frames("gift", 27);  // 0.45 s
  EXPECT_EQ(p.Get("gift", "GameManager.allPlanes[1].isUnlock"), false);
  p.Frames("gift", 6);  // 0.55 s
  EXPECT_EQ(p.Get("gift", "GameManager.allPlanes[1].isUnlock"), true);
  EXPECT_EQ(p.Get("gift", "GameManager.allPlanes[2].isUnlock"), false);
  EXPECT_EQ(p.Get("gift", "UnlockPopUp[gameObject.name=NewPlanePopup].airplaneToUnlock.planeName"), "Gull");
  // It opens where the claim happened, in play mode, as the one popup on screen.
  EXPECT_EQ(p.Get("gift", "GameManager.mode"), "play");
  EXPECT_EQ(p.Get("gift", "UnlockPopUp[gameObject.name=NewPlanePopup].gameObject.active"), true);
  EXPECT_EQ(p.Get("gift", "PanelQueue.shown"), "NewPlanePopup");
  p.Advance("thanks over", 6.0);
  EXPECT_EQ(p.Get("thanks over", "callUiHandler.gameObject.active"), false);
  EXPECT_FLOAT_EQ(p.Cash("thanks over"), startCash + 50.0f);
}

TEST(IslandsOrderFlow, TheDoubleClaimPaysTheBillTwiceOnceItsAdIsWatched) {
  Player p;
  p.DeliverFirstOrder();
  p.Advance("completion", 3.6);
  ASSERT_TRUE(p.Shown("completion", "OrderManager.CompleteOrder"));
  const float before = p.Cash("double claim");
  p.Press("double claim", "Canvas/OrderCompletePanel/Panel/Claim2xBtn");
  p.Advance("ad on screen", 1.0);
  EXPECT_FLOAT_EQ(p.Cash("ad on screen"), before);
  p.Do("ad watched", R"({"cmd":"ad_finish","reward":true})");
  p.Advance("ad closed", 0.5);
  EXPECT_FLOAT_EQ(p.Cash("ad closed"), before + 100.0f);
  EXPECT_FALSE(p.Shown("ad closed", "OrderManager.CompleteOrder"));
  EXPECT_EQ(p.Get("ad closed", "GameManager.UI")["active"], true);
  EXPECT_EQ(p.Pref("ad closed", "UnclaimedOrderPay"), 0);
}

TEST(IslandsOrderFlow, AClaimWhileTheDoubleClaimsAdRunsPaysOnce) {
  Player p;
  p.DeliverFirstOrder();
  p.Advance("completion", 3.6);
  const float before = p.Cash("double claim");
  p.Press("double claim", "Canvas/OrderCompletePanel/Panel/Claim2xBtn");
  p.Advance("ad on screen", 1.0);
  p.Press("claim during the ad", "Canvas/OrderCompletePanel/Panel/ClaimBtn");
  EXPECT_FLOAT_EQ(p.Cash("claim during the ad"), before + 50.0f);
  p.Do("ad watched", R"({"cmd":"ad_finish","reward":true})");
  p.Advance("ad closed", 0.5);
  EXPECT_FLOAT_EQ(p.Cash("ad closed"), before + 50.0f);
  EXPECT_EQ(p.Pref("ad closed", "UnclaimedOrderPay"), 0);
}

}  // namespace
}  // namespace sky
