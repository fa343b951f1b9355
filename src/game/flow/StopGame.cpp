#include "game/flow/StopGame.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

void StopGame::OnEnable() {
  Ref<StopGame> self(this);
  pending_ = scene().scheduler().Invoke(this, delay1, [self] {
    StopGame* s = self.Get();
    if (!s || !s->gameObject().activeInHierarchy()) return;
    Time& time = s->scene().time();
    if (time.timeScale > 0.0f) {
      time.timeScale = 0.0f;
      s->isStopbyMe = true;
    }
  });
}

void StopGame::OnDisable() {
  // A freeze still waiting would otherwise land after the panel has closed, if it reopened.
  scene().scheduler().Cancel(pending_);
  pending_ = {};
  if (isStopbyMe) {
    scene().time().timeScale = 1.0f;
    isStopbyMe = false;
  }
}

void StopGame::Reflect(Reflector<StopGame>& r) {
  r.Field("delay1", &StopGame::delay1).Field("isStopbyMe", &StopGame::isStopbyMe);
}

}  // namespace sky
