#pragma once
// One line of a request: a cargo kind, how many units are still owed, where the kind can be
// picked up and what the line adds to the pay.
#include "engine/Reflect.h"
#include "game/cargo/SharedRecordTraits.h"
#include "game/core/Enums.h"

#include <optional>

namespace sky {

struct CargoRequest {
  SKY_RECORD(CargoRequest)
  RunWayName canBeFoundOn = RunWayName::Hospital;
  ItemName itemName = ItemName::Medicine;
  int32_t quantity = 0;  // units still to deliver; deliveries lower it
  bool isFulfilled = false;
  bool ispartialFilled = false;
  int32_t orderCost = 10;  // per line, whatever the quantity

  static void Reflect(Reflector<CargoRequest>& r) {
    r.Field("canBeFoundOn", &CargoRequest::canBeFoundOn);
    r.Field("itemName", &CargoRequest::itemName);
    r.Field("quantity", &CargoRequest::quantity);
    r.Field("isFulfilled", &CargoRequest::isFulfilled);
    r.Field("ispartialFilled", &CargoRequest::ispartialFilled);
    r.Field("orderCost", &CargoRequest::orderCost);
  }
};

template <>
struct ValueTraits<std::optional<CargoRequest>> : OptionalRecordTraits<CargoRequest> {};

}  // namespace sky
