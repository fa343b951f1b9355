// One whole delivery on a small cargo scene: two runways under the plane's ray cast, the cargo
// panel with its pick-up buttons and Take button, the hold, and the shipped order list. The
// order is generated and announced, its cargo taken at the pick-up airport, delivered and
// completed at the destination, and the stored position carries the next order over a restart.
#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/cargo/CargoFixture.h"
#include "game/cargo/OrderBook.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr int kRunwayLayer = 8;

struct DeliveryWorld {
  test::CargoScene cs;
  Runway* turbine = nullptr;
  Runway* hospital = nullptr;
  SimpleAirPlaneController* plane = nullptr;

  static test::CargoScene::Options Options(bool tutorial) {
    OrderBook book;
    std::string error;
    EXPECT_TRUE(OrderBook::Load(test::AssetDir() / "data" / "orders.json", book, error)) << error;
    return {.tutorial = tutorial, .airportID = "Hospital", .orders = book.predefinedOrders};
  }

  explicit DeliveryWorld(std::shared_ptr<MemoryKeyValueStore> store, bool tutorial = false)
      : cs(Options(tutorial), store) {
    Scene& s = *cs.scene;
    s.layers().SetName(kRunwayLayer, "Runway");
    cs.handler->runwayMask = s.layers().GetMask({"Runway"});
    turbine = MakeRunway(RunWayName::Wind_Turbine, {0, 0, 0});
    hospital = MakeRunway(RunWayName::Hospital, {500, 0, 0});
    GameObject* planeGo = s.CreateGameObject("Airplane");
    planeGo->SetActive(false);
    plane = planeGo->AddComponent<SimpleAirPlaneController>();
    plane->SetEnabled(false);  // parked: the flight model stays out of the way
    planeGo->SetActive(true);
    cs.gm->PlaneController = Ref<SimpleAirPlaneController>(plane);
  }

  Runway* MakeRunway(RunWayName name, Vec3 at) {
    GameObject* go = cs.scene->CreateGameObject("Runway_" + ToString(name));
    go->SetLayer(kRunwayLayer);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(40, 1, 200));
    Runway* r = go->AddComponent<Runway>();
    r->runwayName = name;
    r->nameOfAirport = ToString(name);
    return r;
  }

  void ParkOver(Runway* runway) { plane->transform().SetPosition(runway->transform().position() + Vec3(0, 2, 0)); }
};

