/*
 * Runs an airport's list of predefined orders, one at a time, and keeps the position in that list
 * in the settings store. GenerateRequest copies the current order into `requests`, ShowText
 * presents it, FullyServed moves cargo from the hold into its lines, and FulfillRequest removes
 * finished lines and, once none is left, advances the position. FullyServed therefore has to run
 * before FulfillRequest for a delivery to count. The order is held by shared pointer and handed to
 * the order manager and order screen, so changes to its lines are seen through those pointers too.
 * The remaining methods compare the open order with the hold to decide what can be picked up.
 */
#include "game/cargo/AirportRequestHandler.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/callUiHandler.h"
#include "game/cargo/runwayOrder.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <cstdint>

namespace sky {
namespace {

// Without an inventory manager the count is 0, so every line then looks uncovered rather than
// served.
int HeldCount(ItemName kind) {
  InventoryManager* hold = InventoryManager::Instance();
  return hold ? hold->GetCount(kind) : 0;
}

SimpleAirPlaneController* Plane() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->PlaneController.Get() : nullptr;
}

}  // namespace

KeyValueStore* AirportRequestHandler::Store() const { return scene().services().Get<KeyValueStore>(); }

void AirportRequestHandler::Awake() {
  KeyValueStore* store = Store();
  if (!store) {
    Log::Warning("AirportRequestHandler: no settings store; the order position starts at 0 and is not kept");
    currentOrderIndex = 0;
    return;
  }
  // The key uses `airportID` as it stands at this moment. GenerateRequest later sets it from the
  // runway name, and FulfillRequest saves under that name, so the two must agree for the position
  // to be found again.
  const IntKey key = StoredKeys::LastInstructionRun(airportID);
  // A running tutorial restarts the list, and the reset is written to the store before the
  // position is read back.
  if (TutorialManager::IsRunning()) key.Set(*store, 0);
  currentOrderIndex = key.Get(*store);
}

void AirportRequestHandler::GenerateRequest(std::vector<ItemName> storeList, RunWayName airport) {
  airportID = ToString(airport);
  // A negative stored position (a damaged store) is treated like one past the end: it must
  // never index the list.
  if (requestGenerated || currentOrderIndex < 0 || currentOrderIndex >= static_cast<int>(predefinedOrders.size()))
    return;
  // A new order counts as not shown until ShowText runs; until then FulfillRequest leaves the
  // order manager alone.
  isShow = false;
  if (GameManager* gm = GameManager::Instance())
    for (Ref<MyPurchaseAbleItem1>& button : gm->alLPurchasedAbleItems)
      if (MyPurchaseAbleItem1* b = button.Get()) {
        // Only the goods in the store's list keep their button; the others are hidden, whatever
        // the order asks for.
        const bool offered = std::find(storeList.begin(), storeList.end(), b->itemName) != storeList.end();
        b->gameObject().SetActive(offered);
      }
  // A blank order with no destination replaces the last one, so code reading `lastorder` finds an
  // object and not the previous order.
  auto unseen = std::make_shared<PredefinedAirportOrder>();
  unseen->id = RunWayName::None;
  runwayOrder::lastorder = unseen;

  // A copy, because deliveries reduce and erase lines. The predefined order has to stay whole, as
  // the list starts again after its end.
  requests = std::make_shared<PredefinedAirportOrder>(predefinedOrders[currentOrderIndex]);
  long long bill = 0;  // wide: the costs are scene data and must not overflow the sum
  for (const CargoRequest& line : requests->orderItems) bill += line.orderCost;
  // Two lines of 2,000,000,000 add up to 4,000,000,000, which is stored as 2,147,483,647 instead
  // of wrapping to a negative bill.
  requests->totalBill = static_cast<int32_t>(std::clamp<long long>(bill, INT32_MIN, INT32_MAX));
  requestGenerated = true;
  Log::Info("[{}] Predefined Order {} generated!", airportID, currentOrderIndex + 1);
}

