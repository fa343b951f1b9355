// What the tutorial leaves behind at its claim: every lock it laid on the throttle is lifted,
// whether the claim is the plain one or the doubled one (after its ad), and nothing locks the
// throttle again once the tutorial is over: a new order taken and accepted, the hangar and
// ready-to-fly, the throttle keys.
#include "TutorialFixture.h"

namespace sky {
namespace {

using test::TutorialRun;

bool ThrottleFree(TutorialRun& r, const std::string& when) {
  return r.Get(when, "TutorialManager._throtal.interactable") == true;
}

void ExpectTheThrottleStaysFree(TutorialRun& r) {
  EXPECT_TRUE(ThrottleFree(r, "claimed"));
  // The thanks come over the radio, and the Order button waits for them. While the radio is
  // up it types the thanks: the delivered order's last line ("... Take it to the Hospital.") is
  // of another moment.
  bool closed = false;
  for (int frame = 0; frame < 20 * 60 && !closed; ++frame) {
    closed = !r.Shown("the thanks", "callUiHandler.gameObject");
    if (!closed) {
      const std::string shown = r.Get("the thanks", "callUiHandler.text").get<std::string>();
      ASSERT_TRUE(std::string("Thanks, pilot! That helps a lot.").starts_with(shown) ||
                  std::string("Everyone down here says thank you.").starts_with(shown))
          << "frame " << frame << ": " << shown;
    }
    r.Frames("the thanks", 1);
  }
  EXPECT_TRUE(closed) << "the radio never closed after the thanks";
  EXPECT_TRUE(ThrottleFree(r, "after the thanks"));
  // The first claim's gift: taken with FREE, it opens the hangar on the plane choice, and the
  // built starter flies on from where the claim was.
  r.AdvanceUntil("the gift", "UnlockPopUp[gameObject.name=NewPlanePopup].gameObject.active", true, 5.0);
  r.Advance("the gift", 0.5);
  r.Press("take the gift", "Canvas/NewPlanePopup/FreeBtn");
  // On the ground at last, the day's reward comes first, then the plane choice.
  r.Advance("the day's reward", 1.0);
  test::CollectTheDaysReward([&r](const std::string& line) { return r.Do("the day's reward", line); });
  EXPECT_EQ(r.Get("the plane choice", "PanelQueue.shown"), "PlaneSelection");
  r.Press("the starter", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper");
  r.PressField("ready to fly", "PlanEditManager.DoneBtn");
  r.AdvanceUntil("back in the air", "GameManager.EditCamera.activeSelf", false, 5.0);
  EXPECT_TRUE(ThrottleFree(r, "after the gift"));
  // Back on the runway of the claim, which holds the plane for its take-off: the hangar lifted
  // it out of the runway's landing area, and letting go of it there would leave the plane
  // standing for good with the throttle raised.
  EXPECT_EQ(r.Get("after the gift", "SimpleAirPlaneController.airplaneState"), "Landing");
  EXPECT_FALSE(r.Get("after the gift", "Runway[runwayName=Hospital].landingAirplaneController").is_null());

  // A new order, taken where the tutorial ended and accepted while its call still plays.
  r.PressWhenReady("new order", "Canvas/Flight/OrderBtn", 10.0);
  r.Advance("its radio call", 1.0);
  ASSERT_TRUE(r.Shown("its radio call", "callUiHandler.gameObject"));
  EXPECT_TRUE(ThrottleFree(r, "its radio call"));
  r.PressWhenReady("order screen", "Canvas/Flight/OrdersBtn", 5.0);
  r.Advance("order screen", 0.3);
  const Json to = r.Get("order screen", "AirportRequestHandler.requests.id");
  ASSERT_TRUE(to.is_string()) << to.dump();
  r.Press("accept", "Canvas/OrderScreen/Panel/Card_" + to.get<std::string>() + "/AcceptBtn");
  r.Advance("accepted", 0.5);
  EXPECT_TRUE(ThrottleFree(r, "accepted"));
  // Taken and accepted: the hint says where to fly, not to take an order.
  EXPECT_NE(r.Hint("accepted"), "Click on Order Button to take Orders");
  EXPECT_EQ(r.Hint("accepted"), r.Get("accepted", "AirportRequestHandler.requests.callText.fianlText"));

  // Into the hangar and out again.
  r.PressWhenReady("edit", "Canvas/Flight/EditBtn", 5.0);
  r.AdvanceUntil("hangar", "GameManager.EditCamera.activeSelf", true, 5.0);
  r.PressField("ready to fly", "PlanEditManager.DoneBtn");
  r.AdvanceUntil("flying again", "GameManager.EditCamera.activeSelf", false, 5.0);
  r.Advance("flying again", 0.5);
  EXPECT_TRUE(ThrottleFree(r, "after ready to fly"));

  // The desktop's throttle key moves it, as it moves only a throttle that takes input.
  const double before = r.Get("key", "SimpleAirPlaneController.throttleSlider").get<double>();
  r.Do("key", R"({"cmd":"key","key":"R","down":true})");
  r.Advance("key held", 0.5);
  r.Do("key", R"({"cmd":"key","key":"R","down":false})");
  EXPECT_GT(r.Get("key", "SimpleAirPlaneController.throttleSlider").get<double>(), before);
  // And the plane goes with it: the hangar lifted it out of the runway's landing area, and the
  // runway it stands on must still roll it off when the throttle rises.
  if (!r.Do("an ad", R"({"cmd":"screen"})").value("ad", Json()).is_null()) {
    r.Do("an ad", R"({"cmd":"ad_finish","reward":false})");
    r.Advance("an ad", 0.5);
    r.PressWhenReady("its thanks", "Canvas/InterstitialReward/ClaimBtn", 3.0);
  }
  r.Throttle("off the runway", 1.0f);
  r.AdvanceUntil("off the runway", "SimpleAirPlaneController.airplaneState", "Flying", 15.0);
}

TEST(TutorialAfterClaim, TheClaimFreesTheThrottleForGood) {
  TutorialRun r;
  r.PlayToTheDelivery();
  EXPECT_EQ(r.Get("delivered", "TutorialManager._throtal.interactable"), false);
  r.PressField("claim", "OrderCompleteScreen.claimButton");
  ASSERT_EQ(r.Get("claimed", "TutorialManager.isTutorial"), false);
  r.Advance("gift", 0.7);
  ExpectTheThrottleStaysFree(r);
}

TEST(TutorialAfterClaim, TheDoubledClaimFreesTheThrottleToo) {
  TutorialRun r;
  r.PlayToTheDelivery();
  r.PressField("double claim", "OrderCompleteScreen.doubleClaimButton");
  r.Advance("its ad", 0.3);
  r.Do("ad watched", R"({"cmd":"ad_finish","reward":true})");
  r.Advance("claimed", 0.3);
  ASSERT_EQ(r.Get("claimed", "TutorialManager.isTutorial"), false);
  EXPECT_TRUE(ThrottleFree(r, "claimed"));
}

}  // namespace
}  // namespace sky
