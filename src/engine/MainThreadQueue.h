#pragma once
// Work finished on another thread (an HTTP reply, an SDK callback) is posted here and
// run on the main thread at the start of the next frame, so game code never needs locks.
#include <functional>
#include <mutex>
#include <vector>

namespace sky {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }

  // Runs what was posted before the call; work posted while draining waits for the next one.
  size_t Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& w : batch) w();
    return batch.size();
  }

  bool Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sky
