/*
 * Keeps the player's cash as one class-wide number, writes it through to the settings store and
 * plays each change on screen as flying coins and a running counter. A change first keeps the old
 * balance in lastCash, then sets the clamped new one, saves and flushes it, and leaves the counter
 * for later. The stored balance is therefore up to date while the screen still shows the old
 * amount. Loading works the other way: it reads the raw stored value, checks its kind and range,
 * and replaces the balance.
 */
#include "game/economy/CurrencyManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/StoredKeys.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace sky {

// Callers must expect null. Without a store the balance still changes in memory, and each attempt
// logs the warning again.
KeyValueStore* CurrencyManager::Store() const {
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  if (!store) Log::Warning("CurrencyManager: no settings store; the balance is not kept");
  return store;
}

// Clamping comes first because llround has no dependable result for NaN or for values too large
// for a long long. For example, 2.5 gives "3", -2.5 gives "-3" and -0.4 gives "0".
std::string CurrencyManager::FormatCash(double value) {
  // Rounded half away from zero, as the counter has always shown it; never "-0".
  const long long whole = std::llround(ClampCash(value));
  return std::to_string(whole);
}

double CurrencyManager::ClampCash(double value) {
  // NaN needs its own test: its comparisons are all false, so std::clamp would hand it straight
  // back.
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -kMaxCash, kMaxCash);
}

void CurrencyManager::OnEnable() {
  instance_ = Ref<CurrencyManager>(this);
  if (KeyValueStore* store = Store(); store && StoredKeys::TutorialCompleted.Get(*store) == 0) SetDefaultCash();
  LoadCash();
  UpdateUI();
}

// Gives a new player defaultCash. If OnEnable has already stored the tutorial's 500, the key
// exists and this step leaves it alone.
void CurrencyManager::Start() {
  if (KeyValueStore* store = Store()) {
    const FloatKey key = StoredKeys::CashKey(CashKey);
    // Only a balance never stored is replaced; one of the wrong kind stays for the player to keep.
    const std::optional<StoredValue> stored = store->Find(key.name);
    // Stays null for a whole number or a text, so the sentinel is compared only with a value of
    // the right kind.
    const double* asFloat = stored ? std::get_if<double>(&*stored) : nullptr;
    if (!stored || (asFloat && *asFloat == StoredKeys::PlayerCashMissingSentinel)) {
      key.Set(*store, static_cast<double>(defaultCash));
      if (Status s = store->Flush(); !s.IsOk())
        Log::Error("CurrencyManager: the balance could not be flushed: {}", s.Error());
    }
  }
  LoadCash();
  UpdateUI();
}

// With no store the balance in memory stays as it is; with a store but no entry it becomes 0.
void CurrencyManager::LoadCash() {
  KeyValueStore* store = Store();
  if (!store) return;
  // Find returns the value with its kind, which lets a missing entry, a wrong kind and a usable
  // number be told apart below.
  const std::optional<StoredValue> stored = store->Find(CashKey);
  if (!stored) {
    currentCash = 0.0;
    return;
  }
  const double* value = std::get_if<double>(&*stored);
  if (!value) {
    Log::Warning(
        "CurrencyManager: the stored \"{}\" is {}, not a number with decimals; the balance reads as 0 and "
        "the stored value is left until the balance changes",
        CashKey, std::holds_alternative<int>(*stored) ? "a whole number" : "a text");
    currentCash = 0.0;
    return;
  }
  currentCash = ClampCash(*value);
  // A stored NaN is reported here too, since NaN differs from every number, including the 0 it was
  // turned into.
  if (currentCash != *value)
    Log::Warning("CurrencyManager: the stored \"{}\" holds {}, beyond the balance's bound of {}; it reads as {}",
                 CashKey, *value, kMaxCash, currentCash);
}

// A failed flush is only logged: the balance in memory stands, and the next change tries again.
void CurrencyManager::SaveCash() {
  KeyValueStore* store = Store();
  if (!store) return;
  StoredKeys::CashKey(CashKey).Set(*store, currentCash);
  if (Status s = store->Flush(); !s.IsOk())
    Log::Error("CurrencyManager: the balance could not be flushed: {}", s.Error());
}

