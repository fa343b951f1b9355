// The order hand-off of a landing, with the real cargo components on the flight-test scene:
// the Order button at the hub asks for cargo at Hospital, the hold carries it there, and the
// hand-flown landing at Hospital delivers it and completes the order (or, with part of it in
// the hold, delivers that and radios what is still needed).
#include "FlightFixture.h"

#include "../game/cargo/CargoFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/flow/TutorialManager.h"
#include "platform/KeyValueStore.h"

namespace sky::test {
namespace {

struct OrderWorld : FlightScene {
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  AirportRequestHandler* handler = nullptr;
  InventoryManager* hold = nullptr;
  callUiHandler* radio = nullptr;
  OrderManager* orders = nullptr;
  Button* orderComplete = nullptr;

  explicit OrderWorld(std::vector<PredefinedAirportOrder> list) {
    Scene& s = *scene;
    s.services().Set<KeyValueStore>(store);
    Transform* canvas = &s.Find("Canvas")->transform();

    hold = s.CreateGameObject("Hold")->AddComponent<InventoryManager>();

    GameObject* radioGo = s.CreateGameObject("Radio", canvas);
    radioGo->SetActive(false);
    radio = radioGo->AddComponent<callUiHandler>();
    radio->callerIcon = Ref<Image>(radioGo->AddComponent<Image>());
    radio->text = Ref<Text>(s.CreateGameObject("RadioText", &radioGo->transform())->AddComponent<Text>());

    orders = s.CreateGameObject("Orders")->AddComponent<OrderManager>();
    GameObject* complete = s.CreateGameObject("CompletePanel", canvas);
    complete->SetActive(false);
    orders->CompleteOrder = Ref<GameObject>(complete);
    s.CreateGameObject("OrderScreen")->AddComponent<OrderScreenUIUpdater>();
    orderComplete = s.CreateGameObject("OrderCompleteBtn", canvas)->AddComponent<Button>();
    gm->orderComplete = Ref<Button>(orderComplete);

    GameObject* handlerGo = s.CreateGameObject("Requests");
    handlerGo->SetActive(false);
    handler = handlerGo->AddComponent<AirportRequestHandler>();
    handler->airportID = "Island_Hub";
    handler->predefinedOrders = std::move(list);
    handler->callUi = Ref<callUiHandler>(radio);
    handler->ThankYoudialogues = {{"Thank you!", "", false}};
    handlerGo->SetActive(true);
    for (Runway* r : {hub, hospital}) r->airportRequestHandler = Ref<AirportRequestHandler>(handler);
    hub->mystoreItems = {ItemName::Medicine, ItemName::Tools};
    GameObject* cargoBtn = s.CreateGameObject("CargoBtn", canvas);
    cargoBtn->AddComponent<Button>();
    TutorialManager::Instance()->CargoBtn = Ref<Transform>(&cargoBtn->transform());
  }
  bool CargoButtonInteractable() const {
    return TutorialManager::Instance()->CargoBtn->gameObject().GetComponent<Button>()->interactable;
  }

