#pragma once
// The airports' requests: walks the authored order sequence one entry at a time (the position
// survives restarts in the store), delivers cargo from the hold at the destination, tells
// whether the request is complete, completes it, and decides which pick-up buttons the cargo
// panel shows.
//
// The current request is a copy of the authored entry, so an order that comes round again
// after the sequence wraps plays exactly as authored; deliveries change only the copy.
#include "engine/Layers.h"
#include "game/cargo/Conversation.h"
#include "game/cargo/PredefinedAirportOrder.h"
#include "game/core/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace sky {

class callUiHandler;
class Runway;
class KeyValueStore;

class AirportRequestHandler : public Singleton<AirportRequestHandler> {
  SKY_COMPONENT(AirportRequestHandler)

  std::string airportID;
  std::vector<PredefinedAirportOrder> predefinedOrders;
  int32_t currentOrderIndex = 0;
  OrderPtr requests = std::make_shared<PredefinedAirportOrder>();  // none after a completion
  bool requestGenerated = false;
  Ref<callUiHandler> callUi;
  std::vector<Conversation> ThankYoudialogues;
  bool isShow = false;
  LayerMask runwayMask = kAllLayers;

  void Awake() override;

  void GenerateRequest(std::vector<ItemName> storeList, RunWayName airport);
  void ShowText();
  void GenerateRequestAfterThanks(std::vector<ItemName> storeList);
  void FullyServed();
  bool FulfillRequest();
  bool IsRequestComplete() const;
  bool isReuestServed() const;
  // The first open line the hold does not cover yet, or nothing.
  CargoRequest* CanFullyServeRequest();
  CargoRequest* remaningRequest() { return CanFullyServeRequest(); }
  const std::vector<CargoRequest>& GetCurrentRequests() const;
  // Without a runway, the one under the plane is looked for with a ray cast.
  void RefreshPanelInventoryItems(Runway* runway);
  void RefreshPanelInventoryItems();

  // The runway the player's plane stands on, or nothing (no plane, or not on a runway).
  static Runway* PlaneCurrentRunway();

  static void Reflect(Reflector<AirportRequestHandler>& r);

 private:
  KeyValueStore* Store() const;
  std::string IndexKey() const { return airportID + "_lastInstruction_Run"; }
  void ShowPickUpButtons(Runway* runway, bool checkAirport);
  std::optional<CargoRequest> FirstUncoveredLine();  // for scripts: a copy, or null
};

}  // namespace sky
