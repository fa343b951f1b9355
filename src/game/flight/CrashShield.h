#pragma once
// The crash-shield popup: shows how many shields are held and, when there is one, gives the
// plane a shield that turns its next crash into a dodge.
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

  static void Reflect(Reflector<CrashShield>& r);
};

}  // namespace sky