  // Flies the plane into the Hospital landing area, throttle open, and waits for the landing.
  void LandAtHospital() {
    FlyAt(Vec3(0.0f, 15.0f, 1340.0f), 10.0f, 1.0f);
    Until([&] { return hospital->landingCompleted; }, 8.0);
    ASSERT_TRUE(hospital->landingCompleted);
  }
  std::string Hint() const { return TutorialManager::Instance()->instructionText->text; }
  bool HintShown() const { return TutorialManager::Instance()->Instruction->activeSelf(); }
};

std::vector<PredefinedAirportOrder> TwoOrders() {
  return {MakeOrder(RunWayName::Hospital, {Line(ItemName::Medicine, 2, RunWayName::Island_Hub)}, "hospital_medicine"),
          MakeOrder(RunWayName::Island_Hub, {Line(ItemName::Tools, 1, RunWayName::Hospital)}, "hub_tools")};
}

TEST(FlightOrderHandOff, OrderButtonAtTheHubThenALandingAtHospitalDeliversAndCompletes) {
  OrderWorld w(TwoOrders());
  w.Frames(1);
  // The hub runway bound the Order button at start; pressing it generates and announces.
  ASSERT_EQ(PressButton(*w.scene, *w.gm->OrderBtn), "");
  ASSERT_TRUE(w.handler->requestGenerated);
  ASSERT_TRUE(w.handler->requests);
  EXPECT_EQ(w.handler->requests->id, RunWayName::Hospital);
  EXPECT_TRUE(w.handler->isShow);
  EXPECT_TRUE(w.radio->gameObject().activeSelf());
  // The button works once per binding.
  EXPECT_EQ(w.gm->OrderBtn->onClick.listenerCount(), 0u);

  // Take-off from the hub with the cargo in the hold.
  w.hold->AddItem(ItemName::Medicine, 2);
  w.Throttle(1.0f);
  w.Until([&] { return w.plane->airplaneState == AirplaneState::Flying; }, 10.0);
  ASSERT_EQ(w.plane->airplaneState, AirplaneState::Flying);

  w.LandAtHospital();
  // Delivered from the hold, the order completed and its position moved on.
  EXPECT_EQ(w.hold->GetTotalInventoryCount(), 0);
  EXPECT_FALSE(w.handler->requests);
  EXPECT_FALSE(w.handler->requestGenerated);
  EXPECT_FALSE(w.handler->isShow);
  EXPECT_EQ(w.handler->currentOrderIndex, 1);
  EXPECT_FALSE(w.radio->gameObject().activeSelf());
  EXPECT_FALSE(w.HintShown());
  EXPECT_EQ(w.Hint(), "");
  // The completed order keeps the flight panel hidden (the landing hid it): the completion
  // panel comes next.
  EXPECT_FALSE(w.gm->UI->activeSelf());
  EXPECT_FALSE(w.gm->EditPlanButton->interactable);
  // Nothing on offer at Hospital: the tutorial's cargo button is disabled.
  EXPECT_FALSE(w.CargoButtonInteractable());
  for (auto& a : w.gm->arrows) EXPECT_FALSE(a.arrow->activeSelf());
  // The completion panel follows 3.5 s after the completion.
  w.Seconds(3.6);
  EXPECT_TRUE(w.orders->CompleteOrder->activeSelf());

  // The order-complete button leads to the thanks; the Order button now belongs to Hospital.
  w.orderComplete->Click();
  EXPECT_FALSE(w.handler->requestGenerated);
  ASSERT_EQ(w.gm->OrderBtn->onClick.listenerCount(), 1u);
  w.gm->OrderBtn->Click();
  ASSERT_TRUE(w.handler->requests);
  EXPECT_EQ(w.handler->requests->analyticsEventName, "hub_tools");
  EXPECT_EQ(w.handler->airportID, "Hospital");
}

TEST(FlightOrderHandOff, PartOfTheCargoIsDeliveredAndTheRadioAsksForTheRest) {
  std::vector<PredefinedAirportOrder> list = {
      MakeOrder(RunWayName::Hospital,
                {Line(ItemName::Medicine, 2, RunWayName::Hospital), Line(ItemName::Tools, 1, RunWayName::Hospital)})};
  OrderWorld w(std::move(list));
  w.Frames(1);
  ASSERT_EQ(PressButton(*w.scene, *w.gm->OrderBtn), "");
  ASSERT_TRUE(w.handler->requests);
  // The order screen marks the pick-up airport; here that is the destination itself.
  w.hospital->I_order = true;
  w.hold->AddItem(ItemName::Medicine, 1);

  w.LandAtHospital();
  ASSERT_TRUE(w.handler->requests);
  EXPECT_TRUE(w.handler->requestGenerated);
  EXPECT_EQ(w.hold->GetCount(ItemName::Medicine), 0);
  // The thanks line is typed first, then the still-need line with the open quantities.
  EXPECT_TRUE(w.radio->gameObject().activeSelf());
  ASSERT_EQ(w.radio->dialogueQueue.size(), 1u);
  // One Tool: the count says its noun in the singular.
  EXPECT_EQ(w.radio->dialogueQueue.front().Text, "we still need 1 more Medicine and 1 more Tool");
  w.Seconds(0.1);
  EXPECT_EQ(w.radio->text->text.substr(0, 2), "Th");
  // The hold did not cover the request: the hint points at the cargo button here.
  EXPECT_EQ(w.Hint(), "Click on cargo button");
  // The Order button is not rebound while the request is open.
  EXPECT_EQ(w.gm->OrderBtn->onClick.listenerCount(), 0u);
}

// The tutorial's landing at the wind farm with the order's pick-up there empties the tank for
// the refuel lesson and clears the pick-up mark on every runway of that airport.
TEST(FlightOrderHandOff, TutorialLandingAtTheWindFarmPickUpEmptiesTheTank) {
  OrderWorld w({MakeOrder(RunWayName::Hospital, {Line(ItemName::Batteries, 1, RunWayName::Wind_Turbine)})});
  TutorialManager::Instance()->isTutorial = true;
  w.Frames(1);
  w.handler->GenerateRequest({}, RunWayName::Island_Hub);
  ASSERT_TRUE(w.handler->requests);
  // The second runway stands in for the wind farm here.
  Runway* farm = w.hospital;
  farm->runwayName = RunWayName::Wind_Turbine;
  farm->tutorialRole = TutorialRole::Pickup;
  farm->mystoreItems = {ItemName::Batteries};
  farm->I_order = true;
  farm->AddAirplane(w.plane);
  w.plane->currentFuel = 80.0f;
  farm->OrderServeAndNewOrderGenration();
  EXPECT_FLOAT_EQ(w.plane->currentFuel, 0.0f);
  EXPECT_FALSE(farm->I_order);
  EXPECT_TRUE(w.CargoButtonInteractable());  // batteries are on offer here
  EXPECT_TRUE(w.handler->requests);          // nothing delivered
}

}  // namespace
}  // namespace sky::test
