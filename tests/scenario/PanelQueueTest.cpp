// What the screen shows on top, played through the automation driver: one popup that blocks
// taps at a time in its priority, the others waiting their turn; play-mode popups never in the
// hangar; a full-screen ad stops the game, and an interstitial waits for a calm moment of the
// flight. Presses go through `press`, which refuses a button a tap could not reach.
#include "DrivenRun.h"
#include "game/flight/PositionReseter.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

struct PanelRun : test::DrivenRun {
  // Past the first run and in the air off the hub; `interstitials` false keeps the ads that
  // a hangar visit may bring out of runs about something else.
  explicit PanelRun(bool interstitials = false) : DrivenRun(StartLater{}) {
    PositionReseter::initialPos = Vec3(0.0f);
    Start({});
    if (!interstitials) Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
    LeaveTheFirstRun();
  }
  std::string ShownPanel(const std::string& checkpoint) { return Get(checkpoint, "PanelQueue.shown"); }
  Json Waiting(const std::string& checkpoint) { return Get(checkpoint, "PanelQueue.waiting"); }
  // A press's refusal ("" when the tap went through).
  std::string Refusal(const std::string& path) {
    const Json a = driver->Execute(R"({"cmd":"press","path":")" + path + R"("})");
    return a.value("ok", false) ? std::string() : a.value("error", std::string("?"));
  }
  void TankDry(const std::string& checkpoint) {
    TakeOff(checkpoint, 3.0);
    Set(checkpoint, "SimpleAirPlaneController.currentFuel", "0.01");
    Advance(checkpoint, 0.2);
  }
  double Time(const std::string& checkpoint) { return Do(checkpoint, R"({"cmd":"state"})")["time"].get<double>(); }
  int Interstitials(const std::string& checkpoint) { return CountEvent(checkpoint, "Interstitial_shown"); }
};

TEST(PanelQueueScenario, ACrashOverAnEmptyTankShowsOnlyTheCrashPopUpAndNeitherFollowsIntoTheHangar) {
  PanelRun r;
  r.TankDry("tank dry");
  ASSERT_EQ(r.ShownPanel("tank dry"), "OutOfFuel");
  r.Do("into the sea",
       R"({"cmd":"place","target":"SimpleAirPlaneController","position":[-300,0.3,-650],"euler":[0,-90,0]})");
  r.Advance("crash popup", 1.0);
  ASSERT_EQ(r.Get("crashed", "SimpleAirPlaneController.planeIsDead"), true);
  EXPECT_EQ(r.ShownPanel("crashed"), "CrashPopUp");
  EXPECT_NE(r.Refusal("Canvas/OutOfFuel/WatchAdBtn"), "") << "no refuel beside the crash";
  r.Advance("the crash popup stays alone", 3.0);
  EXPECT_EQ(r.ShownPanel("still crashed"), "CrashPopUp");
  EXPECT_EQ(r.Refusal("Canvas/CrashPopUp/RebuildBtn"), "");
  r.Advance("hangar", 0.5);
  EXPECT_EQ(r.Get("hangar", "PanelQueue.mode"), "Edit");
  EXPECT_NE(r.ShownPanel("hangar"), "CrashPopUp");
  EXPECT_NE(r.ShownPanel("hangar"), "OutOfFuel");
  EXPECT_NE(r.Refusal("Canvas/OutOfFuel/WatchAdBtn"), "") << "no empty-tank panel in the hangar";
}

TEST(PanelQueueScenario, NotEnoughCashCoversTheRefuelThatAskedAndTheRefuelWaitsOutTheHangar) {
  PanelRun r;
  r.TankDry("tank dry");
  ASSERT_EQ(r.ShownPanel("tank dry"), "OutOfFuel");
  r.Set("broke", "CurrencyManager.currentCash", "0");
  r.Press("pay", "Canvas/OutOfFuel/PayBtn");
  EXPECT_EQ(r.ShownPanel("short of cash"), "OutOfCash");
  EXPECT_EQ(r.Waiting("short of cash"), Json::parse(R"(["OutOfFuel"])"));
  EXPECT_EQ(r.Refusal("Canvas/OutOfFuel/WatchAdBtn"), "not active") << "one popup at a time";
  // Into the hangar with both open: the cash notice comes along, the refuel does not.
  r.Press("edit", "Canvas/Flight/EditBtn");
  r.Advance("hangar", 0.5);
  EXPECT_EQ(r.ShownPanel("hangar"), "OutOfCash");
  r.Press("ok", "Canvas/OutOfCash/OkBtn");
  EXPECT_EQ(r.ShownPanel("notice closed in the hangar"), "");
  EXPECT_EQ(r.Refusal("Canvas/OutOfFuel/WatchAdBtn"), "not active");
  // Back in the air the empty tank's panel is there again, the one popup on screen.
  r.PressField("ready", "PlanEditManager.DoneBtn");
  r.Advance("launched", 1.5);
  ASSERT_EQ(r.Get("play", "PanelQueue.mode"), "Play");
  EXPECT_EQ(r.ShownPanel("back in play"), "OutOfFuel");
}

