#pragma once
// The popups that unlock a roster plane: PlaneUnlockBYAd by a rewarded ad (locked-plane
// selection, edit mode after a crash); UnlockPopUp by an ad or for free (the first-claim
// gift of the second plane).
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "game/building/PlanesInventory.h"

namespace sky {

class PlaneUnlockBYAd : public Component {
  SKY_COMPONENT(PlaneUnlockBYAd)

  Ref<Image> planIcon;
  PlanesInventory airplaneToUnlock;

  void OnInit(PlanesInventory pi);
  // The watch-ad button: the plane unlocks once the reward is earned.
  void UnlockAirPlane1();
  // What the reward does: unlock, save, back to edit mode, close, report.
  void GiveReward();

  static void Reflect(Reflector<PlaneUnlockBYAd>& r);
};

class UnlockPopUp : public Component {
  SKY_COMPONENT(UnlockPopUp)

  Ref<Image> planIcon;
  PlanesInventory airplaneToUnlock;

  void OnInit(PlanesInventory pi);
  void UnlockAirPlane();   // the watch-ad button
  void UnlockAirPlane1();  // the free button: the second plane, at once
  void GiveReward();

  static void Reflect(Reflector<UnlockPopUp>& r);
};

}  // namespace sky
