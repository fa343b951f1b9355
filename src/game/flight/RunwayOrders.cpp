// The order side of a runway: what a landing tells the order book, the radio lines it plays,
// and the Order button it binds. The landing itself is in Runway.cpp.
#include "game/flight/Runway.h"

#include "game/core/Strings.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/callUiHandler.h"
#include "game/flight/FlightServices.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

#include <algorithm>

namespace sky {
namespace {

// The runway's own handler reference wins and the global instance is the fallback. Both can be
// missing, so the callers in this file test the result before using it.
AirportRequestHandler* Handler(const Runway& r) {
  if (AirportRequestHandler* h = r.airportRequestHandler.Get()) return h;
  return AirportRequestHandler::Instance();
}

void ShowFlightPanel() {
  if (GameManager* gm = GameManager::Instance()) gm->ShowUI();
}

// "we still need 2 more Medicine and 1 more Tools": every line of the request still open.
Conversation StillNeedLine(const AirportRequestHandler& h) {
  // The list is joined pairwise from the left: with open lines A, B and C, A and B are joined
  // first, then that text is joined with C. With no open line, `items` stays empty and the
  // sentence is still formatted around it.
  std::string items;
  for (const CargoRequest& line : h.GetCurrentRequests()) {
    if (line.isFulfilled) continue;
    const std::string more =
        Strings::Plural("radio.moreCargo", line.quantity,
                        {{"cargo", Strings::Plural("cargo." + ToString(line.itemName), line.quantity)}});
    items = items.empty() ? more : Strings::Format("radio.andList", {{"first", items}, {"next", more}});
  }
  Conversation c;
  c.Text = Strings::Format("radio.stillNeed", {{"items", items}});
  return c;
}

// Plays the still-need call, after a copy of the thanks lines when `withThanks`.
void PlayStillNeed(AirportRequestHandler& h, bool withThanks) {
  callUiHandler* radio = h.callUi.Get();
  // The request is needed as well as the radio, because the caller's portrait is read from it
  // further down.
  if (!radio || !h.requests) return;
  std::vector<Conversation> lines;
  // This is a copy, so adding the still-need line leaves the handler's own thanks lines as they
  // were.
  if (withThanks) lines = h.ThankYoudialogues;
  lines.push_back(StillNeedLine(h));
  if (Image* portrait = radio->callerIcon.Get()) {
    portrait->sprite = h.requests->callText.CallerIcon;
    portrait->SetNativeSize();
  }
  radio->StartDialogue(lines);
  radio->ShowCargo(h.GetCurrentRequests());
}

void HideRadio(AirportRequestHandler& h) {
  if (callUiHandler* radio = h.callUi.Get()) radio->gameObject().SetActive(false);
}

void HighlightCargoButton(TutorialManager& tutorial) { tutorial.HeighlightCargoBtn(); }

}  // namespace

void Runway::RefreshPanelInventoryItems() {
  if (AirportRequestHandler* h = Handler(*this)) h->RefreshPanelInventoryItems(this);
}

std::string Runway::LandingHint() const {
  AirportRequestHandler* h = Handler(*this);
  if (!h || !h->requests) return "";
  // While a line is still to be collected, the hint depends on whether this runway is where it can
  // be found. Once nothing remains, the after-pickup text is used.
  if (CargoRequest* line = h->remaningRequest())
    return line->canBeFoundOn == runwayName ? Strings::Text("tutorial.marker1") : h->requests->callText.fianlText;
  return h->requests->callText.afterPickOrder;
}

void Runway::DeliverHeldCargo() {
  AirportRequestHandler* h = Handler(*this);
  if (h && h->requestGenerated && h->requests && h->requests->id == runwayName) h->FullyServed();
}

// With no request the runway names itself as the target. Otherwise the pick-up airport of the
// remaining line comes first, and the request's own airport follows only when no line remains.
RunWayName Runway::NextTargetAirport() const {
  AirportRequestHandler* h = Handler(*this);
  if (!h || !h->requests) return runwayName;
  if (CargoRequest* line = h->remaningRequest()) return line->canBeFoundOn;
  return h->requests->id;
}

// Settles the order after a landing. The code reads FulfillRequest together with `requests`:
// delivered with a request still set means lines are open, so thanks and the still-need call play,
// while delivered with no request left means the order is finished.
void Runway::OrderServeAndNewOrderGenration() {
  GameManager* gm = GameManager::Instance();
  TutorialManager* tm = TutorialManager::Instance();
  AirportRequestHandler* h = Handler(*this);
  const bool tutorial = TutorialManager::IsRunning();

  if (mystoreItems.empty()) ShowFlightPanel();
  if (tm && tm->CargoBtn)
    if (Button* b = tm->CargoBtn->gameObject().GetComponent<Button>()) b->interactable = !mystoreItems.empty();

  if (tutorial && tutorialRole == TutorialRole::Destination && !(h && h->requestGenerated)) {
    TutorialManager::Hint(Strings::Text("tutorial.desktop3"));
    if (gm && gm->OrderBtn) {
      gm->OrderBtn->SetEnabled(true);
      gm->OrderBtn->gameObject().SetActive(true);
      tm->HeighLightitem(&gm->OrderBtn->transform());
    }
  }

  // The order is done: the order-complete button now leads to the thanks and the next order.
  auto finishOrder = [&](bool clearHint) {
    if (gm) {
      gm->OnLandONGround(nameOfAirport);
      if (!clearHint) gm->ShowUI();
      if (gm->orderComplete) {
        // Old listeners go first, otherwise every finished order would add one more and a single
        // click would generate several requests.
        gm->orderComplete->onClick.RemoveAllListeners();
        // The click comes later, so the listener holds a Ref and looks up the runway and its
        // handler again at that moment.
        Ref<Runway> self(this);
        gm->orderComplete->onClick.AddListener([self] {
          Runway* r = self.Get();
          AirportRequestHandler* handler = r ? Handler(*r) : nullptr;
          if (handler) handler->GenerateRequestAfterThanks(r->mystoreItems);
        });
      }
    }
    // Clearing this flag is also what lets the check at the end of the method bind the Order
    // button for the next order.
    h->requestGenerated = false;
    h->isShow = false;
    HideRadio(*h);
    if (clearHint) TutorialManager::Hint("");
  };

  if (!h) {
    ShowFlightPanel();
  } else if (h->IsRequestComplete()) {
    if (h->requests && h->requestGenerated && h->requests->id == runwayName) {
      const bool delivered = h->FulfillRequest();
      if (delivered && h->requests)
        PlayStillNeed(*h, true);
      else if (delivered)
        finishOrder(true);
      else if (h->requests)
        PlayStillNeed(*h, false);
    } else {
      ShowFlightPanel();
    }
  } else if (!I_order) {
    ShowFlightPanel();
  } else if (tutorialRole == TutorialRole::Pickup && tutorial) {
    HighlightCargoButton(*tm);
    if (SimpleAirPlaneController* plane = landingAirplaneController.Get()) plane->currentFuel = 0.0f;
    // Clearing `I_order` on every runway of this name sends a later landing there, with the
    // request still incomplete, to the plain flight panel instead of repeating the pick-up step.
    if (gm)
      for (auto& r : gm->AllRunways)
        if (r && r->runwayName == runwayName) r->I_order = false;
  } else {
    const bool delivered = h->FulfillRequest();
    if (delivered) {
      if (h->requests)
        PlayStillNeed(*h, true);
      else
        finishOrder(false);
    } else if (h->requests) {
      if (h->requests->id == runwayName)
        PlayStillNeed(*h, false);
      else
        ShowFlightPanel();
    }
  }

  if (!(h && h->requestGenerated)) BindOrderButton();
}

void Runway::GenrateOrder(std::vector<ItemName> store, RunWayName airport) {
  AirportRequestHandler* h = Handler(*this);
  if (!h) return;
  bool delivered = false;
  // A request that the hold completes at once is skipped and the next one generated; the
  // authored list is finite, so this ends after at most one pass over it.
  const size_t limit = std::max<size_t>(h->predefinedOrders.size(), 1);
  // Three authored orders allow up to three rounds, and an empty list still allows one. Another
  // round runs only when the delivery left no request behind.
  for (size_t i = 0; i < limit; ++i) {
    h->GenerateRequest(store, airport);
    if (h->IsRequestComplete()) return;
    delivered = h->FulfillRequest();
    if (!(delivered && !h->requests)) break;
  }
  // Nothing was delivered, so no thanks are due: a request not yet shown gets its opening text,
  // and one already shown gets only the still-need call.
  if (!delivered) {
    if (!h->requests) return;
    if (!h->isShow) {
      h->ShowText();
      return;
    }
    PlayStillNeed(*h, false);
    return;
  }
  if (!h->isShow) h->ShowText();
  PlayStillNeed(*h, true);
}

}  // namespace sky
