#include "game/flow/TutorialManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "platform/KeyValueStore.h"

namespace sky {

bool TutorialManager::IsRunning() {
  TutorialManager* t = Instance();
  return t && t->isTutorial;
}

void TutorialManager::Hint(const std::string& text) {
  if (TutorialManager* t = Instance()) t->ShowInstruction(text);
}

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

// ---- game flow ----

void TutorialManager::PlaceMarker(GameObject* templ, Transform* on) {
  if (!templ || !on) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  lastHeighLighter = Ref<GameObject>(scene().Instantiate(*templ, on));
  lastHeighLighter->SetActive(true);
}

void TutorialManager::SetBlend() {
  CameraBrain* b = brain.Get();
  if (!b) return;
  // A second swap before the reset would save the stand-in as the brain's own blend.
  if (!blendSwapped_) _default = b->defaultBlend;
  b->defaultBlend = blend;
  blendSwapped_ = true;
}

void TutorialManager::ResetBlendToDefault() {
  CameraBrain* b = brain.Get();
  if (!b || !blendSwapped_) return;
  b->defaultBlend = _default;
  blendSwapped_ = false;
}

void TutorialManager::ShowHeighLighterOnSlider() {
  if (!isTutorial) return;
  PlaceMarker(SliderHeighLighter ? SliderHeighLighter.Get() : TutorialFader1.Get(), slider.Get());
}

void TutorialManager::OnClickRefuel() {
  if (!isTutorial) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  if (fuelBtn) fuelBtn->interactable = false;
  if (_throtal) _throtal->interactable = true;
  ShowHeighLighterOnSlider();
}

void TutorialManager::TutorialEnd() {
  // Also outside a running tutorial (a scene that starts without it): the completion is
  // stored, so the first-run cash is not given again.
  const bool wasRunning = isTutorial;
  if (BackBtn) BackBtn->interactable = true;
  GameManager* gm = GameManager::Instance();
  if (wasRunning && gm) gm->ReportAnalyticsEvent("tutorial_complete");
  if (gm && gm->OrderBtn) {
    gm->OrderBtn->gameObject().SetActive(true);
    gm->OrderBtn->SetEnabled(true);
    gm->OrderBtn->interactable = true;
  }
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::TutorialCompleted.Set(*store, true);
  for (auto& o : TutorialRunway)
    if (o) o->SetActive(true);
  if (gm)
    for (auto& r : gm->AllRunways)
      if (r) r->gameObject().SetActive(true);
  if (baseIsland) baseIsland->SetActive(true);
  if (wasRunning) Log::Info("Tutorial completed");
  isTutorial = false;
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
  // ---- game flow ----
  r.Field("brain", &TutorialManager::brain);
  r.Field("blend", &TutorialManager::blend);
  r.Field("_default", &TutorialManager::_default);
  r.Field("slider", &TutorialManager::slider);
  r.Field("SliderHeighLighter", &TutorialManager::SliderHeighLighter);
  r.Field("fuelBtn", &TutorialManager::fuelBtn);
  r.Field("BackBtn", &TutorialManager::BackBtn);
  r.Op("SetBlend", &TutorialManager::SetBlend);
  r.Op("ResetBlendToDefault", &TutorialManager::ResetBlendToDefault);
  r.Op("ShowHeighLighterOnSlider", &TutorialManager::ShowHeighLighterOnSlider);
  r.Op("OnClickRefuel", &TutorialManager::OnClickRefuel);
  r.Op("TutorialEnd", &TutorialManager::TutorialEnd);
  // ---- cargo and economy ----
  r.Op("OnclickBatteryButton", &TutorialManager::OnclickBatteryButton);
  // Takes the pick-up button's object: listed so scripts find it, though they cannot pass one.
  r.Op("OnclickTakeButton", &TutorialManager::OnclickTakeButton);
  ReflectBuilding(r);
  // ---- orders ----
  r.Op("OnOrderAccept", &TutorialManager::OnOrderAccept);
  r.Op("HeighlightCargoBtn", &TutorialManager::HeighlightCargoBtn);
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


}  // namespace sky
