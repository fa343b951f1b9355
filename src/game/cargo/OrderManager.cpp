#include "game/cargo/OrderManager.h"

#include "engine/Scene.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace sky {

void OrderManager::OnOrderComplete(OrderPtr order) {
  if (!order) return;
  if (Text* reward = completeOrderReward.Get()) reward->text = std::to_string(order->totalBill);
  std::erase_if(allOrders, [&](const OrderPtr& o) { return o == order; });
  Ref<GameObject> panel = CompleteOrder;
  scene().scheduler().Invoke(this, kCompletePanelDelay, [panel] {
    if (GameObject* p = panel.Get()) p->SetActive(true);
  });
}

void OrderManager::Reflect(Reflector<OrderManager>& r) {
  r.Field("allOrders", &OrderManager::allOrders);
  r.Field("exclemenationMark", &OrderManager::exclemenationMark);
  r.Field("CompleteOrder", &OrderManager::CompleteOrder);
  r.Field("completeOrderReward", &OrderManager::completeOrderReward);
}

}  // namespace sky
