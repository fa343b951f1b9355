/*
 * Keeps the cargo hold as one line per kind and rebuilds the on-screen rows from those lines.
 * Adding, removing and clearing all change `inventory` first and then call UpdateInventoryDisplay,
 * which draws whatever the hold contains at that moment. Sums are worked out in 64 bits and
 * clamped on the way back to int. Clearing also reaches outside the hold, to the cargo panel and
 * the shared selection frame.
 */
#include "game/cargo/InventoryManager.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/InventoryUiTamplate.h"
#include "game/cargo/MyPurchaseAbleItem1.h"

#include <algorithm>
#include <climits>
#include <string>

namespace sky {
namespace {

// Counts are kept in range so that no quantity a script passes can overflow a line or the total.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

// Draws the list on the first enabling only; later changes redraw it themselves, so enabling again
// has nothing to add.
void InventoryManager::OnEnable() {
  if (displayedOnce_) return;
  displayedOnce_ = true;
  UpdateInventoryDisplay();
}

void InventoryManager::AddItem(ItemName itemName, int quantity) {
  // Compared in 64 bits so that a huge request cannot wrap round and slip past the limit.
  if (static_cast<long long>(quantity) + GetTotalInventoryCount() > kMaxTotalItems) {
    Log::Error("Cannot add items. Inventory limit reached.");
    return;
  }
  // A kind already held grows its own line instead of getting a second one. GetCount and
  // RemoveItem rely on this, as both stop at the first match.
  auto it =
      std::find_if(inventory.begin(), inventory.end(), [&](const InventoryItem& i) { return i.itemName == itemName; });
  if (it != inventory.end())
    it->quantity = ClampToInt(static_cast<long long>(it->quantity) + quantity);
  else
    inventory.emplace_back(itemName, quantity);
  Log::Info("Added {} {}(s) to inventory.", quantity, ToString(itemName));
  UpdateInventoryDisplay();
}

// Taking at least as many units as are held drops the whole line: with 3 held, removing 5 leaves
// -2, so the line is erased and no zero or negative count stays behind.
void InventoryManager::RemoveItem(ItemName itemName, int quantity) {
  auto it =
      std::find_if(inventory.begin(), inventory.end(), [&](const InventoryItem& i) { return i.itemName == itemName; });
  if (it != inventory.end()) {
    const long long left = static_cast<long long>(it->quantity) - quantity;
    if (left <= 0)
      inventory.erase(it);
    else
      it->quantity = ClampToInt(left);
    // `it` may have been erased by now, so the message uses only the arguments.
    Log::Info("Removed {} {}(s) from inventory.", quantity, ToString(itemName));
  } else {
    Log::Warning("Item not found: {}", ToString(itemName));
  }
  UpdateInventoryDisplay();
}

int InventoryManager::GetCount(ItemName itemName) const {
  for (const InventoryItem& i : inventory)
    if (i.itemName == itemName) return i.quantity;
  return 0;
}

int InventoryManager::GetTotalInventoryCount() const {
  long long total = 0;
  for (const InventoryItem& i : inventory) total += i.quantity;
  return ClampToInt(total);
}

void InventoryManager::UpdateInventoryDisplay() {
  GameObject* templ = inventoryText.Get();
  // Without a row template there is nothing to draw, yet the hold itself keeps working.
  if (!templ) return;
  for (Ref<GameObject>& row : allInventoryObjects)
    if (GameObject* go = row.Get()) scene().Destroy(go);
  allInventoryObjects.clear();

  Transform* container = templ->transform().parent();
  for (const InventoryItem& line : inventory) {
    GameObject* row = scene().Instantiate(*templ, container);
    if (auto* ui = row->GetComponent<InventoryUiTamplate>()) {
      auto icon = std::find_if(allItemicons.begin(), allItemicons.end(),
                               [&](const InventoryIcons& e) { return e.itemName == line.itemName; });
      // A kind without an authored icon keeps the template's image. The row keeps the
      // template's size: the icon is painted sharper than the place it is shown in.
      if (Image* image = ui->icon.Get(); image && icon != allItemicons.end()) image->sprite = icon->icon;
      if (Text* text = ui->QuantityText.Get()) text->text = Strings::Number(line.quantity);
    }
    allInventoryObjects.emplace_back(row);
    // Activated last, once icon and count are filled in; a copy of an inactive template would
    // otherwise stay hidden.
    row->SetActive(true);
  }
}

// The hold must be emptied before the panel is refreshed, because the request handler compares the
// order's lines with what the hold covers.
void InventoryManager::ClearInventory() {
  inventory.clear();
  UpdateInventoryDisplay();
  if (AirportRequestHandler* handler = AirportRequestHandler::Instance())
    handler->RefreshPanelInventoryItems(AirportRequestHandler::PlaneCurrentRunway());
  // The frame is shared by the pick-up buttons, so it is hidden and then forgotten, leaving no
  // button marked as selected.
  if (GameObject* frame = MyPurchaseAbleItem1::LastHeighLighter.Get()) frame->SetActive(false);
  MyPurchaseAbleItem1::LastHeighLighter.Reset();
}

void InventoryManager::Reflect(Reflector<InventoryManager>& r) {
  r.Field("allItemicons", &InventoryManager::allItemicons);
  r.Field("inventory", &InventoryManager::inventory);
  r.Field("inventoryText", &InventoryManager::inventoryText);
  r.Field("allInventoryObjects", &InventoryManager::allInventoryObjects);
  r.Property<int>("maxTotalItems", [](InventoryManager& m) { return m.maxTotalItems(); });
  r.Op("AddItem", &InventoryManager::AddItem);
  r.Op("RemoveItem", &InventoryManager::RemoveItem);
  r.Op("GetCount", &InventoryManager::GetCount);
  r.Op("GetTotalInventoryCount", &InventoryManager::GetTotalInventoryCount);
  r.Op("UpdateInventoryDisplay", &InventoryManager::UpdateInventoryDisplay);
  r.Op("ClearInventory", &InventoryManager::ClearInventory);
  r.Op("maxTotalItems", &InventoryManager::maxTotalItems);
}

}  // namespace sky
