#pragma once
// The orders whose call has been shown and that are not complete yet, the exclamation mark
// that tells a new one has come in, and the completion panel.
#include "engine/GameObject.h"
#include "game/cargo/PredefinedAirportOrder.h"
#include "game/core/Singleton.h"

#include <vector>

namespace sky {

class Text;

class OrderManager : public Singleton<OrderManager> {
  SKY_COMPONENT(OrderManager)

  static constexpr float kCompletePanelDelay = 3.5f;

  std::vector<OrderPtr> allOrders;
  Ref<GameObject> exclemenationMark;
  Ref<GameObject> CompleteOrder;
  Ref<Text> completeOrderReward;

  // Shows the pay, drops the order from the list and opens the completion panel 3.5 s later.
  void OnOrderComplete(OrderPtr order);

  static void Reflect(Reflector<OrderManager>& r);
};

}  // namespace sky
