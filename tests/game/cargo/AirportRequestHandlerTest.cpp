/*
 * Drives the airport request handler through the life of an order: generate it at an airport, load
 * the hold, hand cargo over with FullyServed, then close it with FulfillRequest, which moves the
 * position in the order list on. The position lives in a key-value store under the airport's name,
 * so several tests preset or read that store around a CargoScene. Later tests follow the effects
 * outside the handler: pick-up buttons, radio panel, order list and order screen. Timed effects
 * are checked by running the scene for a little less and a little more than the expected delay.
 */
#include "CargoFixture.h"

#include "engine/Log.h"
#include "game/cargo/runwayOrder.h"
#include "game/flight/Runway.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::CargoScene;
using test::Line;
using test::MakeOrder;

std::vector<PredefinedAirportOrder> ThreeOrders() {
  // The analytics names tell the tests which list position was generated, since they survive into
  // the request. Every line asks for one unit, so one order fits easily in the ten-unit hold.
  return {MakeOrder(RunWayName::Hospital, {Line(ItemName::Batteries, 1, RunWayName::Wind_Turbine)}, "first"),
          MakeOrder(RunWayName::Foggy_Island, {Line(ItemName::Medicine, 1, RunWayName::Hospital)}, "second"),
          MakeOrder(RunWayName::Island_Hub, {Line(ItemName::Lumber, 1, RunWayName::Foggy_Island)}, "third")};
}

// Generates at `airport`, fills the hold with what the request needs, and delivers it.
void CompleteCurrent(CargoScene& cs, RunWayName airport) {
  // If a request is already open, this call keeps it and only changes the airport, so the helper
  // also works after a test has generated one itself.
  cs.handler->GenerateRequest({}, airport);
  ASSERT_TRUE(cs.handler->requests);
  for (const CargoRequest& l : cs.handler->requests->orderItems) cs.hold->AddItem(l.itemName, l.quantity);
  // FullyServed must come first: it takes the cargo out of the hold and off the order lines, and
  // FulfillRequest then finds nothing left to deliver. A failed ASSERT here leaves this helper but
  // not the calling test.
  cs.handler->FullyServed();
  ASSERT_TRUE(cs.handler->FulfillRequest());
}

// Index 2 is the last of three orders, so completing it wraps the position to 0. The log counts
// differently in its two messages: generation prints index 2 as order 3, while completion prints
// the position after the advance, here 0.
TEST(AirportRequestHandler, ThePositionAdvancesIsStoredAndWrapsToTheFirstOrder) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("Hospital_lastInstruction_Run", 2);
  CargoScene cs({.airportID = "Hospital", .orders = ThreeOrders()}, store);
  EXPECT_EQ(cs.handler->currentOrderIndex, 2);

  LogCapture log;
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  EXPECT_EQ(cs.handler->requests->analyticsEventName, "third");
  EXPECT_TRUE(log.Contains("[Hospital] Predefined Order 3 generated!"));
  CompleteCurrent(cs, RunWayName::Hospital);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store->GetInt("Hospital_lastInstruction_Run", -1), 0);
  EXPECT_TRUE(log.Contains("[Hospital] Order 0 completed."));
  EXPECT_FALSE(cs.handler->requests);
  EXPECT_FALSE(cs.handler->requestGenerated);

  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  EXPECT_EQ(cs.handler->requests->analyticsEventName, "first");
}

// Generating at another airport replaces the configured airportID, and the save key is built from
// the new value. The scene starts at Island_Hub, yet position 1 lands under Wind_Turbine and no
// Island_Hub key appears.
TEST(AirportRequestHandler, ThePositionIsWrittenUnderTheAirportWhereTheOrderWasTaken) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  CargoScene cs({.airportID = "Island_Hub", .orders = ThreeOrders()}, store);
  CompleteCurrent(cs, RunWayName::Wind_Turbine);
  EXPECT_EQ(cs.handler->airportID, "Wind_Turbine");
  EXPECT_EQ(store->GetInt("Wind_Turbine_lastInstruction_Run", -1), 1);
  EXPECT_FALSE(store->HasKey("Island_Hub_lastInstruction_Run"));
}