TEST(PanelQueueScenario, UnlockThisPlaneCoversChooseAPlaneWithOneCloseButtonThenGivesItBack) {
  PanelRun r;
  r.Press("edit", "Canvas/Flight/EditBtn");
  r.Advance("hangar", 0.5);
  r.Press("planes", "Canvas/EditPanel/PlanesBtn");
  EXPECT_EQ(r.ShownPanel("choose a plane"), "PlaneSelection");
  const std::string locked = r.Get("locked", "GameManager.allPlanes[2].planeName");
  ASSERT_EQ(r.Get("locked", "GameManager.allPlanes[2].isUnlock"), false);
  r.Press("locked plane", "Canvas/EditPanel/PlaneSelection/Roster/Roster_" + locked);
  EXPECT_EQ(r.ShownPanel("unlock"), "UnlockByAd");
  EXPECT_EQ(r.Refusal("Canvas/EditPanel/PlaneSelection/CloseBtn"), "not active") << "one close button on screen";
  r.Press("close the unlock", "Canvas/EditPanel/UnlockByAd/CloseBtn");
  EXPECT_EQ(r.ShownPanel("the choice again"), "PlaneSelection");
  r.Press("close the choice", "Canvas/EditPanel/PlaneSelection/CloseBtn");
  EXPECT_EQ(r.ShownPanel("nothing"), "");
}

TEST(PanelQueueScenario, TheDaysRewardWaitsForTheGroundAndTheRadioStaysOutOfTheHangar) {
  PanelRun r;
  r.Press("an order on the radio", "Canvas/Flight/OrderBtn");
  r.Advance("the call", 1.0);
  ASSERT_EQ(r.Get("radio on", "callUiHandler.gameObject.active"), true);
  EXPECT_EQ(r.Get("radio on", "callUiHandler.gameObject.QueuedPanel.visible"), true);
  r.TakeOff("airborne", 3.0);
  r.Press("the day's reward, asked for in flight", "Canvas/Flight/DailyRewardBtn");
  r.Advance("in flight", 0.5);
  EXPECT_EQ(r.ShownPanel("in flight"), "");
  EXPECT_EQ(r.Waiting("in flight"), Json::parse(R"(["DailyReward"])"));
  r.Press("edit", "Canvas/Flight/EditBtn");
  r.Advance("hangar", 0.5);
  EXPECT_EQ(r.ShownPanel("on the ground"), "DailyReward");
  EXPECT_EQ(r.Get("hangar", "callUiHandler.gameObject.QueuedPanel.visible"), false) << "no radio in the hangar";
}

TEST(PanelQueueScenario, GameTimeStandsStillUnderAnInterstitialAndGoesOnWhereItWas) {
  PanelRun r(/*interstitials=*/true);
  r.TakeOff("airborne", 3.0);
  r.Advance("level flight", 0.5);
  ASSERT_EQ(r.Get("loaded", "AdsRespnseHandle.isInsterstitialAdLoaded"), true);
  const int before = r.Interstitials("before");
  r.Do("ad", R"({"cmd":"call","target":"AdsRespnseHandle.ShowInterstialNow"})");
  r.Advance("ad on screen", 0.2);
  ASSERT_EQ(r.Interstitials("on screen"), before + 1);
  const double t0 = r.Time("under the ad");
  const Json p0 = r.Get("under the ad", "SimpleAirPlaneController.transform.position");
  const Json fuel0 = r.Get("under the ad", "SimpleAirPlaneController.currentFuel");
  r.Advance("the ad plays", 5.0);
  EXPECT_EQ(r.Time("under the ad"), t0) << "no game time passes under the ad";
  EXPECT_EQ(r.Get("under the ad", "SimpleAirPlaneController.transform.position"), p0) << "the plane waits";
  EXPECT_EQ(r.Get("under the ad", "SimpleAirPlaneController.currentFuel"), fuel0);
  r.Do("closed", R"({"cmd":"ad_finish","reward":false})");
  r.Advance("after the ad", 0.5);
  EXPECT_GT(r.Time("after the ad"), t0);
  EXPECT_EQ(r.Do("running", R"({"cmd":"state"})")["timeScale"], 1.0);
  EXPECT_NE(r.Get("flying on", "SimpleAirPlaneController.transform.position"), p0);
  // Its reward popup is the one on top, and the claim goes through.
  EXPECT_EQ(r.ShownPanel("thanks"), "InterstitialReward");
  EXPECT_EQ(r.Refusal("Canvas/InterstitialReward/ClaimBtn"), "");
}

