#include "game/flight/InputManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/building/PlanEditManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

namespace sky {

void InputManager::ReloadScene() {
  if (TutorialManager::IsRunning()) {
    // A crash in the tutorial starts it over with its cash. Our runtime has no scene loader, so
    // the game scene is not reloaded: the rebuild below takes the player back to the hangar.
    if (CurrencyManager* cash = CurrencyManager::Instance()) cash->SetDefaultCash();
    Log::Info("InputManager: tutorial crash; cash reset, rebuilding in place");
  }
  if (PlanEditManager* edit = PlanEditManager::Instance()) edit->lastOpenPanel.clear();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->lastGenralInstruction = gm->GenralInstruction && gm->GenralInstruction->activeSelf();
  if (gm->GenralInstruction) gm->GenralInstruction->SetActive(false);
  gm->instructionLastState = gm->instruction && gm->instruction->activeSelf();
  if (gm->instruction) gm->instruction->SetActive(false);
  gm->CrashEdit();
  gm->isRebuilding = true;
  gm->OnClickPlay1();
  gm->IsAutoLanding = false;
}

void InputManager::Reflect(Reflector<InputManager>& r) { r.Op("ReloadScene", &InputManager::ReloadScene); }

}  // namespace sky