// The preset 2 would select the third order. Both the live index and the stored value are checked,
// because resetting just one would bring the old position back on a later start.
TEST(AirportRequestHandler, TheTutorialResetsTheStoredPositionBeforeItIsRead) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("Hospital_lastInstruction_Run", 2);
  CargoScene cs({.tutorial = true, .airportID = "Hospital", .orders = ThreeOrders()}, store);
  EXPECT_EQ(cs.handler->currentOrderIndex, 0);
  EXPECT_EQ(store->GetInt("Hospital_lastInstruction_Run", -1), 0);
}

// With three orders the valid positions are 0 to 2, so 3 is the first one past the end and -1 lies
// below the start. The request object still exists in this state but has no lines, and
// requestGenerated stays false.
TEST(AirportRequestHandler, AStoredPositionOutsideTheListGeneratesNothing) {
  for (int stored : {3, 7, -1}) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetInt("Hospital_lastInstruction_Run", stored);
    CargoScene cs({.airportID = "Hospital", .orders = ThreeOrders()}, store);
    cs.handler->GenerateRequest({}, RunWayName::Hospital);
    EXPECT_FALSE(cs.handler->requestGenerated) << stored;
    EXPECT_TRUE(cs.handler->requests->orderItems.empty()) << stored;
  }
}

// The second press must return the same object, not an equal copy, or deliveries already made
// against it would be lost. The airport is still updated, which also decides the key the position
// is saved under.
TEST(AirportRequestHandler, AGeneratedRequestIsKeptWhenOrderIsPressedAgain) {
  CargoScene cs({.orders = ThreeOrders()});
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  const OrderPtr first = cs.handler->requests;
  cs.handler->GenerateRequest({}, RunWayName::Foggy_Island);
  EXPECT_EQ(cs.handler->requests, first);
  EXPECT_EQ(cs.handler->airportID, "Foggy_Island");
}

// Line gives every line a cost of 10, so two lines make 20. Multiplying by quantity would give 5 *
// 10 + 1 * 10 = 60.
TEST(AirportRequestHandler, TheBillCountsLinesNotUnits) {
  CargoScene cs({.orders = {MakeOrder(RunWayName::Hospital, {Line(ItemName::Medicine, 5, RunWayName::Hospital),
                                                             Line(ItemName::Tools, 1, RunWayName::Hospital)})}});
  cs.handler->GenerateRequest({}, RunWayName::Island_Hub);
  EXPECT_EQ(cs.handler->requests->totalBill, 20);
}

// One delivery attempt against an order for 3 Medicine, with the units loaded beforehand and what
// should remain on both sides afterwards.
struct DeliveryCase {
  int held;
  int leftInLine;  // -1: the line is gone
  int leftInHold;
  bool completes;
};

class Delivery : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(Delivery, DeliversWhatTheHoldCarriesAndCompletesOnlyWhenEveryLineIsDone) {
  const DeliveryCase c = GetParam();
  // The second order is there so that an advance shows as index 1. With a single order the
  // position would wrap to 0 and look as if it had not moved.
  CargoScene cs({.airportID = "Hospital",
                 .orders = {MakeOrder(RunWayName::Hospital, {Line(ItemName::Medicine, 3, RunWayName::Hospital)}),
                            MakeOrder(RunWayName::Hospital, {Line(ItemName::Food, 1, RunWayName::Hospital)})}});
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  // The handler drops its own pointer on completion, so the test keeps one to compare with what
  // the order screen received.
  const OrderPtr request = cs.handler->requests;
  if (c.held > 0) cs.hold->AddItem(ItemName::Medicine, c.held);

  cs.handler->FullyServed();
  EXPECT_EQ(cs.hold->GetCount(ItemName::Medicine), c.leftInHold);
  // A true result means something was delivered, not that the order is finished: 2 units out of 3
  // also return true. Completion is read from the request having been dropped.
  EXPECT_EQ(cs.handler->FulfillRequest(), c.held > 0);
  EXPECT_EQ(!cs.handler->requests, c.completes);
  if (c.completes) {
    EXPECT_EQ(cs.handler->currentOrderIndex, 1);
    // The screen gets the very same object. Its lines have been removed by the delivery, but the
    // bill was fixed at generation and must still be 10.
    EXPECT_EQ(cs.screen->lastOrder, request);
    EXPECT_EQ(cs.screen->lastOrder->totalBill, 10);
    EXPECT_TRUE(cs.screen->lastOrder->orderItems.empty());
  } else {
    ASSERT_EQ(request->orderItems.size(), 1u);
    const CargoRequest& line = request->orderItems[0];
    EXPECT_EQ(line.quantity, c.leftInLine);
    EXPECT_EQ(line.ispartialFilled, c.held > 0);
    // The returned pointer refers to the element inside the live request, so it is valid only
    // while that line stays in the list.
    EXPECT_EQ(cs.handler->remaningRequest(), &request->orderItems[0]);
    EXPECT_EQ(cs.handler->currentOrderIndex, 0);
  }
}

