// A player who quits in the middle of the tutorial starts it again from its first step: the
// tutorial's cash, the first order next, the plane list marked; nothing the half-played run
// locked or hid stays so. Quit after the first landing, and again after the pick-up.
#include "TutorialFixture.h"

namespace sky {
namespace {

using test::TutorialRun;

void ExpectTheFirstStep(TutorialRun& r, const std::string& when) {
  EXPECT_EQ(r.Get(when, "TutorialManager.isTutorial"), true);
  EXPECT_EQ(r.Get(when, "CurrencyManager.currentCash"), 500.0);
  EXPECT_EQ(r.Get(when, "AirportRequestHandler.currentOrderIndex"), 0);
  EXPECT_EQ(r.Get(when, "AirportRequestHandler.requestGenerated"), false);
  EXPECT_EQ(r.Pref(when, "IsBuildPlane"), 0);
  EXPECT_NE(r.Pref(when, "TutorialCompleted"), 1);
  EXPECT_EQ(r.Get(when, "InventoryManager.inventory"), Json::array());
  EXPECT_EQ(r.Get(when, "GameManager.EditCamera")["active"], true);
  EXPECT_EQ(r.Get(when, "TutorialManager.currentButton"), 0);
  EXPECT_EQ(r.Get(when, "TutorialManager.heighlightSteps"), 0);
  EXPECT_EQ(r.Get(when, "TutorialManager.oneTime"), false);
  EXPECT_EQ(r.MarkedControl(when), "Roster_Skipper");
  // What the last run locked at its step is free again: the throttle, the cargo and refuel
  // buttons come back as the scene makes them, and the event system takes taps.
  EXPECT_EQ(r.Get(when, "TutorialManager._throtal.interactable"), true);
  EXPECT_EQ(r.Get(when, "EventSystem.gameObject.active"), true);
  EXPECT_EQ(r.Get(when, "GameManager.outOfFuel")["active"], false);
  EXPECT_EQ(r.Get(when, "SimpleAirPlaneController.currentFuel"), 100.0);
}

// Ready to fly, the throttle and stick lessons, and the automatic landing at the hospital;
// `again` tells the checkpoints of a second time apart.
void FlyTheBuiltPlaneToTheHospital(TutorialRun& r, const std::string& again) {
  r.PressField("ready" + again, "PlanEditManager.DoneBtn");
  r.AdvanceUntil("launched" + again, "GameManager.EditCamera.activeSelf", false, 5.0);
  r.Slider("throttle" + again, "SimpleAirPlaneController.throttleSlider", 0.5f);
  r.Stick("stick up" + again, 0.0f, 1.0f);
  r.AdvanceUntil("take-off" + again, "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  r.Stick("stick back" + again, 0.0f, 0.0f);
  r.OnApproach("to the hospital" + again, 180.0f, -200.0f);
  r.AutoLand("hospital" + again, "Hospital");
}

TEST(TutorialResume, QuittingAfterTheFirstLandingOrThePickUpStartsItAgainFromStepOne) {
  TutorialRun r;
  r.Advance("start", 0.3);
  r.BuildThePlane();
  FlyTheBuiltPlaneToTheHospital(r, "");
  r.AdvanceUntil("first landing", "TutorialManager.hintText", "Click on order button", 10.0);
  EXPECT_EQ(r.Pref("first landing", "IsBuildPlane"), 1);

  r.Restart("quit after the first landing");
  ExpectTheFirstStep(r, "after the first landing");

  // Through to the pick-up this time.
  r.BuildThePlane(/*partsBought=*/true);
  FlyTheBuiltPlaneToTheHospital(r, " again");
  r.PressWhenReady("order", "Canvas/Flight/OrderBtn", 15.0);
  r.AdvanceUntil("radio call", "callUiHandler.gameObject.active", false, 40.0);
  r.Press("order screen", "Canvas/Flight/OrdersBtn");
  r.Advance("order screen", 0.3);
  r.Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
  r.Slider("to the wind farm", "SimpleAirPlaneController.throttleSlider", 1.0f);
  r.AdvanceUntil("to the wind farm", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
  r.OnApproach("to the wind farm", -380.0f, -200.0f);
  r.AutoLand("wind farm", "Wind_Turbine");
  r.PressWhenReady("cargo", "Canvas/Flight/CargoBtn", 15.0);
  r.Press("battery", "Canvas/CargoPanel/PickBatteries");
  r.Press("take", "Canvas/CargoPanel/TakeBtn");
  EXPECT_EQ(r.Get("picked up", "InventoryManager.inventory"),
            Json::parse(R"([{"itemName":"Batteries","quantity":1}])"));
  EXPECT_EQ(r.Get("picked up", "TutorialManager._throtal.interactable"), false);
  EXPECT_EQ(r.Get("picked up", "SimpleAirPlaneController.currentFuel"), 0.0);

  r.Restart("quit after the pick-up");
  ExpectTheFirstStep(r, "after the pick-up");
  // And it goes on from there: the plane, then the first part's hint on its button.
  r.PressWhenReady("again: plane list", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper", 5.0);
  r.Advance("again: plane chosen", 0.1);
  EXPECT_EQ(r.Hint("again: plane chosen"), "Select the body of the plane");
  EXPECT_EQ(r.MarkedControl("again: plane chosen"), "Button");
}

}  // namespace
}  // namespace sky
