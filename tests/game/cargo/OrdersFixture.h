#pragma once
// A small scene for the order screen, the claim and the radio: the game manager with its
// runways, arrows, Order and claim buttons and flight panel; the tutorial with its hint bar;
// the hold, the request handler, the cash manager; the radio panel; the order screen with one
// card per airport; the order list with its mark and the completion panel with its claim
// buttons. Over any settings store, so the durability tests can give it a file on disk.
#include "AuthoredOrders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/building/PlanesInventory.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/InventoryUiTamplate.h"
#include "game/cargo/OrderCompleteScreen.h"
#include "game/cargo/OrderFlowHooks.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/cargo/runwayOrder.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/RunState.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/MaxAdManager.h"
#include "game/services/ServicesFixture.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformServices.h"
#include "support/TestScene.h"
#include "support/TestUtil.h"

#include <map>
#include <memory>
#include <vector>

namespace sky::test {

// An order whose radio call reads as a whole conversation.
inline PredefinedAirportOrder AnOrder(RunWayName destination, std::vector<CargoRequest> lines) {
  PredefinedAirportOrder o = MakeOrder(destination, std::move(lines), "test");
  o.callText.fianlText = "Fly to the wind farm.";
  o.callText.afterPickOrder = "Now to the hospital.";
  o.callText.dialogues = {{"Hello pilot", "", false}};
  return o;
}

// Two orders: a battery for the hospital (50) and medicine and tools for the foggy island
// (two lines at the default cost: 20).
inline std::vector<PredefinedAirportOrder> TwoOrders() {
  return {AnOrder(RunWayName::Hospital, {Line(ItemName::Batteries, 1, RunWayName::Wind_Turbine, 50)}),
          AnOrder(RunWayName::Foggy_Island, {Line(ItemName::Medicine, 2, RunWayName::Hospital),
                                             Line(ItemName::Tools, 1, RunWayName::Island_Hub)})};
}

// Runways, arrows and cards are all created in this order, and the tests loop over it when they
// check every airport.
inline const RunWayName kAirports[] = {RunWayName::Hospital, RunWayName::Wind_Turbine, RunWayName::Foggy_Island,
                                       RunWayName::Island_Hub};

struct OrdersScene : TestScene {
  // Named options for the longer constructor; with all of them left alone the scene is past the
  // tutorial, without ads and without planes.
  struct Options {
    bool tutorial = false;
    bool ads = false;  // the rewarded-ad stack over the simulated ad network
    int planes = 0;    // roster entries (the second one is the first-claim gift)
  };

  SimulatedAdNetwork* adNetwork = nullptr;
  AdsRespnseHandle* ads = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tutorial = nullptr;
  InventoryManager* hold = nullptr;
  AirportRequestHandler* handler = nullptr;
  CurrencyManager* cash = nullptr;
  callUiHandler* radio = nullptr;
  OrderScreenUIUpdater* screen = nullptr;
  OrderManager* orders = nullptr;
  OrderCompleteScreen* complete = nullptr;
  Button* claim = nullptr;
  Button* claim2x = nullptr;
  Button* cross = nullptr;
  GameObject* flightUi = nullptr;
  std::map<RunWayName, Runway*> runways;
  std::map<RunWayName, GameObject*> arrows;
  std::map<RunWayName, runwayOrder*> cards;

  // Short form for tests that need neither ads nor planes. Its last argument is a bool and the
  // other constructor's an Options, so {.ads = true} selects the other one.
  explicit OrdersScene(std::shared_ptr<KeyValueStore> s = nullptr,
                       std::vector<PredefinedAirportOrder> authored = TwoOrders(), bool inTutorial = false)
      : OrdersScene(std::move(s), std::move(authored), Options{.tutorial = inTutorial}) {}