TEST(PanelQueueScenario, AnInterstitialDueDuringTheTakeOffRollWaitsForTheAir) {
  PanelRun r(/*interstitials=*/true);
  r.Throttle("rolling", 1.0f);
  r.Advance("rolling", 0.5);
  ASSERT_EQ(r.Get("rolling", "SimpleAirPlaneController.airplaneState"), "Takeoff");
  ASSERT_EQ(r.Get("loaded", "AdsRespnseHandle.isInsterstitialAdLoaded"), true);
  const int before = r.Interstitials("before");
  r.Do("due", R"({"cmd":"call","target":"AdsRespnseHandle.ShowInterstialNow"})");
  r.Advance("still rolling", 0.3);
  EXPECT_EQ(r.Interstitials("rolling"), before) << "not while the plane takes off";
  EXPECT_EQ(r.Get("rolling", "AdsRespnseHandle.waitingForCalm"), true);
  for (int i = 0; i < 50 && r.Get("lift-off", "SimpleAirPlaneController.airplaneState") != "Flying"; ++i)
    r.Advance("lift-off", 0.1);
  r.Advance("in the air", 0.2);
  EXPECT_EQ(r.Interstitials("in the air"), before + 1) << "shown at the next calm moment";
  r.Do("closed", R"({"cmd":"ad_finish","reward":false})");
}

TEST(PanelQueueScenario, AnInterstitialDueOnAnApproachWaitsUntilThePlaneHasLanded) {
  PanelRun r(/*interstitials=*/true);
  r.TakeOff("airborne", 3.0);
  r.OnApproach("hospital approach", 180.0f, -200.0f);
  for (int i = 0; i < 100 && r.Get("guide", "AdsRespnseHandle.calm") == true; ++i) r.Advance("into the guide", 0.1);
  ASSERT_EQ(r.Get("on the approach", "AdsRespnseHandle.calm"), false);
  const int before = r.Interstitials("before");
  r.Do("due", R"({"cmd":"call","target":"AdsRespnseHandle.ShowInterstialNow"})");
  r.Advance("approach", 1.0);
  EXPECT_EQ(r.Interstitials("approach"), before) << "not on an approach";
  // The landing by hand: down on the runway, then the ad.
  for (int i = 0; i < 200 && !r.Get("landing", "Runway[runwayName=Hospital].landingCompleted").get<bool>(); ++i) {
    EXPECT_EQ(r.Interstitials("landing"), before) << "not while landing";
    r.Advance("landing", 0.1);
  }
  ASSERT_EQ(r.Get("landed", "Runway[runwayName=Hospital].landingCompleted"), true);
  r.Advance("standing", 0.2);
  EXPECT_EQ(r.Interstitials("standing"), before + 1);
  r.Do("closed", R"({"cmd":"ad_finish","reward":false})");
}

// The first run: the tutorial's shade and its marked plane card in the hangar. The reward popup
// of an interstitial lies above them and no tap reaches through it to the card.
TEST(PanelQueueScenario, ThanksForWatchingSitsAboveTheTutorialsShadeAndTakesTheTaps) {
  test::DrivenRun r;
  r.Advance("first run", 1.0);
  ASSERT_EQ(r.Get("tutorial", "TutorialManager.isTutorial"), true);
  const std::string card = "Canvas/EditPanel/PlaneSelection/Roster/Roster_" +
                           r.Get("starter", "GameManager.allPlanes[0].planeName").get<std::string>();
  r.Advance("ads loaded", 1.0);
  r.Do("ad", R"({"cmd":"call","target":"AdsRespnseHandle.ShowInterstialNow"})");
  r.Advance("on screen", 0.5);
  ASSERT_EQ(r.CountEvent("shown", "Interstitial_shown"), 1);
  r.Do("closed", R"({"cmd":"ad_finish","reward":false})");
  r.Advance("thanks", 0.3);
  EXPECT_EQ(r.Get("thanks", "PanelQueue.shown"), "InterstitialReward");
  const Json covered = r.driver->Execute(R"({"cmd":"press","path":")" + card + R"("})");
  EXPECT_FALSE(covered.value("ok", true)) << "the tutorial's card waits under the popup: " << covered.dump();
  // Nor does a tap beside the popup reach the hangar's buttons.
  const Json beside = r.driver->Execute(R"({"cmd":"press","path":"Canvas/EditPanel/PlanesBtn"})");
  EXPECT_EQ(beside.value("error", std::string()), "not interactable") << beside.dump();
  r.Press("claim", "Canvas/InterstitialReward/ClaimBtn");
  EXPECT_EQ(r.Get("claimed", "PanelQueue.shown"), "PlaneSelection");
  r.Press("the card again", card);
}

}  // namespace
}  // namespace sky
