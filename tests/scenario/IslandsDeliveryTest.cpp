// One whole delivery in the islands scene, played through the automation driver as a QA
// script would: the Order button at the hub gives the first authored order (a battery from the
// wind farm for the hospital); the plane takes off, is placed on the wind farm's approach and
// lands by hand through the landing area; the cargo panel offers the battery and Take loads
// it; the plane takes off again, lands the same way at the hospital, and the order completes:
// the hold is emptied, the stored order position advances, the completion panel shows the pay
// and its OK brings back the flight panel. After a restart the next order is the second one.
#include "DrivenRun.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// Past the first run: the tutorial's own road is played in the tutorial's scenarios.
struct DeliveryRun : test::DrivenRun {
  DeliveryRun() { LeaveTheFirstRun(); }

  // The error of a command that must be refused.
  std::string Refusal(const std::string& line) {
    const Json answer = driver->Execute(line);
    EXPECT_FALSE(answer.value("ok", true)) << line << " -> " << answer.dump();
    return answer.value("error", std::string());
  }
};

TEST(IslandsDelivery, FirstOrderIsPickedUpDeliveredAndTheNextOneFollowsARestart) {
  DeliveryRun d;
  d.Do(R"({"cmd":"frames","n":2})");
  // The set-up's run already holds the day's reward; the claim below adds the order's pay.
  const double cashAtStart = d.Get("CurrencyManager.currentCash").get<double>();
  EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Takeoff");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.currentRunway.runwayName"), "Island_Hub");

  // The Order button at the hub: the first authored order, announced on the radio.
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.analyticsEventName"), "hospital_batteries");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.id"), "Hospital");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.orderItems[0].itemName"), "Batteries");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.orderItems[0].quantity"), 1);
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.orderItems[0].canBeFoundOn"), "Wind_Turbine");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.totalBill"), 50);
  EXPECT_EQ(d.Get("OrderManager.exclemenationMark")["active"], true);
  d.Do(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_EQ(d.Get("callUiHandler.gameObject.active"), true);
  EXPECT_NE(d.Get("callUiHandler.text"), "");  // the call is being typed
  // The button works once per binding.
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})");
  EXPECT_EQ(d.Get("AirportRequestHandler.currentOrderIndex"), 0);

  // The batteries are not at the hub: the cargo panel offers nothing here.
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/CargoBtn"})");
  EXPECT_EQ(d.Get("Image[gameObject.name=CargoPanel].gameObject.active"), true);
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Batteries].gameObject.active"), false);
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Tools].gameObject.active"), false);
  EXPECT_EQ(d.Get("GameManager.TakeBtn")["interactable"], false);
  d.Do(R"({"cmd":"press","path":"Canvas/CargoPanel/CloseBtn"})");

  // Take-off towards -x; in the air the cargo panel stays shut.
  d.TakeOff("take-off at the hub");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.planeIsDead"), false);
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/CargoBtn"})");
  EXPECT_EQ(d.Refusal(R"({"cmd":"press","path":"Canvas/CargoPanel/TakeBtn"})"), "not active");

  // The wind farm: a landing by hand through the landing area.
  d.OnApproach("wind farm", -380.0f, -200.0f);
  d.Do(R"({"cmd":"advance","seconds":14})");
  EXPECT_EQ(d.Get("Runway[runwayName=Wind_Turbine].landingCompleted"), true);
  EXPECT_EQ(d.Get("SimpleAirPlaneController.priviousRunWAY.runwayName"), "Wind_Turbine");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.airplaneState"), "Landing");
  EXPECT_EQ(d.Get("SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(d.Get("TutorialManager.instructionText"), "Click on cargo button");

  // The cargo panel offers the battery, selected; Take loads it and the radio sends the plane on.
  // The approach offered its landing choice on the way in; landing by hand answered it.
  EXPECT_EQ(d.Get("landingTypePopUp.gameObject.active"), false);
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/CargoBtn"})");
  EXPECT_EQ(d.Get("landingTypePopUp.gameObject.active"), false);
  EXPECT_EQ(d.Get("Image[gameObject.name=CargoPanel].gameObject.active"), true);
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Batteries].gameObject.active"), true);
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Tools].gameObject.active"), false);
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Batteries].HeighLighter")["active"], true);
  EXPECT_EQ(d.Get("GameManager.TakeBtn")["interactable"], true);
  d.Do(R"({"cmd":"press","path":"Canvas/CargoPanel/TakeBtn"})");
  EXPECT_EQ(d.Get("InventoryManager.inventory"), Json::parse(R"([{"itemName":"Batteries","quantity":1}])"));
  EXPECT_EQ(d.Do(R"({"cmd":"call","target":"AirportRequestHandler.isReuestServed"})"), true);
  EXPECT_EQ(d.Get("callUiHandler.text"), "Battery pack aboard! Take it to the Hospital.");
  // The need is covered: the battery button goes and Take is off.
  EXPECT_EQ(d.Get("MyPurchaseAbleItem1[itemName=Batteries].gameObject.active"), false);
  EXPECT_EQ(d.Refusal(R"({"cmd":"press","path":"Canvas/CargoPanel/TakeBtn"})"), "not interactable");
  // The hold list shows one row: the battery.
  EXPECT_EQ(d.Get("InventoryManager.allInventoryObjects").size(), 1u);
  d.Do(R"({"cmd":"press","path":"Canvas/CargoPanel/CloseBtn"})");
  EXPECT_EQ(d.Get("Image[gameObject.name=CargoPanel].gameObject.active"), false);

  // Off again, and a second landing by hand at the hospital: the order completes.
  d.TakeOff("take-off at the wind farm", 1.0);
  EXPECT_EQ(d.Get("Runway[runwayName=Wind_Turbine].landingCompleted"), false);
  d.OnApproach("hospital", 180.0f, -200.0f);
  d.Do(R"({"cmd":"advance","seconds":14})");
  EXPECT_EQ(d.Get("Runway[runwayName=Hospital].landingCompleted"), true);
  EXPECT_EQ(d.Get("SimpleAirPlaneController.planeIsDead"), false);
  EXPECT_EQ(d.Get("InventoryManager.inventory"), Json::array());
  EXPECT_EQ(d.Get("AirportRequestHandler.requests"), nullptr);
  EXPECT_EQ(d.Get("AirportRequestHandler.requestGenerated"), false);
  EXPECT_EQ(d.Get("AirportRequestHandler.currentOrderIndex"), 1);
  EXPECT_EQ(d.Do(R"({"cmd":"prefs","key":"Island_Hub_lastInstruction_Run"})"), 1);
  EXPECT_EQ(d.Get("OrderScreenUIUpdater.lastOrder.totalBill"), 50);  // what the claim will pay
  EXPECT_EQ(d.Get("callUiHandler.gameObject.active"), false);

  // 3.5 s later the completion panel shows the pay; the claim pays it, closes the panel and
  // brings the flight panel back.
  EXPECT_EQ(d.Get("OrderManager.CompleteOrder")["active"], false);
  d.Do(R"({"cmd":"advance","seconds":3.6})");
  EXPECT_EQ(d.Get("OrderManager.CompleteOrder")["active"], true);
  EXPECT_EQ(d.Get("OrderManager.completeOrderReward"), "50");
  EXPECT_EQ(d.Get("GameManager.UI")["active"], false);
  d.Do(R"({"cmd":"press","path":"Canvas/OrderCompletePanel/Panel/ClaimBtn"})");
  EXPECT_EQ(d.Get("OrderManager.CompleteOrder")["active"], false);
  EXPECT_EQ(d.Get("GameManager.UI")["active"], true);
  EXPECT_DOUBLE_EQ(d.Get("CurrencyManager.currentCash").get<double>(), cashAtStart + 50.0);

  // A new run on the same data folder, on the next day, goes on with the second authored
  // order. The set-up took today's reward, so the clock is put a day past that claim: the
  // day's reward greets the new run and is collected before the Order button can be reached.
  const auto claimed = ParseUtcIso8601(d.Do(R"({"cmd":"prefs","key":"LastClaimDate"})").get<std::string>());
  ASSERT_TRUE(claimed);
  d.Do(R"({"cmd":"restart"})");
  d.Do(R"({"cmd":"clock","utc":")" + FormatUtcIso8601(*claimed + std::chrono::hours(24)) + R"("})");
  d.Do(R"({"cmd":"frames","n":2})");
  EXPECT_EQ(d.Get("DailyRewardManager.PopUp")["active"], true);
  const test::Exec exec = [&d](const std::string& line) { return d.Do(line); };
  test::CollectTheDaysReward(exec);
  EXPECT_EQ(d.Get("DailyRewardManager.PopUp")["active"], false);
  // The run opens in the hangar; the plane is taken out to the hub as a player would.
  EXPECT_EQ(d.Get("GameManager.EditCamera")["active"], true);
  test::LeaveTheHangar(exec);
  EXPECT_EQ(d.Get("AirportRequestHandler.currentOrderIndex"), 1);
  EXPECT_EQ(d.Get("InventoryManager.inventory"), Json::array());
  EXPECT_EQ(d.Get("SimpleAirPlaneController.currentRunway.runwayName"), "Island_Hub");
  d.Do(R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.analyticsEventName"), "hub_lumber");
  EXPECT_EQ(d.Get("AirportRequestHandler.requests.orderItems[0].canBeFoundOn"), "Foggy_Island");
}

}  // namespace
}  // namespace sky
