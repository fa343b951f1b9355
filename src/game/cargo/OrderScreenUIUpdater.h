#pragma once
// The order screen. So far it holds the completed order whose pay has not been claimed yet.
#include "game/cargo/PredefinedAirportOrder.h"
#include "game/core/Singleton.h"

namespace sky {

class OrderScreenUIUpdater : public Singleton<OrderScreenUIUpdater> {
  SKY_COMPONENT(OrderScreenUIUpdater)

  OrderPtr lastOrder;  // what the claim pays; none once claimed

  static void Reflect(Reflector<OrderScreenUIUpdater>& r) { r.Field("lastOrder", &OrderScreenUIUpdater::lastOrder); }
};

}  // namespace sky
