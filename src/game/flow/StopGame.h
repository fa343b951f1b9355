#pragma once
// On a panel: freezes the game (time scale 0) a moment after the panel opens, and unfreezes
// it when the panel closes, but only if this panel was the one that froze it.
#include "engine/Component.h"
#include "engine/Scheduler.h"

namespace sky {

class StopGame : public Component {
  SKY_COMPONENT(StopGame)

  float delay1 = 0.0f;
  bool isStopbyMe = false;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<StopGame>& r);

 private:
  InvokeHandle pending_;
};

}  // namespace sky
