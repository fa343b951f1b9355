/*
 * Asks the page's JavaScript for the connection state afresh on each call, keeping nothing between
 * calls.
 */
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserReachability.h"

#include <emscripten.h>

namespace sky {

// onLine is a bare yes or no, so mobile data also comes back as the local network.
NetworkReachability BrowserReachability::DeviceAnswer() const {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                          : NetworkReachability::NotReachable;
}

}  // namespace sky
#endif
