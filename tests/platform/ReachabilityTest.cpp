#include "platform/Reachability.h"

#include <gtest/gtest.h>

#include <optional>

namespace sky {
namespace {

// A device whose own answer the test sets, as the desktop's interfaces or the browser's online
// flag would give it.
class StubDevice final : public PinnableReachability {
 public:
  bool online = true;

 protected:
  NetworkReachability DeviceAnswer() const override {
    return online ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
  }
};

// Automation's `network` pins the answer over whatever the device says; pinning nothing gives
// the device its say again.
TEST(Reachability, APinnedAnswerOutranksTheDeviceUntilItIsLifted) {
  struct Case {
    std::optional<bool> pin;
    bool deviceOnline;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {std::nullopt, true, NetworkReachability::ReachableViaCarrierDataNetwork},
      {std::nullopt, false, NetworkReachability::NotReachable},
      {true, false, NetworkReachability::ReachableViaLocalAreaNetwork},
      {false, true, NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    StubDevice device;
    device.online = c.deviceOnline;
    device.Simulate(!c.pin);  // an earlier pin, to be replaced
    device.Simulate(c.pin);
    EXPECT_EQ(device.Current(), c.expected) << "pin " << (c.pin ? (*c.pin ? "up" : "down") : "none") << ", device "
                                            << (c.deviceOnline ? "online" : "offline");
    EXPECT_EQ(device.IsReachable(), c.expected != NetworkReachability::NotReachable);
  }
}

}  // namespace
}  // namespace sky
