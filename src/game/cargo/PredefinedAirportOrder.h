#pragma once
// One authored order, and at run time the current request (a copy of the authored entry).
#include "engine/Reflect.h"
#include "game/cargo/Call.h"
#include "game/cargo/CargoRequest.h"
#include "game/cargo/SharedRecordTraits.h"
#include "game/core/Enums.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

struct PredefinedAirportOrder {
  SKY_RECORD(PredefinedAirportOrder)
  std::string analyticsEventName;        // suffix of "taskStart_" and "crash_" events
  std::string EmergencyType;             // authored label
  std::string shortDiscription;          // authored label
  RunWayName id = RunWayName::Hospital;  // destination airport
  std::vector<CargoRequest> orderItems;
  Call callText;
  int32_t totalBill = 0;  // sum of the lines' orderCost, set when the request is generated

  static void Reflect(Reflector<PredefinedAirportOrder>& r) {
    r.Field("analyticsEventName", &PredefinedAirportOrder::analyticsEventName);
    r.Field("EmergencyType", &PredefinedAirportOrder::EmergencyType);
    r.Field("shortDiscription", &PredefinedAirportOrder::shortDiscription);
    r.Field("id", &PredefinedAirportOrder::id);
    r.Field("orderItems", &PredefinedAirportOrder::orderItems);
    r.Field("callText", &PredefinedAirportOrder::callText);
    r.Field("totalBill", &PredefinedAirportOrder::totalBill);
  }
};

// The current request is shared: the handler, the order list and the order screen hold the
// same one. Empty means "none".
using OrderPtr = std::shared_ptr<PredefinedAirportOrder>;

template <>
struct ValueTraits<OrderPtr> : SharedRecordTraits<PredefinedAirportOrder> {};

}  // namespace sky
