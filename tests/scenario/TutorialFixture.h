#pragma once
// A headless first install of the islands scene driven line by line through the automation
// driver (DrivenRun.h), for the tutorial's scenarios.
#include "DrivenRun.h"

#include <string>

namespace sky::test {

// The part kinds in the order of the hangar's buttons, with the hint of each.
struct BuildStep {
  const char* kind;
  const char* hint;
};
inline const BuildStep kBuildSteps[] = {
    {"body", "Select the body of the plane"},
    {"Wing", "Now select the wings"},
    {"Stabilizer", "Add the horizontal stabilizer to the tail"},
    {"VStabilizer", "Add the vertical stabilizer (the fin)"},
    {"Propeller", "Fit a propeller on the nose"},
    {"Tires", "Put the tires under the plane"},
};

struct TutorialRun : DrivenRun {
  using DrivenRun::DrivenRun;
  // A player taps again until the control takes the tap; fails after `limit` seconds.
  void PressWhenReady(const std::string& checkpoint, const std::string& path, double limit) {
    const std::string line = R"({"cmd":"press","path":")" + path + R"("})";
    for (double t = 0.0; t < limit; t += 1.0 / 60.0) {
      const Json a = driver->Execute(line);
      if (a.value("ok", false)) return;
      Do(checkpoint, R"({"cmd":"frames","n":1})");
    }
    ADD_FAILURE() << checkpoint << ": " << path << " never took a tap within " << limit << " s";
  }
  void Stick(const std::string& checkpoint, float x, float y) {
    Do(checkpoint, R"({"cmd":"stick","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
  }
  // Runs a frame at a time until `target` reads `value` (so a value shown for one frame is
  // seen); false after `limit` seconds.
  bool AdvanceUntil(const std::string& checkpoint, const std::string& target, const Json& value, double limit) {
    for (double t = 0.0; t < limit; t += 1.0 / 60.0) {
      const Json a = driver->Execute(R"({"cmd":"get","target":")" + target + R"("})");
      if (a.value("ok", false) && a["value"] == value) return true;
      Do(checkpoint, R"({"cmd":"frames","n":1})");
    }
    ADD_FAILURE() << checkpoint << ": " << target << " did not become " << value.dump() << " within " << limit << " s";
    return false;
  }
  std::string Hint(const std::string& checkpoint) {
    const Json h = Get(checkpoint, "TutorialManager.hintText");
    return h.is_string() ? h.get<std::string>() : std::string();
  }
  // The name of the control the tutorial's marker points at: a marker moves to the canvas a
  // fifth of a second after it is placed and takes that control's name; "" when none is shown.
  std::string MarkedControl(const std::string& checkpoint) {
    Advance(checkpoint + " (marker settles)", 0.25);
    const Json m = Get(checkpoint, "TutorialManager.lastHeighLighter");
    if (!m.is_object() || !m.value("active", false)) return "";
    return m.value("name", std::string());
  }
  bool MarkerShown(const std::string& checkpoint) {
    const Json m = Get(checkpoint, "TutorialManager.lastHeighLighter");
    return m.is_object() && m.value("active", false);
  }
  void CloseTheInterstitial() {
    Advance("interstitial", 0.5);
    Do("interstitial closed", R"({"cmd":"ad_finish","reward":false})");
    Advance("after the ad", 0.3);
    Press("after the ad: its reward", "Canvas/InterstitialReward/ClaimBtn");
    Advance("after the ad", 0.3);
  }
  // The approach offers its landing choice with the automatic landing marked; the runway then
  // eases the plane down and completes the landing.
  // `touchdownHint`, when given, must show at the touchdown.
  void AutoLand(const std::string& checkpoint, const std::string& runway, const std::string& touchdownHint = "") {
    AdvanceUntil(checkpoint + ": landing choice", "GameManager.landingPOpUp.gameObject.active", true, 5.0);
    EXPECT_EQ(MarkedControl(checkpoint + ": landing choice"), "Auto");
    PressField(checkpoint + ": automatic landing", "GameManager.landingPOpUp.Auto");
    EXPECT_FALSE(MarkerShown(checkpoint + ": automatic landing"));
    if (!touchdownHint.empty())
      AdvanceUntil(checkpoint + ": touchdown", "TutorialManager.hintText", touchdownHint, 30.0);
    // On this runway (its flag may still be up from an earlier landing there), then stopped.
    AdvanceUntil(checkpoint + ": touched down", "SimpleAirPlaneController.currentRunway.runwayName", runway, 30.0);
    AdvanceUntil(checkpoint + ": landed", "Runway[runwayName=" + runway + "].landingCompleted", true, 30.0);
  }
  // Quits as the player does and starts again on the same data folder.
  void Restart(const std::string& checkpoint) {
    Do(checkpoint, R"({"cmd":"restart"})");
    Advance(checkpoint + ": started again", 0.3);
  }

  // The hangar's steps: the plane from the list, then each part kind's first entry bought and
  // mounted, each hint checked at its step. Parts bought in an earlier, unfinished tutorial
  // stay bought: they are only mounted again.
  void BuildThePlane(bool partsBought = false) {
    PressWhenReady("plane list", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper", 5.0);
    Advance("plane chosen", 0.1);
    for (const BuildStep& s : kBuildSteps) {
      const std::string k = s.kind;
      EXPECT_EQ(Hint(k + ": its button"), s.hint);
      Press(k + ": kind button", "Canvas/EditPanel/Kinds/" + k + "/Button");
      Advance(k + ": tiles", 0.1);
      // The propeller's list comes with an interstitial; the player closes it and takes the
      // small reward the game offers after it.
      if (k == "Propeller") CloseTheInterstitial();
      if (!partsBought) {
        EXPECT_EQ(Hint(k + ": tiles"), "Tap to purchase.");
        EXPECT_EQ(MarkedControl(k + ": tiles"), "Tile0");
        // Only the first entry can be bought in the tutorial.
        const Json cash = Get(k + ": cash", "CurrencyManager.currentCash");
        Press(k + ": another entry", "Canvas/EditPanel/Catalogue/Tiles/Tile1");
        EXPECT_EQ(Get(k + ": cash", "CurrencyManager.currentCash"), cash);
        Press(k + ": buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
      }
      EXPECT_EQ(Hint(k + ": bought"), "click to select the part");
      Advance(k + ": the list settles", 0.4);
      EXPECT_EQ(MarkedControl(k + ": bought"), "Tile0");
      PressWhenReady(k + ": mount", "Canvas/EditPanel/Catalogue/Tiles/Tile0", 2.0);
      // The hangar takes no tap while a part is mounted: no ring, no hint asks for one then.
      // (Read after each frame, as drawn.)
      int mountingFrames = 0;
      for (Frames(k + ": mounting", 1);
           mountingFrames < 8 * 60 && Get(k + ": mounting", "TemplateObject.MountInProgress") == true;
           ++mountingFrames, Frames(k + ": mounting", 1)) {
        EXPECT_FALSE(MarkerShown(k + ": mounting")) << "frame " << mountingFrames;
        EXPECT_EQ(Hint(k + ": mounting"), "") << "frame " << mountingFrames;
      }
      EXPECT_GT(mountingFrames, 0) << k << ": the mount took no time";
      EXPECT_EQ(Get(k + ": mounted", "TemplateObject.MountInProgress"), false);
    }
  }
  // The first run's hangar and take-off: the plane built, launched and climbing, the stick let go.
  void BuildAndTakeOff() {
    Advance("start", 0.3);
    BuildThePlane();
    PressField("ready", "PlanEditManager.DoneBtn");
    AdvanceUntil("launched", "GameManager.EditCamera.activeSelf", false, 5.0);
    Advance("launched", 0.3);
    Slider("throttle", "SimpleAirPlaneController.throttleSlider", 0.5f);
    Stick("stick up", 0.0f, 1.0f);
    AdvanceUntil("take-off", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
    Advance("climbing", 1.0);
    Stick("stick back", 0.0f, 0.0f);
  }
  // The whole road to the completion panel at the hospital, with few checks on the way (the
  // first-run scenario checks each step): built, flown to the hospital, the order taken and
  // accepted, the cargo picked up at the wind farm, refuelled and flown back.
  void PlayToTheDelivery() {
    BuildAndTakeOff();
    OnApproach("to the hospital", 180.0f, -200.0f);
    AutoLand("hospital", "Hospital");
    AdvanceUntil("first landing", "TutorialManager.hintText", "Click on order button", 10.0);
    PressWhenReady("order", "Canvas/Flight/OrderBtn", 15.0);
    AdvanceUntil("radio call", "callUiHandler.gameObject.active", false, 40.0);
    Press("order screen", "Canvas/Flight/OrdersBtn");
    Advance("order screen", 0.3);
    Press("accept", "Canvas/OrderScreen/Panel/Card_Hospital/AcceptBtn");
    Slider("take-off again", "SimpleAirPlaneController.throttleSlider", 1.0f);
    AdvanceUntil("take-off again", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
    OnApproach("to the wind farm", -380.0f, -200.0f);
    AutoLand("wind farm", "Wind_Turbine");
    Advance("pick-up", 0.5);
    PressWhenReady("cargo", "Canvas/Flight/CargoBtn", 15.0);
    Press("battery", "Canvas/CargoPanel/PickBatteries");
    Press("take", "Canvas/CargoPanel/TakeBtn");
    Press("refuel", "Canvas/OutOfFuel/WatchAdBtn");
    Advance("refuel ad", 0.3);
    Do("refuel ad watched", R"({"cmd":"ad_finish","reward":true})");
    AdvanceUntil("refilled", "SimpleAirPlaneController.currentFuel", 100.0, 5.0);
    Slider("home", "SimpleAirPlaneController.throttleSlider", 1.0f);
    AdvanceUntil("home", "SimpleAirPlaneController.airplaneState", "Flying", 10.0);
    OnApproach("to the hospital again", 180.0f, -200.0f);
    AutoLand("delivery", "Hospital");
    AdvanceUntil("delivered", "OrderManager.CompleteOrder.active", true, 30.0);
  }
};

}  // namespace sky::test
