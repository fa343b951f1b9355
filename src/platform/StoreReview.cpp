/*
 * Counts and logs each request and launch, then hands the callback to the main-thread queue
 * instead of calling it directly.
 */
#include "platform/StoreReview.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace sky {

void DesktopStoreReview::RequestReviewFlow(std::function<void(const Result<ReviewInfo>&)> done) {
  int id = ++requests_;
  // Copied with the id, so a SetFails or another request made before the queued task runs cannot
  // change this answer.
  bool fails = fails_;
  Log::Info("Store review: review flow requested");
  if (!done) return;
  mainThread_.Post([done = std::move(done), id, fails] {
    if (fails)
      done(Result<ReviewInfo>::Failure("The review service is unavailable"));
    else
      done(ReviewInfo{id});
  });
}

void DesktopStoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
  ++launches_;
  Log::Info("Store review: review flow {} launched (no store on desktop; nothing shown)", info.requestId);
  if (done) mainThread_.Post(std::move(done));
}

}  // namespace sky