TEST(CargoDelivery, AnOrderIsTakenDeliveredCompletedAndTheNextOneSurvivesARestart) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  {
    DeliveryWorld w(store);
    test::CargoScene& cs = w.cs;
    test::RunFor(*cs.scene, 0.1);
    ASSERT_EQ(cs.handler->currentOrderIndex, 0);

    // The Order button at the hospital: the first authored order, announced on the radio.
    cs.handler->GenerateRequest({ItemName::Medicine}, RunWayName::Hospital);
    cs.handler->ShowText();
    ASSERT_TRUE(cs.handler->requestGenerated);
    const OrderPtr request = cs.handler->requests;
    EXPECT_EQ(request->analyticsEventName, "hospital_batteries");
    EXPECT_EQ(request->totalBill, 50);
    EXPECT_TRUE(cs.radio->gameObject().activeSelf());
    test::RunFor(*cs.scene, 0.2);
    EXPECT_FALSE(cs.radio->text->text.empty());  // the call is being typed

    // At the hospital the cargo panel offers nothing: the batteries are at the wind farm.
    w.ParkOver(w.hospital);
    cs.handler->RefreshPanelInventoryItems();
    cs.handler->RefreshPanelInventoryItems(nullptr);
    EXPECT_FALSE(cs.pick[ItemName::Batteries]->gameObject().activeSelf());
    EXPECT_FALSE(cs.take->interactable);

    // Over the wind farm the ray cast finds its runway: the battery button is offered and bound.
    w.ParkOver(w.turbine);
    test::RunFor(*cs.scene, 0.05);
    cs.handler->RefreshPanelInventoryItems(nullptr);
    MyPurchaseAbleItem1* batteries = cs.pick[ItemName::Batteries];
    ASSERT_TRUE(batteries->gameObject().activeSelf());
    EXPECT_TRUE(cs.take->interactable);
    EXPECT_FALSE(cs.handler->isReuestServed());
    cs.take->Click();
    EXPECT_EQ(cs.hold->GetCount(ItemName::Batteries), 1);
    EXPECT_TRUE(cs.handler->isReuestServed());
    EXPECT_EQ(cs.radio->text->text, request->callText.afterPickOrder);
    EXPECT_FALSE(batteries->gameObject().activeSelf());  // the need is covered
    EXPECT_FALSE(cs.take->interactable);

    // Landing at the hospital delivers and completes.
    w.ParkOver(w.hospital);
    cs.handler->FullyServed();
    EXPECT_TRUE(cs.handler->FulfillRequest());
    EXPECT_EQ(cs.hold->GetTotalInventoryCount(), 0);
    EXPECT_FALSE(cs.handler->requests);
    EXPECT_EQ(cs.screen->lastOrder, request);
    EXPECT_EQ(cs.screen->lastOrder->totalBill, 50);
    EXPECT_EQ(store->GetInt("Hospital_lastInstruction_Run", -1), 1);
    test::RunFor(*cs.scene, 3.6);
    EXPECT_TRUE(cs.orders->CompleteOrder->activeSelf());
  }

  // A new run on the same store starts at the next order, with an empty hold.
  DeliveryWorld again(store);
  EXPECT_EQ(again.cs.handler->currentOrderIndex, 1);
  EXPECT_EQ(again.cs.hold->GetTotalInventoryCount(), 0);
  again.cs.handler->GenerateRequest({}, RunWayName::Hospital);
  ASSERT_TRUE(again.cs.handler->requests);
  EXPECT_EQ(again.cs.handler->requests->analyticsEventName, "hub_lumber");
}

// The tutorial takes the cargo with one tap of Take, after which the battery button is gone
// and the cargo panel closed: the first shipped order must be complete with that one unit.
TEST(CargoDelivery, TheTutorialsSingleTakeCompletesTheFirstOrder) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("Hospital_lastInstruction_Run", 4);  // a run before the tutorial was replayed
  DeliveryWorld w(store, /*tutorial=*/true);
  test::CargoScene& cs = w.cs;
  ASSERT_EQ(cs.handler->currentOrderIndex, 0);

  cs.handler->GenerateRequest({ItemName::Medicine}, RunWayName::Hospital);
  cs.handler->ShowText();
  const OrderPtr request = cs.handler->requests;
  ASSERT_TRUE(request);

  w.ParkOver(w.turbine);
  test::RunFor(*cs.scene, 0.05);
  cs.handler->RefreshPanelInventoryItems(nullptr);
  MyPurchaseAbleItem1* batteries = cs.pick[ItemName::Batteries];
  ASSERT_TRUE(batteries->gameObject().activeSelf());
  EXPECT_FALSE(MyPurchaseAbleItem1::LastHeighLighter);  // the tutorial selects nothing by itself
  batteries->SelectItem();                              // the player taps the marked battery button
  cs.take->Click();
  EXPECT_FALSE(batteries->gameObject().activeSelf());
  EXPECT_TRUE(cs.handler->isReuestServed());
  EXPECT_EQ(cs.radio->text->text, request->callText.afterPickOrder);

  w.ParkOver(w.hospital);
  cs.handler->FullyServed();
  EXPECT_TRUE(cs.handler->FulfillRequest());
  EXPECT_FALSE(cs.handler->requests);
  EXPECT_EQ(cs.screen->lastOrder, request);
  EXPECT_EQ(store->GetInt("Hospital_lastInstruction_Run", -1), 1);
}

}  // namespace
}  // namespace sky