void AirportRequestHandler::ShowText() {
  // Set before the checks below, so the order counts as shown even when there is no radio to play
  // the call.
  isShow = true;
  callUiHandler* radio = callUi.Get();
  if (!radio || !requests || requests->orderItems.empty()) return;
  if (TutorialManager* t = TutorialManager::Instance()) {
    t->HideHeighlighterSimple();
    // The call is what to follow now; the Order button's hint has been answered.
    if (t->isTutorial) t->ShowInstruction("");
  }
  if (Image* portrait = radio->callerIcon.Get()) {
    portrait->sprite = requests->callText.CallerIcon;
    portrait->SetNativeSize();
  }
  radio->StartDialogue(requests->callText);
  radio->ShowCargo(requests->orderItems);
  // The pointer itself is passed, not a copy, so later deliveries change the same order object.
  if (OrderManager* orders = OrderManager::Instance()) orders->AddShownOrder(requests);
  if (GameManager* gm = GameManager::Instance()) gm->ReportAnalyticsEvent("taskStart_" + requests->analyticsEventName);
}

void AirportRequestHandler::GenerateRequestAfterThanks(std::vector<ItemName> storeList) {
  (void)storeList;  // the next order comes from the Order button, not from here
  // Thanks are due only when no order is open, which is the state FulfillRequest leaves behind on
  // completion.
  if (requestGenerated || requests || currentOrderIndex >= static_cast<int>(predefinedOrders.size())) return;
  if (callUiHandler* radio = callUi.Get()) radio->StartThanksDialogue(ThankYoudialogues);
}

// Moves as much cargo as possible from the hold into the unfinished lines. It neither checks where
// the plane is nor closes the order; the caller picks the place and then calls FulfillRequest.
void AirportRequestHandler::FullyServed() {
  InventoryManager* hold = InventoryManager::Instance();
  if (!hold || !requests || requests->orderItems.empty()) return;
  for (CargoRequest& line : requests->orderItems) {
    if (line.isFulfilled) continue;
    const int have = hold->GetCount(line.itemName);
    if (have == 0) continue;
    // Never more than the line needs or the hold has. For a line of 5 with 3 held, 3 are given, 2
    // remain and the line is marked partial; with 4 held next time, 2 are given and the line is
    // fulfilled.
    const int give = std::min(line.quantity, have);
    hold->RemoveItem(line.itemName, give);
    line.ispartialFilled = true;
    // Wide arithmetic: a script may have set any quantity, and a line must never overflow.
    line.quantity =
        static_cast<int32_t>(std::clamp<long long>(static_cast<long long>(line.quantity) - give, INT32_MIN, INT32_MAX));
    // A finished line drops its partial mark, so the two flags are never both set by this method.
    if (line.quantity <= 0) {
      line.isFulfilled = true;
      line.ispartialFilled = false;
    }
    // Named by where it happened: deliveries are made only at the request's destination
    // (`airportID` is the airport that gave the order).
    Log::Info("Delivered {} of {} to {}", give, ToString(line.itemName), ToString(requests->id));
  }
}

