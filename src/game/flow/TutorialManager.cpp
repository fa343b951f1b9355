#include "game/flow/TutorialManager.h"

namespace sky {

void TutorialManager::Reflect(Reflector<TutorialManager>& r) {
  r.Field("isTutorial", &TutorialManager::isTutorial);
  // ---- flight ----
  // ---- cargo and economy ----
}

}  // namespace sky
