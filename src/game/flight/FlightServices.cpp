#include "game/flight/FlightServices.h"

#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#if __has_include("game/services/AndroidReviewManager.h")
#include "game/services/AndroidReviewManager.h"
#define SKY_HAS_REVIEW_MANAGER 1
#endif

namespace sky {

bool RequestIsOpen() {
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  return h && h->requestGenerated;
}

bool RequestIsPresent() {
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  return h && h->requests != nullptr;
}

void RequestStoreReview() {
#ifdef SKY_HAS_REVIEW_MANAGER
  if (AndroidReviewManager* r = AndroidReviewManager::Instance()) r->ReviewRequest();
#endif
}

bool IsCargoHold(const GameObject& go) { return go.GetComponent<InventoryManager>() != nullptr; }

}  // namespace sky
