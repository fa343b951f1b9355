/*
 * Gates the cargo panel on the plane's state and keeps its neighbours in step as it opens and
 * closes. Open asks PlaneStands before it touches anything, then fills the panel, hides the
 * landing popup and shows itself. Each reference is looked up and tested at its use, so a missing
 * neighbour skips its own step, while a missing plane refuses the opening.
 */
#include "game/scene/PanelRules.h"

#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

namespace sky {

bool CargoPanelControl::PlaneStands(const SimpleAirPlaneController& p) {
  if (p.airplaneState == AirplaneState::Landing) return true;
  // Takeoff covers both waiting and rolling, so the speed decides: 0 counts as standing, 0.1 does
  // not.
  return p.airplaneState == AirplaneState::Takeoff && p.currentSpeed <= 0.0f;
}

bool CargoPanelControl::Open() {
  SimpleAirPlaneController* p = plane.Get();
  if (!p || !PlaneStands(*p)) return false;
  if (AirportRequestHandler* h = requests.Get()) h->RefreshPanelInventoryItems(p->currentRunway.Get());
  if (GameManager* g = gameManager.Get(); g && g->landingPOpUp) g->landingPOpUp->gameObject().SetActive(false);
  gameObject().SetActive(true);
  if (TutorialManager* t = tutorial.Get()) t->ShowInstruction("");
  return true;
}

void CargoPanelControl::Close() {
  // The last lit frame is kept class-wide, so it is reached here without knowing its item.
  if (GameObject* frame = MyPurchaseAbleItem1::LastHeighLighter.Get()) frame->SetActive(false);
  if (Button* t = take.Get()) t->interactable = false;
  gameObject().SetActive(false);
  // The game manager's close re-points the arrows: with the cargo aboard, at the destination.
  if (GameManager* g = gameManager.Get()) g->OnCloseInventory();
}

void CargoPanelControl::Reflect(Reflector<CargoPanelControl>& r) {
  r.Field("plane", &CargoPanelControl::plane)
      .Field("requests", &CargoPanelControl::requests)
      .Field("gameManager", &CargoPanelControl::gameManager)
      .Field("tutorial", &CargoPanelControl::tutorial)
      .Field("take", &CargoPanelControl::take);
  r.Op("Open", &CargoPanelControl::Open);
  r.Op("Close", &CargoPanelControl::Close);
}

}  // namespace sky