// The 500 reaches currentCash by way of the store: it is set there and LoadCash reads it back.
// Without a store the balance therefore does not change. lastCash is not touched, so the counter
// runs from whatever it held.
void CurrencyManager::SetDefaultCash() {
  if (KeyValueStore* store = Store()) StoredKeys::CashKey(CashKey).Set(*store, kTutorialCash);
  LoadCash();
  UpdateUI();
  SaveCash();
}

GameObject* CurrencyManager::PressedElement() const {
  EventSystem* events = EventSystem::current(scene());
  return events ? events->currentSelectedGameObject.Get() : nullptr;
}

void CurrencyManager::PlaceCoinGroupAtOrigin() {
  CoinsManager* coins = _cashAnimation.Get();
  if (!coins) return;
  // A group laid out as UI is placed by its anchor, any other by its local position.
  if (auto* rect = coins->gameObject().GetComponent<RectTransform>())
    rect->anchoredPosition = Vec2(0.0f);
  else
    coins->transform().localPosition = Vec3(0.0f);
}

void CurrencyManager::UpdateUIAfterWait() {
  // The callback fires half a second later, when the manager may be gone, so it holds a Ref and
  // checks it. With UpdateUI's own delay and count, the counter settles about 2.5 s after the
  // change.
  Ref<CurrencyManager> self(this);
  scene().scheduler().Invoke(this, kCounterWait, [self] {
    if (CurrencyManager* m = self.Get()) m->UpdateUI();
  });
}

// A gain sends coins from the pressed element to the target, a negative amount from the target to
// the pressed element. With nothing pressed the group goes to its origin and targetPosition keeps
// its earlier value. An amount of 0 starts no coins but is still saved and counted.
void CurrencyManager::AddCash(double amount) {
  CoinsManager* coins = _cashAnimation.Get();
  if (coins) {
    if (GameObject* pressed = PressedElement()) {
      Transform& group = coins->transform();
      if (amount >= 0) {
        if (Transform* t = coins->target.Get()) coins->targetPosition = t->position();
        group.SetPosition(pressed->transform().position());
      } else {
        // Spending: the coins leave the counter for the button that spent them.
        if (Transform* t = coins->target.Get()) group.SetPosition(t->position());
        coins->targetPosition = pressed->transform().position();
      }
    } else {
      PlaceCoinGroupAtOrigin();
    }
    if (amount != 0) coins->AddXp();
  }
  // Must come before the new balance is set, as the counter starts from it. With 100 in hand,
  // adding 500 leaves lastCash at 100 and currentCash at 600, and the counter runs from 100 to
  // 600.
  lastCash = currentCash;
  currentCash = ClampCash(currentCash + amount);
  SaveCash();
  UpdateUIAfterWait();
}

// The exact amount is enough: a balance of 300 pays 300 and ends at 0. For 301 it returns false,
// leaves the balance alone and opens the out-of-cash panel.
bool CurrencyManager::TrySpend(int amount) {
  if (currentCash >= amount) {
    AddCash(-static_cast<double>(amount));
    return true;
  }
  if (GameObject* panel = OutofcashPanel.Get()) panel->SetActive(true);
  return false;
}

// Takes the amount without comparing it with the balance, which may go below zero, down to
// -kMaxCash; TrySpend is the call that checks first. The coin group is placed at the pressed
// element and targetPosition is left as it was.
void CurrencyManager::SubtractCash(int amount) {
  if (CoinsManager* coins = _cashAnimation.Get()) {
    EventSystem* events = EventSystem::current(scene());
    if (GameObject* pressed = events ? events->currentSelectedGameObject.Get() : nullptr) {
      coins->transform().SetPosition(pressed->transform().position());
      // With the selection cleared, a following cash change finds no pressed element until
      // something is selected again.
      events->SetSelectedGameObject(nullptr);
    } else {
      coins->transform().localPosition = Vec3(0.0f);
    }
    if (amount != 0) coins->AddXp();
  }
  lastCash = currentCash;
  currentCash = ClampCash(currentCash - amount);
  SaveCash();
  UpdateUIAfterWait();
}

