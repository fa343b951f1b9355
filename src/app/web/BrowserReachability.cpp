#ifdef __EMSCRIPTEN__
#include "app/web/BrowserReachability.h"

#include <emscripten.h>

namespace sky {

NetworkReachability BrowserReachability::Current() const {
  const bool online = simulated_ ? *simulated_ : EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace sky
#endif
