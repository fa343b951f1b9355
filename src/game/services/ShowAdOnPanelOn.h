#pragma once
// On a panel: each time the panel opens, an event interstitial is asked for (the pacing
// decides whether one shows).
#include "engine/Component.h"

namespace sky {

class ShowAdOnPanelOn : public Component {
  SKY_COMPONENT(ShowAdOnPanelOn)

  void OnEnable() override;

  static void Reflect(Reflector<ShowAdOnPanelOn>& r) { (void)r; }
};

}  // namespace sky
