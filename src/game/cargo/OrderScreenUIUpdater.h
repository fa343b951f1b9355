#pragma once
// The order screen: a card per destination airport for the current request, the acceptance
// that points the guidance arrow where to fly, and the pay of the completed order until it is
// claimed.
//
// The unclaimed pay is also kept in the settings store ("UnclaimedOrderPay"), written in the
// same commit as the completion and lowered in the same commit as each payment, so a game
// killed at any moment between a completion and its claim neither pays twice nor loses the
// pay: the next start offers the claim of what is still owed.
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/cargo/ItemCategory.h"
#include "game/cargo/PredefinedAirportOrder.h"
#include "game/cargo/runwayOrder.h"
#include "game/core/Singleton.h"
#include "game/economy/StoredKeys.h"

#include <vector>

namespace sky {

class KeyValueStore;

class OrderScreenUIUpdater : public Singleton<OrderScreenUIUpdater> {
  SKY_COMPONENT(OrderScreenUIUpdater)

  static constexpr double kPopBarTime = 1.0;  // real seconds
  // What the completed orders still owe the player; written with the completion and the pay.
  static inline const IntKey UnclaimedPayKey{"UnclaimedOrderPay", 0};

  Ref<GameObject> popBar;
  Ref<GameObject> panel;
  Ref<Button> crossBtn;
  Ref<GameObject> taskDetail;  // not used
  std::vector<Ref<runwayOrder>> btns;
  std::vector<ItemCategory> itemCategories;
  int32_t panelShow = 0;
  SequenceHandle barrot;
  Ref<GameObject> currentOrder;  // not used
  OrderPtr lastOrder;            // what the claim pays; none once claimed

  // A pay left unclaimed by an earlier run is offered again at once.
  void Start() override;

  void OnClickHospitalButton1();
  void OnClickHospitalButton();
  void ShowRequestFromAirport(RunWayName airport);
  void OnClickAcceptBtn();
  // Pays the unclaimed order once.
  void ShowTask();

  // The request handler's completion: the order's pay is owed from now on.
  void SetUnclaimedOrder(OrderPtr order);
  // Pays `amount` of what is owed, in one commit with the balance. False when nothing can be
  // paid (no cash manager).
  bool PayClaim(int32_t amount);
  // The double claim's ad was watched: `amount` more is owed (paid by the next PayClaim).
  void OweBonus(int32_t amount);
  int32_t StoredUnclaimedPay() const;

  static void Reflect(Reflector<OrderScreenUIUpdater>& r);

 private:
  KeyValueStore* Store() const;
  void RefreshCards();
};

}  // namespace sky
