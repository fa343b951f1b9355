#pragma once
// Asks the store for its in-app rating dialog. Gameplay calls it at a few tutorial moments and
// after every completed order; the store alone decides whether a dialog shows, and nothing is
// reported back.
#include "game/core/Singleton.h"

namespace sky {

class StoreReview;

class AndroidReviewManager : public Singleton<AndroidReviewManager> {
  SKY_COMPONENT(AndroidReviewManager)

  // The store review client of the last request.
  StoreReview* reviewManager = nullptr;
  int requests = 0;  // review flows asked for in this run
  int launches = 0;  // review flows launched after a successful request

  void ReviewRequest();

  static void Reflect(Reflector<AndroidReviewManager>& r);
};

}  // namespace sky
