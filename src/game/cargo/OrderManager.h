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

  static constexpr float kCompletePanelDelay = 3.5f;  // game seconds

  std::vector<OrderPtr> allOrders;
  // Shown while an order whose call has been heard is open: it follows `allOrders`. It is the
  // Order button's badge, so it never shows without that button.
  Ref<GameObject> exclemenationMark;
  Ref<GameObject> CompleteOrder;
  Ref<Text> completeOrderReward;

  // A call has been shown: the order joins the list and the mark comes up.
  void AddShownOrder(OrderPtr order);
  // The mark follows the list: shown while it holds an order and its button shows.
  void RefreshMark();
  // The button is hidden and shown by many hands: the mark follows it before each drawing.
  void LateUpdate() override;
  // Shows the pay, drops the order from the list, hides the Order button and opens the
  // completion panel (and the Order button again) 3.5 s later.
  void OnOrderComplete(OrderPtr order);
  // Opens the completion panel at once with `pay` (a pay left unclaimed by an earlier run).
  void ShowCompletePanel(int32_t pay);

  static void Reflect(Reflector<OrderManager>& r);
};

}  // namespace sky
