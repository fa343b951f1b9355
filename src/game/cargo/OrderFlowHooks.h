#pragma once
// What the order screen and the radio need from the game manager, whose fields are added by
// the game flow and the roster as they are built. Each hook reaches the member when this build
// has it; until then the order flow keeps its own acceptance flag, so the radio and the cards
// still agree with each other.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#if __has_include("game/building/PlaneUnlockBYAd.h")
#include "game/building/PlaneUnlockBYAd.h"  // the new-plane popup
#endif

namespace sky::OrderFlow {

namespace detail {
inline bool& LocalAcceptedFlag() {
  static bool accepted = false;
  return accepted;
}
inline void Hide(GameObject* go) {
  if (go) go->SetActive(false);
}
inline void Hide(Component* c) {
  if (c) c->gameObject().SetActive(false);
}
}  // namespace detail

// `GameManager.isOrderAccepted`: set by an acceptance, cleared when the radio call ends.
template <typename G = GameManager>
bool& OrderAccepted(G* gm = GameManager::Instance()) {
  if constexpr (requires { gm->isOrderAccepted; }) {
    if (gm) return gm->isOrderAccepted;
  }
  return detail::LocalAcceptedFlag();
}

// Hides the game manager's call instruction, where the scene has one.
template <typename G = GameManager>
void HideCallInstruction(G* gm = GameManager::Instance()) {
  if constexpr (requires { gm->callInstruction.Get(); }) {
    if (gm) detail::Hide(gm->callInstruction.Get());
  }
}

// The first-claim gift: the roster's second plane is unlocked and stored, and the new-plane
// popup opens for it. Returns false when there is no second plane to give.
template <typename G = GameManager, typename T = TutorialManager>
bool UnlockSecondPlane(G* gm = GameManager::Instance(), T* tm = TutorialManager::Instance()) {
  if (!gm) return false;
  if constexpr (requires {
                  gm->allPlanes[1].isUnlock;
                  gm->SavePlaneUnlocks();
                }) {
    if (gm->allPlanes.size() < 2) return false;
    gm->allPlanes[1].isUnlock = true;
    gm->SavePlaneUnlocks();
    if constexpr (requires { tm->newplaneUnlockPopUP.Get()->OnInit(gm->allPlanes[1]); }) {
      if (tm)
        if (auto* popup = tm->newplaneUnlockPopUP.Get()) {
          popup->OnInit(gm->allPlanes[1]);
        }
    }
    return true;
  } else {
    (void)tm;
    Log::Info("OrderCompleteScreen: no plane roster in this build; the first-claim gift is not given");
    return false;
  }
}

inline bool InTutorial() {
  TutorialManager* t = TutorialManager::Instance();
  return t && t->isTutorial;
}

}  // namespace sky::OrderFlow