// Books what FullyServed delivered and closes the order when nothing remains. The result is true
// if a line is partly filled or all are fulfilled, so one finished line beside an untouched one
// gives false.
bool AirportRequestHandler::FulfillRequest() {
  // Nothing to deliver into and nothing to complete: the position must not move.
  if (!requests) return false;
  std::vector<CargoRequest>& lines = requests->orderItems;
  // Worked out before finished lines are erased below; afterwards their flags would be gone.
  bool result = std::any_of(lines.begin(), lines.end(), [](const CargoRequest& l) { return l.ispartialFilled; });
  if (!result) result = std::all_of(lines.begin(), lines.end(), [](const CargoRequest& l) { return l.isFulfilled; });

  if (!lines.empty() && isShow)
    if (OrderManager* orders = OrderManager::Instance()) {
      auto entry = std::find_if(orders->allOrders.begin(), orders->allOrders.end(),
                                [&](const OrderPtr& o) { return o && o->id == requests->id; });
      // If the manager holds this very order object, its quantities are already current and
      // nothing needs copying.
      if (entry != orders->allOrders.end() && entry->get() != requests.get()) {
        std::vector<CargoRequest>& shown = (*entry)->orderItems;
        for (size_t i = 0; i < lines.size() && i < shown.size(); ++i) shown[i].quantity = lines[i].quantity;
      }
    }
  // Erasing the finished lines also decides completion: an emptied list passes IsRequestComplete,
  // since a test over no lines is true.
  std::erase_if(lines, [](const CargoRequest& l) { return l.quantity <= 0; });
  if (!IsRequestComplete()) return result;

  if (isShow)
    if (OrderManager* orders = OrderManager::Instance()) orders->OnOrderComplete(requests);
  currentOrderIndex += 1;
  // The list wraps round: with 3 orders, finishing the one at index 2 gives 3, which becomes 0.
  if (currentOrderIndex >= static_cast<int>(predefinedOrders.size())) currentOrderIndex = 0;
  if (KeyValueStore* store = Store()) StoredKeys::LastInstructionRun(airportID).Set(*store, currentOrderIndex);
  // The pay is owed from the same commit as the advanced position (see OrderScreenUIUpdater).
  if (OrderScreenUIUpdater* screen = OrderScreenUIUpdater::Instance()) screen->SetUnclaimedOrder(requests);
  requests->orderItems.clear();
  // GenerateRequest refuses while `requestGenerated` is set, and the thanks call waits for both to
  // be cleared, so the two are reset together.
  requests.reset();
  requestGenerated = false;
  Log::Info("[{}] Order {} completed.", airportID, currentOrderIndex);
  return result;
}

bool AirportRequestHandler::IsRequestComplete() const {
  // No open order counts as complete. Callers that need to know whether an order exists must test
  // `requests` themselves.
  if (!requests) return true;
  const auto& lines = requests->orderItems;
  return std::all_of(lines.begin(), lines.end(), [](const CargoRequest& l) { return l.isFulfilled; });
}

// Asks whether the hold could cover every remaining line now; nothing is moved. A kind with no
// entry in the inventory fails even if its line needs none.
bool AirportRequestHandler::isReuestServed() const {
  InventoryManager* hold = InventoryManager::Instance();
  if (!requests) return true;
  for (const CargoRequest& line : requests->orderItems) {
    const bool held = hold && std::any_of(hold->inventory.begin(), hold->inventory.end(),
                                          [&](const InventoryItem& i) { return i.itemName == line.itemName; });
    if (!held || hold->GetCount(line.itemName) < line.quantity) return false;
  }
  return true;
}

// Returns the first line the hold cannot cover, or null when all are covered or no order is open.
// The pointer leads into the order's list, so it goes stale once FulfillRequest erases lines.
CargoRequest* AirportRequestHandler::CanFullyServeRequest() {
  if (!requests) return nullptr;
  for (CargoRequest& line : requests->orderItems)
    if (!line.isFulfilled && line.quantity > HeldCount(line.itemName)) return &line;
  return nullptr;
}

// The same answer by value, so the holder is not affected when the order's list changes.
std::optional<CargoRequest> AirportRequestHandler::FirstUncoveredLine() {
  if (CargoRequest* line = CanFullyServeRequest()) return *line;
  return std::nullopt;
}

const std::vector<CargoRequest>& AirportRequestHandler::GetCurrentRequests() const {
  // The function returns a reference, so the empty answer needs a list that outlives the call.
  // With an open order the reference is to its live lines.
  static const std::vector<CargoRequest> none;
  return requests ? requests->orderItems : none;
}

Runway* AirportRequestHandler::PlaneCurrentRunway() {
  SimpleAirPlaneController* plane = Plane();
  return plane ? plane->currentRunway.Get() : nullptr;
}

// Offers goods only at the pick-up airport. Without a given runway, the one below the plane is
// used.
void AirportRequestHandler::RefreshPanelInventoryItems(Runway* runway) {
  if (!runway)
    if (SimpleAirPlaneController* plane = Plane()) {
      RaycastHit hit{};
      const Vec3 origin = plane->transform().position() + Vec3(0.0f, 10.0f, 0.0f);
      // The ray starts 10 units above the plane and is 100 long, so it reaches 90 units below it.
      // On a miss the runway stays null, and the airport test then hides all the buttons.
      if (Physics::Raycast(scene(), origin, Vec3(0.0f, -1.0f, 0.0f), hit, 100.0f, runwayMask) && hit.gameObject)
        runway = hit.gameObject->GetComponent<Runway>();
    }
  ShowPickUpButtons(runway, true);
}

