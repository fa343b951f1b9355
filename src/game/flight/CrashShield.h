#pragma once
// The crash-shield popup: gives the plane a shield that turns its next crash into a dodge,
// from a stored shield when there is one, or for a rewarded ad (nothing in the game stores
// shields, so without the ad the popup would offer nothing).
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace sky {

class CrashShield : public Singleton<CrashShield> {
  SKY_COMPONENT(CrashShield)

  Ref<GameObject> PopUp;
  Ref<Button> activate;

  // Shows the popup; activate is interactable exactly when a shield is stored.
  void Open();
  void Activate();
  // A rewarded ad whose reward is a shield on the plane; the stored count is not touched.
  void ActivateByAd();

  static void Reflect(Reflector<CrashShield>& r);
};

}  // namespace sky
