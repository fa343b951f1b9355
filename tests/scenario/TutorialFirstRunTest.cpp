// The whole first run through the driver, from an empty data folder to the first claim: the
// tutorial's steps in the order the game reaches them, each hint at its step, only buttons a
// player could press (active and interactable), the stick and the throttle. The legs between
// airports are flown by putting the plane on the next approach, as a QA script does.
#include "TutorialFixture.h"

namespace sky {
namespace {

using test::TutorialRun;

TEST(TutorialFirstRun, FromAnEmptyPlaneToTheFirstClaim) {
  TutorialRun r;
  r.Advance("start", 0.3);
  // 1: the tutorial starts in the hangar with its cash, the first order next, the Order button
  // and the foggy island's runway away, the plane list open with its first plane marked.
  EXPECT_EQ(r.Get("start", "TutorialManager.isTutorial"), true);
  EXPECT_EQ(r.Get("start", "CurrencyManager.currentCash"), 500.0);
  EXPECT_EQ(r.Get("start", "AirportRequestHandler.currentOrderIndex"), 0);
  EXPECT_EQ(r.Pref("start", "IsBuildPlane"), 0);
  EXPECT_EQ(r.Get("start", "GameManager.EditCamera")["active"], true);
  EXPECT_EQ(r.Get("start", "GameManager.OrderBtn")["active"], false);
  EXPECT_EQ(r.Get("start", "Runway[runwayName=Foggy_Island].gameObject.activeSelf"), false);
  EXPECT_EQ(r.Get("start", "GameManager.EditPlanButton")["active"], false);
  EXPECT_EQ(r.MarkedControl("start"), "Roster_Skipper");
  // The chooser's own hint while it is open, not the first part's.
  EXPECT_EQ(r.Hint("start"), "Choose your plane");
  EXPECT_EQ(r.Get("start", "TutorialSceneHooks.shade")["active"], true);
  EXPECT_TRUE(r.Sent("start", "tutorial_start"));

  // 2, 3: the plane, then each part: bought and mounted, the hints in turn.
  r.BuildThePlane();
  EXPECT_EQ(r.Get("built", "TutorialManager.currentButton"), 6);
  // The plane is whole: READY TO FLY is marked, with its hint.
  EXPECT_EQ(r.MarkedControl("built"), "ReadyToFly");
  EXPECT_EQ(r.Hint("built"), "Click on ready for fly button");
  const double cashBuilt = r.Get("built", "CurrencyManager.currentCash").get<double>();
  EXPECT_LT(cashBuilt, 100.0);  // the tutorial's cash went on the parts

  // 4: ready to fly; the throttle lesson.
  r.PressField("ready", "PlanEditManager.DoneBtn");
  r.AdvanceUntil("launched", "GameManager.EditCamera.activeSelf", false, 5.0);
  r.Advance("launched", 0.3);
  EXPECT_EQ(r.Hint("launched"), "Slide up to power the engines.");
  EXPECT_EQ(r.MarkedControl("launched"), "ThrottleSlider");
  EXPECT_EQ(r.Pref("launched", "IsBuildPlane"), 1);
  // Taking off from home, the home island is there.
  EXPECT_EQ(r.Get("launched", "TutorialManager.baseIsland")["active"], true);

  // 5: the throttle moved: the joystick lesson, at full throttle.
  r.Slider("throttle", "SimpleAirPlaneController.throttleSlider", 0.5f);
  EXPECT_EQ(r.Hint("throttle"), "Move joystick Up to lift the plane");
  EXPECT_EQ(r.MarkedControl("throttle"), "Joystick");
  EXPECT_EQ(r.Get("throttle", "SimpleAirPlaneController.throttleSlider"), 1.0);

  // 6: up and away: the marker goes and the hint names the hospital.
  r.Stick("stick up", 0.0f, 1.0f);
  r.AdvanceUntil("take-off", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  r.Advance("climbing", 1.0);
  EXPECT_EQ(r.Hint("climbing"), "Fly To Hospital");
  EXPECT_EQ(r.Get("climbing", "TutorialManager.isjoystickTutorialRuning"), false);
  EXPECT_FALSE(r.MarkerShown("climbing"));
  // The hospital lies behind the take-off heading: the arrow shows the way.
  EXPECT_TRUE(r.Shown("climbing", "GameManager.arrows[RunWayName=Hospital].arrow"));
  EXPECT_FALSE(r.Shown("climbing", "GameManager.arrows[RunWayName=Wind_Turbine].arrow"));
  r.Stick("stick back", 0.0f, 0.0f);

  // 7, 8: the hospital's approach and the first landing.
  r.OnApproach("to the hospital", 180.0f, -200.0f);
  // The touchdown's "Congrats on your first landing " stays up a moment; the Order button's
  // hint and marker come after it.
  r.AutoLand("hospital", "Hospital", "Congrats on your first landing ");
  EXPECT_FALSE(r.MarkerShown("congratulated"));
  r.AdvanceUntil("first landing", "TutorialManager.hintText", "Click on order button", 10.0);
  EXPECT_EQ(r.Get("first landing", "GameManager.OrderBtn")["active"], true);
  EXPECT_EQ(r.MarkedControl("first landing"), "OrderBtn");
  EXPECT_TRUE(r.Sent("first landing", "successful_land_Hospital"));

  // 9: the Order button: the first authored order and its radio call.
  r.PressWhenReady("order", "Canvas/Flight/OrderBtn", 15.0);
  EXPECT_EQ(r.Get("order", "AirportRequestHandler.requests.analyticsEventName"), "hospital_batteries");
  EXPECT_EQ(r.Get("order", "AirportRequestHandler.requests.orderItems[0].canBeFoundOn"), "Wind_Turbine");
  EXPECT_EQ(r.Get("order", "callUiHandler.gameObject.active"), true);
  EXPECT_FALSE(r.MarkerShown("order"));
  // The call is what to follow: the Order button's hint is answered.
  r.Frames("order", 1);
  EXPECT_EQ(r.Hint("order"), "");
  r.AdvanceUntil("radio call", "callUiHandler.gameObject.active", false, 40.0);
  // The call is over but the throttle stays locked until the order is accepted: the hint
  // sends the player to ORDERS, which is marked, not off flying.
  EXPECT_EQ(r.Get("radio call", "TutorialManager._throtal.interactable"), false);
  EXPECT_EQ(r.Hint("radio call"), "Click on ORDERS to see the order");
  EXPECT_EQ(r.MarkedControl("radio call"), "OrdersBtn");

  // 10, 11: the order screen with Accept marked; accepted, the Order button goes.
  r.Press("order screen", "Canvas/Flight/OrdersBtn");
  EXPECT_EQ(r.MarkedControl("order screen"), "AcceptBtn");
  EXPECT_EQ(r.Hint("order screen"), "Click on ACCEPT to take the order");
  r.Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
  EXPECT_FALSE(r.MarkerShown("accepted"));
  EXPECT_EQ(r.Get("accepted", "GameManager.OrderBtn")["active"], false);
  // The "!" is the Order button's badge: it goes with its button (as drawn).
  r.Frames("accepted", 1);
  EXPECT_EQ(r.Get("accepted", "OrderManager.exclemenationMark")["active"], false);
  EXPECT_EQ(r.Get("accepted", "TutorialManager._throtal"), 0.0);
  // Now the plane may go, and the call's last line says where.
  EXPECT_EQ(r.Get("accepted", "TutorialManager._throtal.interactable"), true);
  EXPECT_EQ(r.Hint("accepted"), r.Get("accepted", "AirportRequestHandler.requests.callText.fianlText"));

  // On to the wind farm.
  r.Slider("take-off again", "SimpleAirPlaneController.throttleSlider", 1.0f);
  r.AdvanceUntil("take-off again", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  r.OnApproach("to the wind farm", -380.0f, -200.0f);
  r.AutoLand("wind farm", "Wind_Turbine");

  // 12: the pick-up: the cargo button marked, the tank emptied, the throttle locked.
  r.Advance("pick-up", 0.5);
  EXPECT_EQ(r.Get("pick-up", "TutorialManager.heighlightSteps"), 1);
  EXPECT_EQ(r.Get("pick-up", "SimpleAirPlaneController.currentFuel"), 0.0);
  EXPECT_EQ(r.MarkedControl("pick-up"), "CargoBtn");
  EXPECT_EQ(r.Hint("pick-up"), "Click on cargo button");
  EXPECT_EQ(r.Get("pick-up", "TutorialManager._throtal.interactable"), false);

  // 13, 14, 15: the cargo button (once the plane stands), the battery, Take.
  r.PressWhenReady("cargo", "Canvas/Flight/CargoBtn", 15.0);
  EXPECT_EQ(r.Get("cargo", "TutorialManager.heighlightSteps"), 2);
  EXPECT_EQ(r.MarkedControl("cargo"), "PickBatteries");
  EXPECT_EQ(r.Hint("cargo"), "Select the battery pack");
  r.Press("battery", "Canvas/CargoPanel/PickBatteries");
  EXPECT_EQ(r.MarkedControl("battery"), "TakeBtn");
  EXPECT_EQ(r.Hint("battery"), "Click on TAKE to load it");
  r.Press("take", "Canvas/CargoPanel/TakeBtn");
  EXPECT_EQ(r.Get("take", "InventoryManager.inventory"), Json::parse(R"([{"itemName":"Batteries","quantity":1}])"));
  EXPECT_EQ(r.Get("take", "Image[gameObject.name=CargoPanel].gameObject.active"), false);
  EXPECT_EQ(r.MarkedControl("take"), "WatchAdBtn");
  // The tank is empty and the throttle locked: the refuel is the step, not the flight.
  EXPECT_EQ(r.Hint("take"), "Out of fuel: watch an ad to refuel for free");

  // 16: the refuel (the free one, for an ad): the throttle marked again, the hospital's runway back.
  r.Press("refuel", "Canvas/OutOfFuel/WatchAdBtn");
  r.Advance("refuel ad", 0.3);
  r.Do("refuel ad watched", R"({"cmd":"ad_finish","reward":true})");
  r.AdvanceUntil("refilled", "SimpleAirPlaneController.currentFuel", 100.0, 5.0);
  EXPECT_EQ(r.MarkedControl("refilled"), "ThrottleSlider");
  EXPECT_EQ(r.Hint("refilled"), "Slide up to power the engines.");
  EXPECT_EQ(r.Get("refilled", "TutorialManager._throtal.interactable"), true);
  EXPECT_EQ(r.Get("refilled", "Runway[runwayName=Hospital].gameObject.activeSelf"), true);

  // 17: back to the hospital: the delivery, and 3.5 s later the completion panel.
  r.Slider("home", "SimpleAirPlaneController.throttleSlider", 1.0f);
  r.AdvanceUntil("home", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  // Off again: the leg's hint says where to, the arrow points there.
  r.Advance("home", 0.5);
  EXPECT_EQ(r.Hint("home"), "Battery pack aboard! Take it to the Hospital.");
  EXPECT_FALSE(r.MarkerShown("home"));
  EXPECT_TRUE(r.Shown("home", "GameManager.arrows[RunWayName=Hospital].arrow"));
  r.OnApproach("to the hospital again", 180.0f, -200.0f);
  r.AutoLand("delivery", "Hospital");
  r.AdvanceUntil("delivered", "OrderManager.CompleteOrder.active", true, 30.0);
  EXPECT_EQ(r.Get("delivered", "InventoryManager.inventory"), Json::array());
  EXPECT_EQ(r.Get("delivered", "TutorialManager.isTutorial"), true);

  // 18: the claim ends the tutorial; half a second later the second plane is the player's.
  const double beforeClaim = r.Get("claim", "CurrencyManager.currentCash").get<double>();
  r.PressField("claim", "OrderCompleteScreen.claimButton");
  EXPECT_EQ(r.Get("claimed", "TutorialManager.isTutorial"), false);
  EXPECT_EQ(r.Pref("claimed", "TutorialCompleted"), 1);
  EXPECT_EQ(r.Get("claimed", "CurrencyManager.currentCash").get<double>(), beforeClaim + 50.0);
  EXPECT_EQ(r.Get("claimed", "GameManager.OrderBtn")["active"], true);
  EXPECT_EQ(r.Get("claimed", "Runway[runwayName=Foggy_Island].gameObject.activeSelf"), true);
  r.Advance("gift", 0.7);
  EXPECT_EQ(r.Get("gift", "GameManager.EditPlanButton")["active"], true);
  EXPECT_EQ(r.Get("gift", "GameManager.allPlanes[1].isUnlock"), true);
  EXPECT_EQ(r.Get("gift", "UnlockPopUp.gameObject.activeSelf"), true);
  EXPECT_TRUE(r.Sent("gift", "tutorial_complete"));

  // The next start is past the tutorial, with the gift kept.
  r.Restart("next start");
  EXPECT_EQ(r.Get("next start", "TutorialManager.isTutorial"), false);
  EXPECT_EQ(r.Get("next start", "GameManager.allPlanes[1].isUnlock"), true);
  EXPECT_EQ(r.Get("next start", "CurrencyManager.currentCash").get<double>(), beforeClaim + 50.0);
}

}  // namespace
}  // namespace sky
