#include "game/cargo/OrderScreenUIUpdater.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/OrderFlowHooks.h"
#include "game/cargo/OrderManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/Runway.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace sky {

namespace {
constexpr const char* kCargoHintKey = "tutorial.marker1";
}  // namespace

KeyValueStore* OrderScreenUIUpdater::Store() const { return scene().services().Get<KeyValueStore>(); }

// A missing store and a negative stored value both read as nothing owed.
int32_t OrderScreenUIUpdater::StoredUnclaimedPay() const {
  KeyValueStore* store = Store();
  return store ? std::max(0, UnclaimedPayKey.Get(*store)) : 0;
}

void OrderScreenUIUpdater::Start() {
  const int32_t owed = StoredUnclaimedPay();
  // An order completed before Start runs keeps its place as the one to claim.
  if (owed <= 0 || lastOrder) return;
  // The order itself is gone with the run that completed it; what is owed is its pay.
  auto order = std::make_shared<PredefinedAirportOrder>();
  order->id = RunWayName::None;
  order->totalBill = owed;
  lastOrder = order;
  Log::Info("OrderScreenUIUpdater: {} of an earlier order's pay is still to be claimed", owed);
  if (OrderManager* orders = OrderManager::Instance()) orders->ShowCompletePanel(owed);
}

void OrderScreenUIUpdater::RefreshCards() {
  // The cards are initialised only after this shared last order is non-null; an order with no
  // airport fills it when nothing else has.
  if (!runwayOrder::lastorder) {
    auto unseen = std::make_shared<PredefinedAirportOrder>();
    unseen->id = RunWayName::None;
    runwayOrder::lastorder = unseen;
  }
  for (Ref<runwayOrder>& card : btns)
    if (runwayOrder* c = card.Get()) c->OnInitalized();
}

void OrderScreenUIUpdater::OnClickHospitalButton1() {
  AirportRequestHandler* handler = AirportRequestHandler::Instance();
  const OrderPtr request = handler ? handler->requests : nullptr;
  // In the tutorial the panel opens only for a request that has lines; outside it the panel opens
  // even without a request.
  if (TutorialManager::IsRunning()) {
    if (!request) return;
    if (request->orderItems.empty()) {
      if (barrot) scene().scheduler().Stop(barrot);
      if (GameObject* bar = popBar.Get()) bar->SetActive(false);
      Ref<GameObject> bar = popBar;
      // The reference is a parameter, not a capture: a coroutine keeps its parameters in its own
      // frame, while captures would die with this temporary lambda before the wait ends.
      barrot = scene().scheduler().Start(this, [](Ref<GameObject> b) -> Co {
        co_await WaitRealSeconds(kPopBarTime);
        if (GameObject* g = b.Get()) g->SetActive(false);
      }(bar));
      return;
    }
  }
  if (GameObject* p = panel.Get()) p->SetActive(true);
  if (TutorialManager* t = TutorialManager::Instance()) t->HideHeighlighterSimple();
  RefreshCards();
}

void OrderScreenUIUpdater::OnClickHospitalButton() { RefreshCards(); }

// Refreshes the cards without opening the panel, and locks crossBtn until OnClickAcceptBtn unlocks
// it.
void OrderScreenUIUpdater::ShowRequestFromAirport(RunWayName airport) {
  (void)airport;  // the cards show the current request whatever airport asks
  OnClickHospitalButton();
  if (Button* b = crossBtn.Get()) b->interactable = false;
}

void OrderScreenUIUpdater::OnClickAcceptBtn() {
  GameManager* gm = GameManager::Instance();
  AirportRequestHandler* handler = AirportRequestHandler::Instance();
  const OrderPtr request = handler ? handler->requests : nullptr;
  const bool haveLines = request && !request->orderItems.empty();
  if (gm) {
    for (Ref<Runway>& r : gm->AllRunways)
      if (Runway* runway = r.Get())
        runway->I_order = haveLines && runway->runwayName == request->orderItems.front().canBeFoundOn;
    for (ArrowsWRTAirport& a : gm->arrows)
      if (GameObject* arrow = a.arrow.Get()) arrow->SetActive(false);
    if (request) {
      RunWayName target = request->id;
      if (CargoRequest* line = handler->remaningRequest()) target = line->canBeFoundOn;
      for (ArrowsWRTAirport& a : gm->arrows)
        if (a.RunWayName == target)
          if (GameObject* arrow = a.arrow.Get()) arrow->SetActive(true);
    }
  }
  if (GameObject* p = panel.Get()) p->SetActive(false);
  if (Button* b = crossBtn.Get()) b->interactable = true;
  OrderFlow::OrderAccepted(gm) = true;
  panelShow += 1;
  TutorialManager* tm = TutorialManager::Instance();
  if (TutorialManager::IsRunning() && gm)
    if (Button* order = gm->OrderBtn.Get()) order->gameObject().SetActive(false);
  // Taken: the hint says what to do next (the landing's "take an order" hint is done with),
  // also when the call was cut short by this acceptance and never gave its last line. Where
  // the cargo waits at this very airport, that is the cargo button.
  if (tm && haveLines) {
    const CargoRequest* line = handler->remaningRequest();
    tm->ShowInstruction(line && ToString(line->canBeFoundOn) == handler->airportID ? Strings::Text(kCargoHintKey)
                                                                                   : request->callText.fianlText);
  }
  if (panelShow == 1 && tm) {
    tm->OnOrderAccept();
    const Runway* pickup = gm ? gm->RunwayWithRole(TutorialRole::Pickup) : nullptr;
    if (handler && pickup && handler->airportID == ToString(pickup->runwayName)) tm->HeighlightCargoBtn();
  }
}

