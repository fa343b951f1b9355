#pragma once
// The connection state in a browser: the page sees no network interfaces, so the browser's own
// idea of the connection (navigator.onLine) counts. The web host hands it to the platform
// services in place of the desktop's DeviceReachability (PlatformConfig::deviceReachability).
#ifdef __EMSCRIPTEN__
#include "platform/Reachability.h"

namespace sky {

class BrowserReachability final : public PinnableReachability {
 protected:
  NetworkReachability DeviceAnswer() const override;
};

}  // namespace sky
#endif