// The cases are nothing held, too little (3 - 2 = 1 still owed), an exact match, and a surplus (5
// - 3 = 2 stay in the hold).
INSTANTIATE_TEST_SUITE_P(Cases, Delivery,
                         ::testing::Values(DeliveryCase{0, 3, 0, false}, DeliveryCase{2, 1, 0, false},
                                           DeliveryCase{3, -1, 0, true}, DeliveryCase{5, -1, 2, true}));

// With one order in the list the position goes from 0 back to 0, so the same order is generated
// again. Delivery eats into the request's lines, so the request must be a copy: the authored entry
// has to keep its quantity of 2.
TEST(AirportRequestHandler, AnOrderThatComesRoundAgainPlaysAsAuthored) {
  CargoScene cs({.orders = {MakeOrder(RunWayName::Hospital, {Line(ItemName::Tools, 2, RunWayName::Island_Hub)})}});
  CompleteCurrent(cs, RunWayName::Island_Hub);
  EXPECT_EQ(cs.handler->currentOrderIndex, 0);
  cs.handler->GenerateRequest({}, RunWayName::Island_Hub);
  ASSERT_EQ(cs.handler->requests->orderItems.size(), 1u);
  EXPECT_EQ(cs.handler->requests->orderItems[0].quantity, 2);
  EXPECT_FALSE(cs.handler->IsRequestComplete());
  EXPECT_EQ(cs.handler->predefinedOrders[0].orderItems[0].quantity, 2);
}

// After the completion there is no request, and a second call must neither fail nor advance the
// position from 1 to 2.
TEST(AirportRequestHandler, FulfillWithoutARequestCompletesNothing) {
  CargoScene cs({.orders = ThreeOrders()});
  CompleteCurrent(cs, RunWayName::Hospital);
  EXPECT_FALSE(cs.handler->FulfillRequest());
  EXPECT_EQ(cs.handler->currentOrderIndex, 1);
}

// CanFullyServeRequest returns the first line the hold cannot cover, and null when everything is
// covered, so null is the good answer. Three Tools cover the two asked for, which leaves Food as
// the blocking line.
TEST(AirportRequestHandler, TheHoldServesARequestOnlyWhenItCoversEveryLine) {
  CargoScene cs({.orders = {MakeOrder(RunWayName::Hospital, {Line(ItemName::Tools, 2, RunWayName::Island_Hub),
                                                             Line(ItemName::Food, 1, RunWayName::Island_Hub)})}});
  cs.handler->GenerateRequest({}, RunWayName::Island_Hub);
  cs.hold->AddItem(ItemName::Tools, 3);
  EXPECT_FALSE(cs.handler->isReuestServed());
  ASSERT_NE(cs.handler->CanFullyServeRequest(), nullptr);
  EXPECT_EQ(cs.handler->CanFullyServeRequest()->itemName, ItemName::Food);
  cs.hold->AddItem(ItemName::Food, 1);
  EXPECT_TRUE(cs.handler->isReuestServed());
  EXPECT_EQ(cs.handler->CanFullyServeRequest(), nullptr);
}

TEST(AirportRequestHandler, GeneratingShowsOnlyTheButtonsOnOfferAndMarksTheRequestUnseen) {
  CargoScene cs({.orders = ThreeOrders()});
  // Tools are on offer although the first order needs just Batteries, which shows that the buttons
  // follow the list passed in and not the order's lines.
  cs.handler->GenerateRequest({ItemName::Batteries, ItemName::Tools}, RunWayName::Wind_Turbine);
  for (auto& [kind, button] : cs.pick)
    EXPECT_EQ(button->gameObject().activeSelf(), kind == ItemName::Batteries || kind == ItemName::Tools)
        << ToString(kind);
  ASSERT_TRUE(runwayOrder::lastorder);
  // An id of None in the shared last order is what marks the new request as unseen.
  EXPECT_EQ(runwayOrder::lastorder->id, RunWayName::None);
}

