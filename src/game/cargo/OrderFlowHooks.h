#pragma once
// What the order screen and the radio need from the game manager and the tutorial, in one
// place. Without a game manager (a bare test scene) the order flow keeps its own acceptance
// flag, so the radio and the cards still agree with each other.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/building/PlaneUnlockBYAd.h"  // the new-plane popup
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

namespace sky::OrderFlow {

namespace detail {
inline bool& LocalAcceptedFlag() {
  static bool accepted = false;
  return accepted;
}
}  // namespace detail

// `GameManager.isOrderAccepted`: set by an acceptance, cleared when the radio call ends.
inline bool& OrderAccepted(GameManager* gm = GameManager::Instance()) {
  return gm ? gm->isOrderAccepted : detail::LocalAcceptedFlag();
}

// Hides the game manager's call instruction, where the scene has one.
inline void HideCallInstruction(GameManager* gm = GameManager::Instance()) {
  if (gm && gm->callInstruction) gm->callInstruction->SetActive(false);
}

// The first-claim gift: the roster's second plane is unlocked and stored, and the new-plane
// popup opens for it. Returns false when there is no second plane to give.
inline bool UnlockSecondPlane(GameManager* gm = GameManager::Instance(),
                              TutorialManager* tm = TutorialManager::Instance()) {
  if (!gm || gm->allPlanes.size() < 2) return false;
  gm->allPlanes[1].isUnlock = true;
  gm->SavePlaneUnlocks();
  if (tm)
    if (UnlockPopUp* popup = tm->newplaneUnlockPopUP.Get()) popup->OnInit(gm->allPlanes[1]);
  return true;
}

}  // namespace sky::OrderFlow
