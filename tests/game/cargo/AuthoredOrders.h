#pragma once
// Orders as an author writes them in the order data, for the cargo fixtures and the scenarios
// that carry cargo.
#include "game/cargo/CargoRequest.h"
#include "game/cargo/PredefinedAirportOrder.h"

#include <string>
#include <utility>
#include <vector>

namespace sky::test {

// One line of an order: `quantity` of `kind`, found at `from`, paying `cost`.
inline CargoRequest Line(ItemName kind, int quantity, RunWayName from, int cost = 10) {
  CargoRequest l;
  l.itemName = kind;
  l.quantity = quantity;
  l.canBeFoundOn = from;
  l.orderCost = cost;
  return l;
}

// An order for `destination` with a short radio call.
inline PredefinedAirportOrder MakeOrder(RunWayName destination, std::vector<CargoRequest> lines,
                                        std::string analytics = "test_order") {
  PredefinedAirportOrder o;
  o.id = destination;
  o.orderItems = std::move(lines);
  o.analyticsEventName = std::move(analytics);
  o.callText.fianlText = "final";
  o.callText.afterPickOrder = "after pick";
  o.callText.dialogues = {{"Hi", "", false}};
  return o;
}

}  // namespace sky::test
