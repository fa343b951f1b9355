#pragma once
// The flight's questions to the other subsystems (the order book, the cargo hold, the review
// prompt), in one place, so that flight code reads the same whether or not those are built.
#include "engine/GameObject.h"

namespace sky {

// A request has been generated and not yet completed.
bool RequestIsOpen();
// A current request exists (generated or still pending a claim).
bool RequestIsPresent();
// Asks the store for its in-app review prompt.
void RequestStoreReview();
// The object carries the plane's cargo hold.
bool IsCargoHold(const GameObject& go);

}  // namespace sky
