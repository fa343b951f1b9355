#include "game/flow/GameManager.h"

namespace sky {

void GameManager::Reflect(Reflector<GameManager>& r) {
  // ---- flight ----
  // ---- cargo and economy ----
  (void)r;
}

}  // namespace sky
