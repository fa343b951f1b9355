#pragma once
// Whether the device reports a network connection. Nothing is sent to test it.
#include <optional>

namespace sky {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability Current() const = 0;
  bool IsReachable() const { return Current() != NetworkReachability::NotReachable; }
  // Pins the answer (automation `network`, tests); nothing returns to the device's own answer.
  virtual void Simulate(std::optional<bool> reachable) = 0;
};

// A device's own answer, until automation pins one.
class PinnableReachability : public Reachability {
 public:
  NetworkReachability Current() const final {
    if (!pinned_) return DeviceAnswer();
    return *pinned_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  void Simulate(std::optional<bool> reachable) final { pinned_ = reachable; }

 protected:
  virtual NetworkReachability DeviceAnswer() const = 0;

 private:
  std::optional<bool> pinned_;
};

// The desktop's answer: reachable when any network interface other than loopback is up and
// has an address.
class DeviceReachability final : public PinnableReachability {
 protected:
  NetworkReachability DeviceAnswer() const override;
};

// Answers what it was told; the double for tests and headless runs.
class SettableReachability final : public Reachability {
 public:
  explicit SettableReachability(bool reachable = true) : reachable_(reachable) {}
  NetworkReachability Current() const override {
    return reachable_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  void Simulate(std::optional<bool> reachable) override { reachable_ = reachable.value_or(true); }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace sky
