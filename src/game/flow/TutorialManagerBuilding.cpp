// ---- building ----
// The tutorial's steps in the hangar: catalogue tiles and part-kind buttons.
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/TutorialManager.h"

namespace sky {

void TutorialManager::HeighLightScrol(Transform* item) {
  if (!isTutorial) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  lastHeighLighter = nullptr;
  if (EventSystem* events = EventSystem::current(scene())) {
    events->SetEnabled(false);
    // Remembered so that ShowHeighLighter re-enables this same event system, even if another one
    // has become current during the 0.3 s.
    heldEvents_ = events;
  }
  _pos = item;
  scene().scheduler().Invoke(this, 0.3, [this] { ShowHeighLighter(); });
}

void TutorialManager::ShowHeighLighter() {
  // Re-enabled before the checks below, so a missing template or target cannot leave input
  // switched off.
  if (EventSystem* events = heldEvents_.Get()) events->SetEnabled(true);
  heldEvents_ = nullptr;
  // A scene without the list template uses the general button marker instead.
  GameObject* templ = TutorialScroller ? TutorialScroller.Get() : TutorialFader1.Get();
  Transform* on = _pos.Get();
  if (!templ || !on) return;
  lastHeighLighter = Ref<GameObject>(scene().Instantiate(*templ, on));
  lastHeighLighter->SetActive(true);
}

void TutorialManager::HeighLightButton() {
  if (!isTutorial) return;
  if (lastHeighLighter) scene().Destroy(lastHeighLighter.Get());
  lastHeighLighter = nullptr;
  // Once currentButton has passed the last entry the call ends here, with the old marker already
  // destroyed and the hint unchanged.
  if (currentButton < 0 || static_cast<size_t>(currentButton) >= AirPlanBtns.size()) return;
  const size_t i = static_cast<size_t>(currentButton);
  // With four buttons and three hints, the fourth call marks position 3 and leaves the third hint
  // on the bar.
  if (i < instructions.size()) ShowInstruction(instructions[i]);
  PlaceMarker(TutorialFader ? TutorialFader.Get() : TutorialFader1.Get(), AirPlanBtns[i].Get());
  ++currentButton;
}

void TutorialManager::OnItemPlaced() {
  if (!isTutorial) return;
  // With two buttons, the first part placed finds currentButton at 1 and marks the second; the
  // next finds 2 and hides the marker.
  if (currentButton >= 0 && static_cast<size_t>(currentButton) < AirPlanBtns.size()) HeighLightButton();
  else HideHeighlighterSimple();
}

void TutorialManager::ReflectBuilding(Reflector<TutorialManager>& r) {
  r.Field("TutorialScroller", &TutorialManager::TutorialScroller);
  r.Field("TutorialFader", &TutorialManager::TutorialFader);
  r.Field("AirPlanBtns", &TutorialManager::AirPlanBtns);
  r.Field("instructions", &TutorialManager::instructions);
  r.Field("currentButton", &TutorialManager::currentButton);
  r.Op("HeighLightScrol", &TutorialManager::HeighLightScrol);
  r.Op("HeighLightButton", &TutorialManager::HeighLightButton);
  r.Op("OnItemPlaced", &TutorialManager::OnItemPlaced);
}

}  // namespace sky
