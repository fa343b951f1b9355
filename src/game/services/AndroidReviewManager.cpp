/*
 * Runs the store's two-step review flow: a request first, then, from its answer, the launch with
 * the information that came back. Both steps use the client fetched at the start of the latest
 * request.
 */
#include "game/services/AndroidReviewManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/StoreReview.h"

namespace sky {

void AndroidReviewManager::ReviewRequest() {
  reviewManager = scene().services().Get<StoreReview>();
  if (!reviewManager) {
    Log::Warning("Review: no store review service in this run");
    return;
  }
  ++requests;
  // The answer may come after this object is gone, so the callback holds a Ref and resolves it
  // again.
  Ref<AndroidReviewManager> self(this);
  reviewManager->RequestReviewFlow([self](const Result<ReviewInfo>& info) {
    AndroidReviewManager* m = self.Get();
    if (!m) return;
    if (!info) {
      Log::Warning("Error");
      return;
    }
    if (!m->reviewManager) return;
    ++m->launches;
    m->reviewManager->LaunchReviewFlow(info.Value(), [] {});
  });
}

void AndroidReviewManager::Reflect(Reflector<AndroidReviewManager>& r) {
  r.Field("requests", &AndroidReviewManager::requests);
  r.Field("launches", &AndroidReviewManager::launches);
  r.Op("ReviewRequest", &AndroidReviewManager::ReviewRequest);
}

}  // namespace sky
