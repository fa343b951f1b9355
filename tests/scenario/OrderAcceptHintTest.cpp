// Past the tutorial: a landing with no order asks for one ("Click on Order Button to take
// Orders"); once an order is taken and accepted (here while its call still plays, which cuts
// the call short before its last line), the hint says where to fly instead.
#include "DrivenRun.h"

namespace sky {
namespace {

TEST(OrderAcceptHint, AnAcceptedOrderReplacesTheTakeAnOrderHint) {
  test::DrivenRun r;
  r.LeaveTheFirstRun();
  r.TakeOff("take-off");
  r.OnApproach("to the hospital", 180.0f, -200.0f);
  r.Advance("landing", 14.0);
  ASSERT_EQ(r.Get("landed", "Runway[runwayName=Hospital].landingCompleted"), true);
  const auto hint = [&r](const std::string& when) {
    const Json h = r.Get(when, "TutorialManager.hintText");
    return h.is_string() ? h.get<std::string>() : std::string();
  };
  ASSERT_EQ(hint("landed"), "Click on Order Button to take Orders");

  r.Press("order", "Canvas/Flight/OrderBtn");
  r.Advance("its call", 0.5);
  ASSERT_EQ(r.Get("its call", "callUiHandler.gameObject.active"), true);
  r.Press("order screen", "Canvas/Flight/OrdersBtn");
  const Json to = r.Get("order screen", "AirportRequestHandler.requests.id");
  ASSERT_TRUE(to.is_string()) << to.dump();
  r.Press("accept", "Canvas/OrderScreen/Panel/Card_" + to.get<std::string>() + "/AcceptBtn");
  r.Advance("accepted", 1.0);
  EXPECT_NE(hint("accepted"), "Click on Order Button to take Orders");
  EXPECT_EQ(hint("accepted"), r.Get("accepted", "AirportRequestHandler.requests.callText.fianlText"));
  // Flying off, the hint stays the order's.
  r.TakeOff("off again");
  r.Advance("in the air", 3.0);
  EXPECT_NE(hint("in the air"), "Click on Order Button to take Orders");
}

}  // namespace
}  // namespace sky
