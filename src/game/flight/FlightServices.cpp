#include "game/flight/FlightServices.h"

#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/services/AndroidReviewManager.h"

namespace sky {

bool RequestIsOpen() {
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  return h && h->requestGenerated;
}

bool RequestIsPresent() {
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  // The handler starts with an empty request of no lines: that is no request yet.
  return h && h->requests != nullptr && !h->requests->orderItems.empty();
}

void RequestStoreReview() {
  // A scene without the review manager simply asks nobody.
  if (AndroidReviewManager* r = AndroidReviewManager::Instance()) r->ReviewRequest();
}

bool IsCargoHold(const GameObject& go) { return go.GetComponent<InventoryManager>() != nullptr; }

}  // namespace sky
