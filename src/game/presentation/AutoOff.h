#pragma once
// Hides its object again 1.1 s of game time after each time it is shown (short flashes).
#include "engine/Component.h"
#include "engine/Scheduler.h"

namespace sky {

class AutoOff : public Component {
  SKY_COMPONENT(AutoOff)

  static constexpr float kDelay = 1.1f;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<AutoOff>&) {}

 private:
  InvokeHandle pending_;
};

// Keeps an image invisible during the tutorial, and in its own colour otherwise.
class MakeMeTransparent : public Component {
  SKY_COMPONENT(MakeMeTransparent)

  Color origanlColor{1, 1, 1, 1};

  void Awake() override;
  void OnEnable() override;

  static void Reflect(Reflector<MakeMeTransparent>& r);
};

}  // namespace sky
