#pragma once
// The store's in-app review flow: ask for a flow (asynchronous, may fail), then launch it.
// Whether a dialog shows, and what the player does in it, is never reported back.
#include <functional>
#include <string>

#include "platform/Result.h"

namespace sky {

class MainThreadQueue;

// What a successful request hands to the launch.
struct ReviewInfo {
  int requestId = 0;
};

class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void RequestReviewFlow(std::function<void(const Result<ReviewInfo>&)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

// Desktop has no store: it logs the request and the launch. `fails` makes every request fail
// (settings file), as a store without quota or connection would.
class DesktopStoreReview final : public StoreReview {
 public:
  DesktopStoreReview(MainThreadQueue& mainThread, bool fails) : mainThread_(mainThread), fails_(fails) {}
  void RequestReviewFlow(std::function<void(const Result<ReviewInfo>&)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
  void SetFails(bool fails) { fails_ = fails; }
  int Requests() const { return requests_; }
  int Launches() const { return launches_; }

 private:
  MainThreadQueue& mainThread_;
  bool fails_;
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace sky
