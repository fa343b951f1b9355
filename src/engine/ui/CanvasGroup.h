#pragma once
// Fades and gates a whole UI subtree: its alpha multiplies every picture below, a group that
// is not interactable makes every control below refuse, and one that does not block raycasts
// lets taps pass through its subtree. ignoreParentGroups stops the effect of groups above.
#include "engine/Component.h"

namespace sky {

class CanvasGroup final : public Component {
  SKY_COMPONENT(CanvasGroup)

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(Reflector<CanvasGroup>& r);
};

}  // namespace sky
