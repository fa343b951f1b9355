#include "game/flow/TutorialManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/economy/StoredKeys.h"
#include "game/flow/GameManager.h"
#include "platform/KeyValueStore.h"

namespace sky {

// ---- flight ----

void TutorialManager::ShowInstruction(std::string text) {
  if (instructionText) instructionText->text = text;
  if (Instruction) Instruction->SetActive(!text.empty());
}

void TutorialManager::HeighLightitem(Transform* item) {
  if (!isTutorial || !item || !TutorialFader1) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  lastHeighLighter = Ref<GameObject>(scene().Instantiate(*TutorialFader1, item));
  lastHeighLighter->SetActive(true);
}

void TutorialManager::HideHeighlighter() {
  if (!isTutorial) return;
  isjoystickTutorialRuning = false;
  if (lastHeighLighter) lastHeighLighter->SetActive(false);
}

void TutorialManager::HideHeighlighterSimple() {
  if (!isTutorial) return;
  if (lastHeighLighter) lastHeighLighter->SetActive(false);
}

void TutorialManager::Reflect(Reflector<TutorialManager>& r) {
  r.Field("isTutorial", &TutorialManager::isTutorial);
  // ---- flight ----
  r.Field("Instruction", &TutorialManager::Instruction);
  r.Field("instructionText", &TutorialManager::instructionText);
  r.Field("_throtal", &TutorialManager::_throtal);
  r.Field("baseIsland", &TutorialManager::baseIsland);
  r.Field("TutorialRunway", &TutorialManager::TutorialRunway);
  r.Field("CargoBtn", &TutorialManager::CargoBtn);
  r.Field("TutorialFader1", &TutorialManager::TutorialFader1);
  r.Field("lastHeighLighter", &TutorialManager::lastHeighLighter);
  r.Field("isjoystickTutorialRuning", &TutorialManager::isjoystickTutorialRuning);
  r.Op("ShowInstruction", &TutorialManager::ShowInstruction);
  r.Op("HeighLightitem", &TutorialManager::HeighLightitem);
  r.Op("HideHeighlighter", &TutorialManager::HideHeighlighter);
  r.Op("HideHeighlighterSimple", &TutorialManager::HideHeighlighterSimple);
  // ---- cargo and economy ----
  r.Op("OnclickBatteryButton", &TutorialManager::OnclickBatteryButton);
  // Takes the pick-up button's object: listed so scripts find it, though they cannot pass one.
  r.Op("OnclickTakeButton", &TutorialManager::OnclickTakeButton);
  // ---- orders ----
  r.Op("OnOrderAccept", &TutorialManager::OnOrderAccept);
  r.Op("HeighlightCargoBtn", &TutorialManager::HeighlightCargoBtn);
  r.Op("TutorialEnd", &TutorialManager::TutorialEnd);
}

// ---- cargo and economy ----
// The highlight moves, camera holds and the cargo panel close of these steps belong to the
// tutorial's own steps; what the cargo hold needs is that the taken button goes away.
void TutorialManager::OnclickBatteryButton() {
  if (!isTutorial) return;
}

void TutorialManager::OnclickTakeButton(GameObject* button) {
  if (!isTutorial) return;
  if (button) button->SetActive(false);
}

// ---- orders ----

void TutorialManager::OnOrderAccept() {
  if (!isTutorial) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  lastHeighLighter = nullptr;
  if (_throtal) _throtal->interactable = true;
}

void TutorialManager::HeighlightCargoBtn() {
  if (!isTutorial || !CargoBtn) return;
  if (Button* b = CargoBtn->gameObject().GetComponent<Button>()) b->interactable = true;
  HeighLightitem(CargoBtn.Get());
}

void TutorialManager::TutorialEnd() {
  if (GameManager* gm = GameManager::Instance())
    if (Button* order = gm->OrderBtn.Get()) {
      order->gameObject().SetActive(true);
      order->SetEnabled(true);
    }
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::TutorialCompleted.Set(*store, true);
  for (Ref<GameObject>& r : TutorialRunway)
    if (r) r->SetActive(true);
  if (baseIsland) baseIsland->SetActive(true);
  if (isTutorial) Log::Info("Tutorial completed");
  isTutorial = false;
}

}  // namespace sky
