#pragma once
// One order card of the order screen, one per destination airport. Only the class-wide last
// seen order lives here so far: a new request resets it so every card treats it as unseen.
#include "engine/Component.h"
#include "game/cargo/PredefinedAirportOrder.h"

namespace sky {

class runwayOrder : public Component {
  SKY_COMPONENT(runwayOrder)

  // The last order a card took as seen, shared by every card; none until the first request.
  static inline OrderPtr lastorder;

  static void Reflect(Reflector<runwayOrder>& r) {
    r.Property<OrderPtr>("lastorder", [](runwayOrder&) { return lastorder; });
  }
};

}  // namespace sky