// MakeOrder sets no caller icon, so one is put on the request before the call starts. The radio
// object and the mark begin hidden in the fixture, so seeing them active proves that ShowText
// switched them on.
TEST(AirportRequestHandler, ShowTextStartsTheCallAndListsTheOrder) {
  CargoScene cs({.orders = ThreeOrders()});
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  cs.handler->requests->callText.CallerIcon = "caller";
  cs.handler->ShowText();
  EXPECT_TRUE(cs.handler->isShow);
  EXPECT_TRUE(cs.radio->gameObject().activeSelf());
  EXPECT_EQ(cs.radio->callerIcon->sprite, "caller");
  ASSERT_EQ(cs.orders->allOrders.size(), 1u);
  EXPECT_EQ(cs.orders->allOrders[0], cs.handler->requests);
  EXPECT_TRUE(cs.orders->exclemenationMark->activeSelf());

  // Completion hands the order to the order list, whose panel opens 3.5 s later.
  for (const CargoRequest& l : cs.handler->requests->orderItems) cs.hold->AddItem(l.itemName, l.quantity);
  cs.handler->FullyServed();
  EXPECT_TRUE(cs.handler->FulfillRequest());
  EXPECT_TRUE(cs.orders->allOrders.empty());
  // 3.4 s falls just short of the delay and the further 0.2 s takes it to 3.6 s, so the two checks
  // bracket the opening.
  test::RunFor(*cs.scene, 3.4);
  EXPECT_FALSE(cs.orders->CompleteOrder->activeSelf());
  test::RunFor(*cs.scene, 0.2);
  EXPECT_TRUE(cs.orders->CompleteOrder->activeSelf());
}

// A missing panel skips the order list as well as the call, but isShow must still become true.
TEST(AirportRequestHandler, ShowTextWithoutARadioPanelOnlyMarksTheRequestShown) {
  CargoScene cs({.orders = ThreeOrders()});
  cs.handler->callUi.Reset();
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  cs.handler->ShowText();
  EXPECT_TRUE(cs.handler->isShow);
  EXPECT_TRUE(cs.orders->allOrders.empty());
}

TEST(AirportRequestHandler, ThanksComeOnlyAfterACompletion) {
  CargoScene cs({.orders = ThreeOrders()});
  cs.handler->ThankYoudialogues = {{"Thanks!", "", false}, {"Bye", "", false}};
  cs.radio->gameObject().SetActive(true);
  cs.radio->text->text = "unchanged";
  cs.handler->GenerateRequestAfterThanks({});  // the empty request of a new run counts as present
  EXPECT_TRUE(cs.radio->gameObject().activeSelf());
  CompleteCurrent(cs, RunWayName::Hospital);
  cs.handler->GenerateRequestAfterThanks({});
  // The thanks are shown: the panel opens for them, types them and closes when they end
  // (7 characters and 3, each followed by the 1 s pause).
  EXPECT_TRUE(cs.radio->gameObject().activeSelf());
  // Five characters in 0.2 s is about 0.04 s each. The first text therefore ends near 0.28 s and
  // its pause near 1.28 s, which leaves the second text partly typed at 1.4 s. It ends with its
  // own pause near 2.4 s, before the last check at 2.6 s.
  test::RunFor(*cs.scene, 0.2);
  EXPECT_EQ(cs.radio->text->text, "Thank");
  test::RunFor(*cs.scene, 0.2 + 1.0);
  EXPECT_EQ(cs.radio->text->text, "By");
  EXPECT_TRUE(cs.radio->gameObject().activeSelf());
  test::RunFor(*cs.scene, 1.2);
  EXPECT_FALSE(cs.radio->gameObject().activeSelf());
}

// Where the plane stands and how many Tools are already held, against an order for 2 Tools and 1
// Food, both picked up at Island_Hub.
struct PanelCase {
  RunWayName standingOn;
  int heldTools;
  bool toolsShown;
  bool foodShown;
};

class PickUpPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PickUpPanel, ShowsTheNeededKindsOnlyAtThePickUpAirportOfTheFirstLine) {
  const PanelCase c = GetParam();
  CargoScene cs({.orders = {MakeOrder(RunWayName::Hospital, {Line(ItemName::Tools, 2, RunWayName::Island_Hub),
                                                             Line(ItemName::Food, 1, RunWayName::Island_Hub)})}});
  Runway* runway = cs.scene->CreateGameObject("Runway")->AddComponent<Runway>();
  runway->runwayName = c.standingOn;
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  if (c.heldTools) cs.hold->AddItem(ItemName::Tools, c.heldTools);
  // Unlocked on purpose, so that a refresh which shows no button has to lock it again.
  cs.take->interactable = true;
  cs.handler->RefreshPanelInventoryItems(runway);

  MyPurchaseAbleItem1* tools = cs.pick[ItemName::Tools];
  MyPurchaseAbleItem1* food = cs.pick[ItemName::Food];
  EXPECT_EQ(tools->gameObject().activeSelf(), c.toolsShown);
  EXPECT_EQ(food->gameObject().activeSelf(), c.foodShown);
  EXPECT_FALSE(cs.pick[ItemName::Medicine]->gameObject().activeSelf());
  const bool any = c.toolsShown || c.foodShown;
  EXPECT_EQ(cs.take->interactable, any);
  if (any) {
    // The first shown button is selected: Take adds its kind.
    MyPurchaseAbleItem1* first = c.toolsShown ? tools : food;
    // LastHeighLighter is static and shared by all the buttons, so it identifies the selected one.
    EXPECT_EQ(MyPurchaseAbleItem1::LastHeighLighter, first->HeighLighter);
    if (c.toolsShown) {
      EXPECT_EQ(tools->ownQuantity->text, std::to_string(c.heldTools));
    }
    const int before = cs.hold->GetCount(first->itemName);
    cs.take->Click();
    EXPECT_EQ(cs.hold->GetCount(first->itemName), before + 1);
  }
}

// Hospital is the order's id but not its pick-up airport, so nothing shows there. Holding 2 Tools
// covers that line, which hides its button and makes Food the first one shown.
INSTANTIATE_TEST_SUITE_P(Cases, PickUpPanel,
                         ::testing::Values(PanelCase{RunWayName::Hospital, 0, false, false},
                                           PanelCase{RunWayName::Island_Hub, 0, true, true},
                                           PanelCase{RunWayName::Island_Hub, 2, false, true}));

// Enum values cross this interface as their names, both when read and when passed as arguments. An
// empty string from Call means no error, and found reports whether the operation exists.
TEST(AirportRequestHandler, TheDriverReachesFieldsAndOperationsByName) {
  CargoScene cs({.orders = ThreeOrders()});
  cs.handler->GenerateRequest({}, RunWayName::Hospital);
  CursorPtr handler = MakeObjectCursor(cs.handler);
  EXPECT_EQ(handler->Member("requests")->Member("totalBill")->Get(), 10);
  EXPECT_EQ(handler->Member("requests")->Member("orderItems")->At(0)->Member("itemName")->Get(), "Batteries");
  Json result;
  bool found = false;
  EXPECT_EQ(handler->Call("remaningRequest", Json::array(), result, found), "");
  EXPECT_TRUE(found);
  EXPECT_EQ(result["quantity"], 1);

  cs.hold->AddItem(ItemName::Batteries, 4);
  CursorPtr hold = MakeObjectCursor(cs.hold);
  EXPECT_EQ(hold->Call("GetCount", Json::array({"Batteries"}), result, found), "");
  EXPECT_EQ(result, 4);
  EXPECT_EQ(hold->Member("maxTotalItems")->Get(), 10);
  // Nothing has been delivered since the first call. Holding 4 Batteries against the 1 needed is
  // enough to leave no remaining line, and the null pointer arrives as JSON null.
  EXPECT_EQ(handler->Call("remaningRequest", Json::array(), result, found), "");
  EXPECT_TRUE(result.is_null());
}

}  // namespace
}  // namespace sky