// Skips the airport test, so goods are offered wherever the plane stands.
void AirportRequestHandler::RefreshPanelInventoryItems() { ShowPickUpButtons(nullptr, false); }

void AirportRequestHandler::ShowPickUpButtons(Runway* runway, bool checkAirport) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const bool haveRequest = requests && !requests->orderItems.empty();
  // The first line's pick-up place stands for the whole order; the places of the other lines are
  // not looked at.
  const bool atPickUp =
      !checkAirport || (runway && haveRequest && runway->runwayName == requests->orderItems.front().canBeFoundOn);
  std::vector<MyPurchaseAbleItem1*> shown;
  for (Ref<MyPurchaseAbleItem1>& ref : gm->alLPurchasedAbleItems) {
    MyPurchaseAbleItem1* button = ref.Get();
    if (!button) continue;
    // A button shows only while more of its goods is needed than is held: for a line of 5 it shows
    // with 3 aboard and hides with 5.
    bool show = haveRequest && atPickUp &&
                std::any_of(requests->orderItems.begin(), requests->orderItems.end(), [&](const CargoRequest& l) {
                  return l.itemName == button->itemName && l.quantity > HeldCount(l.itemName);
                });
    button->gameObject().SetActive(show);
    if (show) shown.push_back(button);
  }
  // With nothing to pick up, the take button is disabled. The other branch leaves its state alone
  // and only updates the held counts.
  if (shown.empty()) {
    if (Button* take = gm->TakeBtn.Get()) take->interactable = false;
  } else {
    for (MyPurchaseAbleItem1* button : shown)
      if (Text* count = button->ownQuantity.Get()) count->text = Strings::Number(HeldCount(button->itemName));
  }
  // Outside the tutorial the first offered item is selected at once; during it, nothing is
  // selected here.
  if (!TutorialManager::IsRunning() && !shown.empty()) shown.front()->SelectItem();
}

void AirportRequestHandler::Reflect(Reflector<AirportRequestHandler>& r) {
  r.Field("airportID", &AirportRequestHandler::airportID);
  r.Field("predefinedOrders", &AirportRequestHandler::predefinedOrders);
  r.Field("currentOrderIndex", &AirportRequestHandler::currentOrderIndex);
  r.Field("requests", &AirportRequestHandler::requests);
  r.Field("requestGenerated", &AirportRequestHandler::requestGenerated);
  r.Field("callUi", &AirportRequestHandler::callUi);
  r.Field("ThankYoudialogues", &AirportRequestHandler::ThankYoudialogues);
  r.Field("isShow", &AirportRequestHandler::isShow);
  r.Field("runwayMask", &AirportRequestHandler::runwayMask);
  r.Op("GenerateRequest", &AirportRequestHandler::GenerateRequest);
  r.Op("ShowText", &AirportRequestHandler::ShowText);
  r.Op("GenerateRequestAfterThanks", &AirportRequestHandler::GenerateRequestAfterThanks);
  r.Op("FullyServed", &AirportRequestHandler::FullyServed);
  r.Op("FulfillRequest", &AirportRequestHandler::FulfillRequest);
  r.Op("IsRequestComplete", &AirportRequestHandler::IsRequestComplete);
  r.Op("isReuestServed", &AirportRequestHandler::isReuestServed);
  // Both script names lead to the variant that returns a copy, so scripts never hold a pointer
  // into the order's list.
  r.Op("CanFullyServeRequest", &AirportRequestHandler::FirstUncoveredLine);
  r.Op("remaningRequest", &AirportRequestHandler::FirstUncoveredLine);
  r.Op("GetCurrentRequests", &AirportRequestHandler::GetCurrentRequests);
  // The variant with a runway takes a scene reference, which scripts cannot pass; scripts use
  // this one (no airport test).
  r.Op("RefreshPanelInventoryItems",
       static_cast<void (AirportRequestHandler::*)()>(&AirportRequestHandler::RefreshPanelInventoryItems));
}

}  // namespace sky