// Ignores any pressed element, so the group begins at its origin, and starts the coins even for an
// amount of 0.
void CurrencyManager::AddCashRewarded(int amount) {
  PlaceCoinGroupAtOrigin();
  if (CoinsManager* coins = _cashAnimation.Get()) coins->AddXp();
  lastCash = currentCash;
  currentCash = ClampCash(currentCash + amount);
  SaveCash();
  UpdateUIAfterWait();
}

// Writes the counter at once, with no coins, wait or count. lastCash is still updated, as a later
// count starts from it.
void CurrencyManager::AddCashNoAnim(double amount) {
  lastCash = currentCash;
  currentCash = ClampCash(currentCash + amount);
  SaveCash();
  if (Text* t = cashText.Get()) t->text = FormatCash(currentCash);
}

void CurrencyManager::Give500() {
  // Pays through the manager enabled last, which need not be this one; with none, nothing happens.
  if (CurrencyManager* m = Instance()) m->AddCash(500.0);
}

// Adds defaultCash on top of the balance, saves it and reads it back. lastCash is left alone, so
// the count starts from its earlier value.
void CurrencyManager::Cash() {
  currentCash = ClampCash(currentCash + defaultCash);
  SaveCash();
  LoadCash();
  UpdateUI();
}

void CurrencyManager::UpdateUI() {
  if (!cashText) return;
  Ref<CurrencyManager> self(this);
  Ref<Text> counter = cashText;
  // The count runs over a float from 0 to 1 and the amount is worked out in doubles: a float
  // tween of the amount itself would end on a neighbouring float, not on the balance.
  const double to = currentCash;
  // Shared between the two callbacks below: the first writes the start value and the second reads
  // it on every step.
  auto from = std::make_shared<double>(lastCash);
  scene()
      .tweens()
      .To(
          [self, from] {
            if (self) *from = self->lastCash;  // where the count starts, read when it starts
            return 0.0f;
          },
          [counter, from, to](float p) {
            // From 100 to 600, p = 0.25 shows 225. At the end `to` itself is shown, so no rounding
            // in the interpolation can reach the final number.
            if (Text* t = counter.Get()) t->text = FormatCash(p >= 1.0f ? to : *from + (to - *from) * p);
          },
          1.0f, kCounterTime)
      .SetDelay(kCounterDelay)
      .SetTarget(this);
}

void CurrencyManager::Reflect(Reflector<CurrencyManager>& r) {
  r.Property<Ref<CurrencyManager>>("Instance", [](CurrencyManager&) { return instance_; });
  r.Field("CashKey", &CurrencyManager::CashKey);
  r.Field("defaultCash", &CurrencyManager::defaultCash);
  // Writes from outside pass through ClampCash to keep the bound. They change only the number in
  // memory: saving and redrawing need their own calls.
  r.Property<double>(
      "currentCash", [](CurrencyManager&) { return currentCash; },
      [](CurrencyManager&, const double& v) { currentCash = ClampCash(v); });
  r.Field("cashText", &CurrencyManager::cashText);
  r.Field("_cashAnimation", &CurrencyManager::_cashAnimation);
  r.Field("lastCash", &CurrencyManager::lastCash);
  r.Field("OutofcashPanel", &CurrencyManager::OutofcashPanel);
  r.Field("RvPrice", &CurrencyManager::RvPrice);
  r.Op("AddCash", &CurrencyManager::AddCash);
  r.Op("TrySpend", &CurrencyManager::TrySpend);
  r.Op("SubtractCash", &CurrencyManager::SubtractCash);
  r.Op("AddCashRewarded", &CurrencyManager::AddCashRewarded);
  r.Op("AddCashNoAnim", &CurrencyManager::AddCashNoAnim);
  r.Op("SetDefaultCash", &CurrencyManager::SetDefaultCash);
  r.Op("Give500", &CurrencyManager::Give500);
  r.Op("Cash", &CurrencyManager::Cash);
}

}  // namespace sky
