/*
 * Handles choosing a cargo kind and taking it one unit at a time. SelectItem moves the shared
 * frame to this button and points the single Take button at it; a press then runs PurchaseItem,
 * which adds to the hold, informs the tutorial and radio, and refreshes the panel.
 */
#include "game/cargo/MyPurchaseAbleItem1.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryManager.h"
#include "game/cargo/callUiHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

#include <string>

namespace sky {
namespace {

Button* TakeButton() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->TakeBtn.Get() : nullptr;
}

}  // namespace

void MyPurchaseAbleItem1::Awake() {
  TutorialManager* tutorial = TutorialManager::Instance();
  // During the tutorial Take starts disabled, and SelectItem enables it once a kind has been
  // chosen.
  if (tutorial && tutorial->isTutorial)
    if (Button* take = TakeButton()) take->interactable = false;
  ShowOwnCount();
}

// Polls the hold each fixed step, so the number also follows changes made elsewhere, such as a
// delivery or a cleared hold.
void MyPurchaseAbleItem1::FixedUpdate() { ShowOwnCount(); }

void MyPurchaseAbleItem1::ShowOwnCount() {
  Text* text = ownQuantity.Get();
  InventoryManager* hold = InventoryManager::Instance();
  if (text && hold) text->text = std::to_string(hold->GetCount(itemName));
}

void MyPurchaseAbleItem1::SelectItem() {
  // The old frame is hidden before the new one is shown; the other way round, selecting the same
  // button twice would leave it without a frame.
  if (GameObject* shown = LastHeighLighter.Get()) shown->SetActive(false);
  LastHeighLighter = HeighLighter;
  if (GameObject* frame = LastHeighLighter.Get()) frame->SetActive(true);
  Button* take = TakeButton();
  if (take) take->interactable = true;
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->OnclickBatteryButton();
  if (take) {
    // All buttons share one Take button, so without this a press would also take each kind
    // selected earlier.
    take->onClick.RemoveAllListeners();
    Ref<MyPurchaseAbleItem1> self(this);
    take->onClick.AddListener([self] {
      // Taking rebinds the Take button (the panel refresh selects a button again), which
      // drops this listener while it runs: work only from a local copy of the capture.
      Ref<MyPurchaseAbleItem1> target = self;
      if (MyPurchaseAbleItem1* item = target.Get()) item->PurchaseItem();
    });
  }
}

void MyPurchaseAbleItem1::PurchaseItem() {
  // Every step after the first runs even when the hold refused the unit.
  if (InventoryManager* hold = InventoryManager::Instance()) hold->AddItem(itemName, 1);
  ShowOwnCount();
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->OnclickTakeButton(&gameObject());
  AirportRequestHandler* handler = AirportRequestHandler::Instance();
  if (!handler) return;
  // The request is null after a completion, so it is tested before its call text is used.
  if (handler->requests && handler->isReuestServed())
    if (callUiHandler* radio = handler->callUi.Get()) radio->SetText(handler->requests->callText.afterPickOrder);
  // Comes last because it can rebind Take, and it must see the hold with the new unit in it.
  handler->RefreshPanelInventoryItems(AirportRequestHandler::PlaneCurrentRunway());
}

void MyPurchaseAbleItem1::Reflect(Reflector<MyPurchaseAbleItem1>& r) {
  r.Field("itemName", &MyPurchaseAbleItem1::itemName);
  r.Field("ownQuantity", &MyPurchaseAbleItem1::ownQuantity);
  r.Field("HeighLighter", &MyPurchaseAbleItem1::HeighLighter);
  r.Property<Ref<GameObject>>("LastHeighLighter", [](MyPurchaseAbleItem1&) { return LastHeighLighter; });
  r.Op("SelectItem", &MyPurchaseAbleItem1::SelectItem);
  r.Op("PurchaseItem", &MyPurchaseAbleItem1::PurchaseItem);
}

}  // namespace sky
