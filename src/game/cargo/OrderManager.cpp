#include "game/cargo/OrderManager.h"

#include "game/core/Strings.h"

#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

namespace sky {
namespace {

void ShowOrderButton(bool shown) {
  if (GameManager* gm = GameManager::Instance())
    if (Button* b = gm->OrderBtn.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void OrderManager::AddShownOrder(OrderPtr order) {
  if (!order) return;
  // Compares pointers, not contents: showing one order twice leaves a single entry, while two
  // separate orders with equal fields would both be kept.
  if (std::find(allOrders.begin(), allOrders.end(), order) == allOrders.end()) allOrders.push_back(order);
  RefreshMark();
}

void OrderManager::RefreshMark() {
  GameObject* mark = exclemenationMark.Get();
  if (!mark) return;
  bool withButton = true;
  if (GameManager* gm = GameManager::Instance())
    if (Button* b = gm->OrderBtn.Get()) withButton = b->gameObject().activeInHierarchy();
  const bool shown = !allOrders.empty() && withButton;
  if (mark->activeSelf() != shown) mark->SetActive(shown);
}

void OrderManager::LateUpdate() { RefreshMark(); }

void OrderManager::OnOrderComplete(OrderPtr order) {
  if (!order) return;
  if (Text* reward = completeOrderReward.Get()) reward->text = Strings::Number(order->totalBill);
  std::erase_if(allOrders, [&](const OrderPtr& o) { return o == order; });
  RefreshMark();
  ShowOrderButton(false);
  Ref<GameObject> panel = CompleteOrder;
  scene().scheduler().Invoke(this, kCompletePanelDelay, [panel] {
    if (GameObject* p = panel.Get()) {
      // Re-enabled even when still open, so its claim buttons bind again after the runway
      // replaced the claim button's listeners; the double claim hides that button, which
      // every new completion brings back.
      p->SetActive(false);
      p->SetActive(true);
    }
    if (GameManager* gm = GameManager::Instance())
      if (Button* claim = gm->orderComplete.Get()) claim->gameObject().SetActive(true);
    ShowOrderButton(true);
  });
}

void OrderManager::ShowCompletePanel(int32_t pay) {
  if (Text* reward = completeOrderReward.Get()) reward->text = Strings::Number(pay);
  if (GameManager* gm = GameManager::Instance())
    if (Button* claim = gm->orderComplete.Get()) claim->gameObject().SetActive(true);
  if (GameObject* p = CompleteOrder.Get()) p->SetActive(true);
}

void OrderManager::Reflect(Reflector<OrderManager>& r) {
  r.Field("allOrders", &OrderManager::allOrders);
  r.Field("exclemenationMark", &OrderManager::exclemenationMark);
  r.Field("CompleteOrder", &OrderManager::CompleteOrder);
  r.Field("completeOrderReward", &OrderManager::completeOrderReward);
  r.Op("RefreshMark", &OrderManager::RefreshMark);
}

}  // namespace sky
