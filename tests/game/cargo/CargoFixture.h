/*
 * Builds the whole scene in one constructor, and a test then drives it through the plain pointers
 * kept as members. The manager, the hold, the pick-up buttons and the request handler are created
 * on switched-off objects, given their references, and switched on at the end in that order. The
 * tutorial, order list and order screen sit on objects that are never switched off, so their
 * fields are filled in while they are already live. The pointers own nothing and are good only
 * while the scene lives.
 */
#pragma once
// A small cargo scene for the hold and request tests: the game manager with the Take button
// and one pick-up button per cargo kind, the tutorial flag, the hold with its row template,
// the request handler, the radio panel, the order list and the order screen, over a memory
// settings store.
#include "AuthoredOrders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/InventoryUiTamplate.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/KeyValueStore.h"
#include "support/TestScene.h"
#include "support/TestUtil.h"

#include <map>
#include <memory>
#include <vector>

namespace sky::test {

struct CargoScene : TestScene {
  GameManager* gm = nullptr;
  TutorialManager* tutorial = nullptr;
  InventoryManager* hold = nullptr;
  GameObject* rowTemplate = nullptr;
  GameObject* rows = nullptr;
  AirportRequestHandler* handler = nullptr;
  callUiHandler* radio = nullptr;
  OrderManager* orders = nullptr;
  OrderScreenUIUpdater* screen = nullptr;
  Button* take = nullptr;
  // Holds the same components as the manager's button list, but looked up by cargo kind instead of
  // by position.
  std::map<ItemName, MyPurchaseAbleItem1*> pick;

  struct Options {
    bool tutorial = false;
    std::string airportID = "Island_Hub";
    std::vector<PredefinedAirportOrder> orders;
  };

  // No frame is run here, so a test has to step the scene itself for anything that needs one.
  explicit CargoScene(Options opt, std::shared_ptr<KeyValueStore> sharedStore = nullptr) {
    // The store goes in before any component exists, so one that reads settings as it is created
    // reads this store. Handing one store to two scenes in turn lets the second see what the first
    // saved.
    UseStore(std::move(sharedStore));
    Scene& s = *scene;

    GameObject* tm = s.CreateGameObject("Tutorial");
    tutorial = tm->AddComponent<TutorialManager>();
    // Set after the component is added, so the option overrides whatever value it took on at
    // creation.
    tutorial->isTutorial = opt.tutorial;

    GameObject* canvas = s.CreateGameObject("Canvas");
    GameObject* takeGo = s.CreateGameObject("TakeBtn", &canvas->transform());
    take = takeGo->AddComponent<Button>();

    GameObject* gmGo = s.CreateGameObject("GameManager");
    gmGo->SetActive(false);
    gm = gmGo->AddComponent<GameManager>();
    gm->TakeBtn = Ref<Button>(take);

    GameObject* holdGo = s.CreateGameObject("Hold");
    holdGo->SetActive(false);
    hold = holdGo->AddComponent<InventoryManager>();
    rows = s.CreateGameObject("Rows", &canvas->transform());
    // The template is itself a child of Rows, so a count of that object's children includes it
    // even with an empty hold.
    rowTemplate = s.CreateGameObject("Row", &rows->transform());
    rowTemplate->SetActive(false);
    auto* ui = rowTemplate->AddComponent<InventoryUiTamplate>();
    ui->icon = Ref<Image>(rowTemplate->AddComponent<Image>());
    GameObject* qty = s.CreateGameObject("Qty", &rowTemplate->transform());
    ui->QuantityText = Ref<Text>(qty->AddComponent<Text>());
    hold->inventoryText = Ref<GameObject>(rowTemplate);
    for (ItemName k : {ItemName::Medicine, ItemName::Tools, ItemName::Lumber, ItemName::Batteries, ItemName::Food})
      hold->allItemicons.push_back({k, "icon_" + ToString(k)});

    GameObject* panel = s.CreateGameObject("CargoPanel", &canvas->transform());
    for (ItemName k : {ItemName::Medicine, ItemName::Tools, ItemName::Lumber, ItemName::Batteries, ItemName::Food}) {
      GameObject* b = s.CreateGameObject("Pick" + ToString(k), &panel->transform());
      b->SetActive(false);
      auto* item = b->AddComponent<MyPurchaseAbleItem1>();
      item->itemName = k;
      GameObject* count = s.CreateGameObject("Count", &b->transform());
      item->ownQuantity = Ref<Text>(count->AddComponent<Text>());
      GameObject* frame = s.CreateGameObject("Frame", &b->transform());
      // The frame has its own switch: turning the button on at the end leaves the frame hidden.
      frame->SetActive(false);
      item->HeighLighter = Ref<GameObject>(frame);
      // List order is creation order, so Medicine is at index 0 and Food at index 4.
      gm->alLPurchasedAbleItems.emplace_back(item);
      pick[k] = item;
    }

    GameObject* radioGo = s.CreateGameObject("Radio", &canvas->transform());
    // Unlike the others switched off here, the radio is not woken at the end, so a test starts
    // with the panel closed.
    radioGo->SetActive(false);
    radio = radioGo->AddComponent<callUiHandler>();
    radio->callerIcon = Ref<Image>(radioGo->AddComponent<Image>());
    GameObject* radioText = s.CreateGameObject("RadioText", &radioGo->transform());
    radio->text = Ref<Text>(radioText->AddComponent<Text>());

    GameObject* om = s.CreateGameObject("Orders");
    orders = om->AddComponent<OrderManager>();
    GameObject* mark = s.CreateGameObject("Mark", &canvas->transform());
    mark->SetActive(false);
    orders->exclemenationMark = Ref<GameObject>(mark);
    GameObject* complete = s.CreateGameObject("CompletePanel", &canvas->transform());
    complete->SetActive(false);
    orders->CompleteOrder = Ref<GameObject>(complete);
    screen = s.CreateGameObject("OrderScreen")->AddComponent<OrderScreenUIUpdater>();

    GameObject* handlerGo = s.CreateGameObject("Requests");
    handlerGo->SetActive(false);
    handler = handlerGo->AddComponent<AirportRequestHandler>();
    handler->airportID = opt.airportID;
    handler->predefinedOrders = std::move(opt.orders);
    handler->callUi = Ref<callUiHandler>(radio);

    // Waking starts only now that every reference is set; switched on earlier, a component could
    // meet empty fields. The buttons wake in the map's key order, which need not be the order they
    // were created in.
    gmGo->SetActive(true);
    holdGo->SetActive(true);
    for (auto& [k, item] : pick) item->gameObject().SetActive(true);
    handlerGo->SetActive(true);
  }
};

}  // namespace sky::test