void OrderScreenUIUpdater::ShowTask() {
  if (!lastOrder) return;
  // Copied out before the reset, which may free the order.
  const int32_t pay = lastOrder->totalBill;
  // Cleared first: whatever the payment does, this order is never paid from here again.
  lastOrder.reset();
  PayClaim(pay);
}

void OrderScreenUIUpdater::SetUnclaimedOrder(OrderPtr order) {
  if (!order) return;
  lastOrder = order;
  KeyValueStore* store = Store();
  // Without a store the order can still be claimed in this run, but its pay does not outlast it.
  if (!store) return;
  // Adds to the debt instead of replacing it. With 300 still owed and a new order of 200 the store
  // holds 500; claiming the new order leaves 300 for the next start to offer. The sum is made in
  // 64 bits and capped, so it cannot wrap to a negative debt.
  const long long owed = static_cast<long long>(StoredUnclaimedPay()) + std::max(0, order->totalBill);
  UnclaimedPayKey.Set(*store, static_cast<int>(std::min<long long>(owed, INT32_MAX)));
  // One commit with the completion's own writes (the advanced order position).
  if (Status s = store->Flush(); !s.IsOk())
    Log::Error("OrderScreenUIUpdater: the completion could not be stored: {}", s.Error());
}

// Raises the debt without a flush of its own. For a double claim of 500 the stored 500 becomes
// 1000, the first PayClaim lowers it to 500, and the one made through ShowTask lowers it to 0.
void OrderScreenUIUpdater::OweBonus(int32_t amount) {
  KeyValueStore* store = Store();
  if (!store || amount <= 0) return;
  const long long owed = static_cast<long long>(StoredUnclaimedPay()) + amount;
  UnclaimedPayKey.Set(*store, static_cast<int>(std::min<long long>(owed, INT32_MAX)));
}

bool OrderScreenUIUpdater::PayClaim(int32_t amount) {
  CurrencyManager* cash = CurrencyManager::Instance();
  if (!cash) {
    Log::Warning("OrderScreenUIUpdater: no cash manager; {} stays owed", amount);
    return false;
  }
  if (KeyValueStore* store = Store())
    UnclaimedPayKey.Set(
        *store, static_cast<int>(std::max<long long>(0, static_cast<long long>(StoredUnclaimedPay()) - amount)));
  // The balance is flushed by the cash manager: the lowered debt goes in the same commit.
  cash->AddCash(static_cast<float>(amount));
  if (Haptics* h = amount > 0 ? scene().services().Get<Haptics>() : nullptr) h->Impact(HapticImpact::Soft);
  return true;
}

void OrderScreenUIUpdater::Reflect(Reflector<OrderScreenUIUpdater>& r) {
  r.Field("popBar", &OrderScreenUIUpdater::popBar);
  r.Field("panel", &OrderScreenUIUpdater::panel);
  r.Field("crossBtn", &OrderScreenUIUpdater::crossBtn);
  r.Field("taskDetail", &OrderScreenUIUpdater::taskDetail);
  r.Field("btns", &OrderScreenUIUpdater::btns);
  r.Field("itemCategories", &OrderScreenUIUpdater::itemCategories);
  r.Field("panelShow", &OrderScreenUIUpdater::panelShow);
  r.Field("currentOrder", &OrderScreenUIUpdater::currentOrder);
  r.Field("lastOrder", &OrderScreenUIUpdater::lastOrder);
  r.Property<int32_t>("unclaimedPay", [](OrderScreenUIUpdater& s) { return s.StoredUnclaimedPay(); });
  r.Op("OnClickHospitalButton1", &OrderScreenUIUpdater::OnClickHospitalButton1);
  r.Op("OnClickHospitalButton", &OrderScreenUIUpdater::OnClickHospitalButton);
  r.Op("ShowRequestFromAirport", &OrderScreenUIUpdater::ShowRequestFromAirport);
  r.Op("OnClickAcceptBtn", &OrderScreenUIUpdater::OnClickAcceptBtn);
  r.Op("ShowTask", &OrderScreenUIUpdater::ShowTask);
}

}  // namespace sky