  OrdersScene(std::shared_ptr<KeyValueStore> s, std::vector<PredefinedAirportOrder> authored, Options opt) {
    const bool inTutorial = opt.tutorial;
    if (opt.ads) {
      UsePlatformDoubles();
      adNetwork = Double<SimulatedAdNetwork>();
    }
    // Class-wide state lives for a run of the game; each scene here is a fresh run.
    ResetRunState();
    CurrencyManager::currentCash = 0.0f;
    OrderFlow::detail::LocalAcceptedFlag() = false;
    Scene& sc = *scene;
    // The given store, or a fresh one of its own (with `ads`, in place of the platform's).
    UseStore(s ? std::move(s) : std::make_shared<MemoryKeyValueStore>());
    // Everything is built switched off and woken together once wired, as the game scene does.
    GameObject* root = sc.CreateGameObject("Managers");
    root->SetActive(false);
    GameObject* canvas = sc.CreateGameObject("Canvas", &root->transform());

    // The tutorial decides at creation from the stored flag: a scene past it has it stored.
    if (!inTutorial && !store->HasKey("TutorialCompleted")) store->SetInt("TutorialCompleted", 1);
    tutorial = root->AddComponent<TutorialManager>();
    tutorial->isTutorial = inTutorial;
    GameObject* bar = sc.CreateGameObject("Instruction", &canvas->transform());
    tutorial->Instruction = Ref<GameObject>(bar);
    tutorial->instructionText = Ref<Text>(bar->AddComponent<Text>());
    tutorial->_throtal = Ref<Slider>(sc.CreateGameObject("Throttle", &canvas->transform())->AddComponent<Slider>());

    gm = root->AddComponent<GameManager>();
    flightUi = sc.CreateGameObject("Flight", &canvas->transform());
    gm->UI = Ref<GameObject>(flightUi);
    gm->OrderBtn = Ref<Button>(sc.CreateGameObject("OrderBtn", &flightUi->transform())->AddComponent<Button>());
    gm->EditPlanButton = Ref<Button>(sc.CreateGameObject("EditBtn", &flightUi->transform())->AddComponent<Button>());
    gm->TakeBtn = Ref<Button>(sc.CreateGameObject("TakeBtn", &canvas->transform())->AddComponent<Button>());
    // Runways only answer their names and flags here: their objects stay switched off.
    GameObject* world = sc.CreateGameObject("World");
    world->SetActive(false);
    for (RunWayName a : kAirports) {
      Runway* r = sc.CreateGameObject(ToString(a), &world->transform())->AddComponent<Runway>();
      r->runwayName = a;
      r->nameOfAirport = ToString(a) + " airport";
      runways[a] = r;
      gm->AllRunways.emplace_back(r);
      GameObject* arrow = sc.CreateGameObject("Arrow_" + ToString(a));
      arrow->SetActive(false);
      arrows[a] = arrow;
      gm->arrows.push_back(ArrowsWRTAirport{a, Ref<GameObject>(arrow)});
    }

    hold = sc.CreateGameObject("Hold", &root->transform())->AddComponent<InventoryManager>();
    GameObject* row = sc.CreateGameObject("Row", &canvas->transform());
    row->SetActive(false);
    auto* rowUi = row->AddComponent<InventoryUiTamplate>();
    rowUi->icon = Ref<Image>(row->AddComponent<Image>());
    rowUi->QuantityText =
        Ref<Text>(sc.CreateGameObject("Qty", row ? &row->transform() : nullptr)->AddComponent<Text>());
    hold->inventoryText = Ref<GameObject>(row);

    cash = sc.CreateGameObject("Cash", &root->transform())->AddComponent<CurrencyManager>();

    GameObject* radioGo = sc.CreateGameObject("Radio", &canvas->transform());
    radio = radioGo->AddComponent<callUiHandler>();
    radio->callerIcon = Ref<Image>(radioGo->AddComponent<Image>());
    radio->text = Ref<Text>(sc.CreateGameObject("RadioText", &radioGo->transform())->AddComponent<Text>());

    handler = sc.CreateGameObject("Requests", &root->transform())->AddComponent<AirportRequestHandler>();
    handler->airportID = "Island_Hub";
    handler->predefinedOrders = std::move(authored);
    handler->callUi = Ref<callUiHandler>(radio);
    handler->ThankYoudialogues = {{"Thanks!", "", false}};

    screen = root->AddComponent<OrderScreenUIUpdater>();
    GameObject* panel = sc.CreateGameObject("OrderScreen", &canvas->transform());
    screen->panel = Ref<GameObject>(panel);
    cross = sc.CreateGameObject("Cross", &panel->transform())->AddComponent<Button>();
    screen->crossBtn = Ref<Button>(cross);
    for (RunWayName a : kAirports) {
      GameObject* cardGo = sc.CreateGameObject("Card_" + ToString(a), &panel->transform());
      runwayOrder* card = cardGo->AddComponent<runwayOrder>();
      card->BtnCat = a;
      card->icon = Ref<Image>(cardGo->AddComponent<Image>());
      card->orderText = Ref<Text>(sc.CreateGameObject("Text", &cardGo->transform())->AddComponent<Text>());
      card->nameOfPort = Ref<Text>(sc.CreateGameObject("Name", &cardGo->transform())->AddComponent<Text>());
      card->reward = Ref<Text>(sc.CreateGameObject("Reward", &cardGo->transform())->AddComponent<Text>());
      GameObject* accept = sc.CreateGameObject("Accept", &cardGo->transform());
      accept->AddComponent<Button>();
      card->acceptBtn = Ref<GameObject>(accept);
      card->inprogress = Ref<GameObject>(sc.CreateGameObject("InProgress", &cardGo->transform()));
      card->lockBtn = Ref<GameObject>(sc.CreateGameObject("Lock", &cardGo->transform()));
      cards[a] = card;
      screen->btns.emplace_back(card);
      ItemCategory category{a, {}};
      for (ItemName k : {ItemName::Medicine, ItemName::Tools, ItemName::Lumber, ItemName::Batteries, ItemName::Food})
        category.itemsIcon.push_back({k, "icon_" + ToString(a) + "_" + ToString(k)});
      screen->itemCategories.push_back(category);
    }
    panel->SetActive(false);

    orders = root->AddComponent<OrderManager>();
    GameObject* mark = sc.CreateGameObject("Mark", &flightUi->transform());
    mark->SetActive(false);
    orders->exclemenationMark = Ref<GameObject>(mark);
    GameObject* donePanel = sc.CreateGameObject("OrderComplete", &canvas->transform());
    donePanel->SetActive(false);
    complete = donePanel->AddComponent<OrderCompleteScreen>();
    claim = sc.CreateGameObject("Claim", &donePanel->transform())->AddComponent<Button>();
    claim2x = sc.CreateGameObject("Claim2x", &donePanel->transform())->AddComponent<Button>();
    complete->claimButton = Ref<Button>(claim);
    complete->doubleClaimButton = Ref<Button>(claim2x);
    gm->orderComplete = Ref<Button>(claim);
    orders->CompleteOrder = Ref<GameObject>(donePanel);
    orders->completeOrderReward = Ref<Text>(sc.CreateGameObject("Pay", &donePanel->transform())->AddComponent<Text>());

    for (int i = 0; i < opt.planes; ++i) {
      PlanesInventory plane;
      plane.planeName = "Plane" + std::to_string(i + 1);
      plane.isUnlock = i == 0;
      gm->allPlanes.push_back(plane);
    }
    GameObject* popup = sc.CreateGameObject("NewPlanePopUp", &canvas->transform());
    popup->SetActive(false);
    tutorial->newplaneUnlockPopUP = Ref<UnlockPopUp>(popup->AddComponent<UnlockPopUp>());

    if (opt.ads) {
      GameObject* adsGo = sc.CreateGameObject("Ads", &root->transform());
      MaxAdManager* max = adsGo->AddComponent<MaxAdManager>();
      max->maxAdIDs.platformBasedIDs.push_back(SimulatedAdUnits());
      ads = adsGo->AddComponent<AdsRespnseHandle>();
      ads->CorvaneAdManage = Ref<MaxAdManager>(max);
      ads->isTimeBaseAd = false;
      AdLoading* loading = adsGo->AddComponent<AdLoading>();
      GameObject* loadingPanel = sc.CreateGameObject("AdLoadingPanel", &canvas->transform());
      loadingPanel->SetActive(false);
      loading->loadingPanel = Ref<GameObject>(loadingPanel);
    }

    root->SetActive(true);
    radioGo->SetActive(false);
    Frames(1);                  // starts
    if (opt.ads) Seconds(2.0);  // the ad network initialises and loads
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60.0f);
  }
  void Seconds(double s) { Frames(std::max(1, static_cast<int>(std::lround(s * 60.0)))); }
  bool Shown(const GameObject* go) const { return go && go->activeInHierarchy(); }
  bool Shown(const Ref<GameObject>& go) const { return Shown(go.Get()); }
  bool& Accepted() { return OrderFlow::OrderAccepted(gm); }

  // The Order button's work: the next authored order, announced on the radio.
  void TakeOrder() {
    // Has to run before ShowText, which announces the request made here; after both, the order
    // mark is on.
    handler->GenerateRequest({}, RunWayName::Island_Hub);
    handler->ShowText();
  }
  // Loads what the request needs and delivers it at its destination.
  void Deliver() {
    // Puts the cargo straight into the hold, with no pick-up flight and no accepted order needed.
    // It adds the full quantity of each line to whatever is already aboard.
    for (const CargoRequest& l : handler->requests->orderItems) hold->AddItem(l.itemName, l.quantity);
    handler->FullyServed();
    handler->FulfillRequest();
  }
};

}  // namespace sky::test
