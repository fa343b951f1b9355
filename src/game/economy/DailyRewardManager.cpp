/*
 * Pays one reward per period, a period running from one daily reset hour in UTC to the next, and
 * steps through the reward list as a cycle. Time is judged by the latest moment ever seen, not by
 * the clock alone, so a clock set back does not open a period again. Start restores the slot, the
 * last claim and that latest moment from the settings store before the button is connected. Each
 * Update then moves the latest moment forward and sets the button, marks, timer and popup from a
 * single test: whether the last claim lies before the latest reset. A claim records itself and the
 * next slot, then pays through the cash manager.
 */
#include "game/economy/DailyRewardManager.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/StoredKeys.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace sky {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;

// A fixed 24 hours. UTC has no daylight saving, so adding or taking it away lands on the same hour
// of the neighbouring date.
constexpr auto kDay = std::chrono::duration_cast<std::chrono::milliseconds>(days{1});

// Calendar date of an instant in UTC, as a day number.
std::chrono::sys_days DateOf(UtcTime t) { return floor<days>(t); }

}  // namespace

// Falls back to the default clock when the scene has none. The flag keeps the error to one line,
// since Update asks for the time again and again.
UtcTime DailyRewardManager::Now() const {
  if (const Clock* clock = scene().services().Get<Clock>()) return clock->NowUtc();
  if (!saidNoClock_) {
    saidNoClock_ = true;
    Log::Error("DailyRewardManager: no clock service is registered; the rewards follow the platform's default clock");
  }
  return DefaultClock().NowUtc();
}

KeyValueStore* DailyRewardManager::Store() const { return scene().services().Get<KeyValueStore>(); }

int DailyRewardManager::HourOfReset() const {
  // A scene value outside the day would move the turn-over into another day; keep it inside.
  return std::clamp<int32_t>(resetHourUTC, 0, 23);
}

// The latest reset at or before `now`. With a reset hour of 5, 03:00 on the 10th gives 05:00 on
// the 9th, while 05:00 sharp on the 10th gives that same moment.
UtcTime DailyRewardManager::PreviousReset(UtcTime now) const {
  const UtcTime today = UtcTime(DateOf(now)) + hours(HourOfReset());
  return now >= today ? today : today - kDay;
}

// The first reset strictly after `now`: at 05:00 sharp, with a reset hour of 5, it is tomorrow's.
// It is thus always one day after PreviousReset for the same time.
UtcTime DailyRewardManager::NextReset(UtcTime now) const {
  const UtcTime today = UtcTime(DateOf(now)) + hours(HourOfReset());
  return today > now ? today : today + kDay;
}

// Only looks: the later of the remembered moment and the clock, with nothing stored. SeeNow is the
// one that remembers it.
UtcTime DailyRewardManager::LatestSeen() const { return std::max(latestSeen_, Now()); }

// Moves the latest moment forward, never back, and returns it. The store is written only when a
// reset has been crossed, not at every Update, and is not flushed here.
UtcTime DailyRewardManager::SeeNow() {
  const UtcTime seen = LatestSeen();
  // Compared before latestSeen_ is overwritten; afterwards both sides would be the same period.
  const bool newPeriod = PreviousReset(seen) > PreviousReset(latestSeen_);
  latestSeen_ = seen;
  if (newPeriod)
    if (KeyValueStore* store = Store()) StoredKeys::LatestClockSeen.Set(*store, FormatUtcIso8601(seen));
  return seen;
}

// A claim made exactly at the reset belongs to the new period, hence the strict comparison. With a
// reset hour of 0, a claim at 23:50 allows the next one at 00:00, ten minutes later.
bool DailyRewardManager::CanClaimToday() const { return lastClaimDate < PreviousReset(LatestSeen()); }

std::string DailyRewardManager::CountdownText(UtcTime now, UtcTime next) {
  // Part seconds are dropped, so 59.9 s left reads as 59, and a moment already past reads as zero.
  long long left = std::chrono::duration_cast<std::chrono::seconds>(next - now).count();
  if (left < 0) left = 0;
  return Strings::Format("front.daily.nextReward", {{"time", Strings::Clock(left)}});
}

void DailyRewardManager::Start() {
  LoadRewardState();
  FillSlots();
  if (Button* b = collectButton.Get()) {
    // The button may outlive this manager, so the listener holds a Ref and does nothing once it is
    // empty.
    Ref<DailyRewardManager> self(this);
    b->onClick.AddListener([self] {
      if (DailyRewardManager* m = self.Get()) m->ClaimReward();
    });
  }
}

// The order matters: the stored latest moment and the last claim are both taken into latestSeen_
// before SeeNow runs. Otherwise SeeNow could store an earlier clock time over the later one.
void DailyRewardManager::LoadRewardState() {
  KeyValueStore* store = Store();
  if (!store) Log::Warning("DailyRewardManager: no settings store; rewards are not remembered");
  const UtcTime now = Now();
  currentDayIndex = store ? StoredKeys::CurrentDayIndex.Get(*store) : 0;
  // An empty reward list also ends here: index 0 is already outside it, and it stays 0 without a
  // warning.
  if (currentDayIndex < 0 || currentDayIndex >= static_cast<int32_t>(rewards.size())) {
    // A slot the cycle no longer has (a shorter cycle shipped, a hand edit): start it again.
    if (currentDayIndex != 0)
      Log::Warning("DailyRewardManager: stored day {} is outside the cycle; starting again", currentDayIndex);
    currentDayIndex = 0;
  }
  if (store && StoredKeys::LatestClockSeen.Has(*store)) {
    const std::string text = StoredKeys::LatestClockSeen.Get(*store);
    if (auto t = ParseUtcIso8601(text))
      latestSeen_ = std::max(latestSeen_, *t);
    else
      Log::Warning("DailyRewardManager: the stored latest clock time \"{}\" is not a date-time; ignored", text);
  }
  // Tells a first run from an unreadable date, as `parsed` is empty in both cases. A first run may
  // claim at once; an unreadable date has to wait for the next reset.
  const bool stored = store && StoredKeys::LastClaimDate.Has(*store);
  std::optional<UtcTime> parsed = stored ? StoredKeys::ReadLastClaimDate(*store) : std::nullopt;
  if (parsed && *parsed > std::max(latestSeen_, now)) {
    // Made while the clock ran ahead (or the clock is set back since): that time was seen.
    Log::Warning("DailyRewardManager: the last claim {} is ahead of the clock {}; no reward until the clock passes it",
                 FormatUtcIso8601(*parsed), FormatUtcIso8601(now));
    latestSeen_ = *parsed;
  }
  const UtcTime seen = SeeNow();
  if (stored) {
    if (parsed) {
      lastClaimDate = *parsed;
    } else {
      // Unreadable: the time of the claim is unknown, so it counts as made in the latest period
      // seen; the next reward comes at the next turn-over, never twice for one period.
      StoreClaim(seen);
    }
    // Counts UTC calendar dates, whatever the reset hour. Last claimed on the 9th and seen on the
    // 10th gives 1 and the slot is kept; seen on the 11th gives 2 and the cycle starts again at
    // the first slot.
    const long long daysBetween = (DateOf(seen) - DateOf(lastClaimDate)).count();
    if (daysBetween >= 2) {
      currentDayIndex = 0;
    } else if (daysBetween <= 0) {
      if (Button* b = collectButton.Get()) b->interactable = false;
    }
  } else {
    // No claim is on record, so one is assumed a full day back. That is always before the latest
    // reset, which makes the first reward available at once. Nothing is stored until a real claim.
    lastClaimDate = seen - kDay;
  }

  // The slots before the current one are those already paid in this cycle, so they get their ticks
  // back.
  for (int i = 0; i < currentDayIndex && i < static_cast<int>(claimState.size()); ++i)
    if (GameObject* tick = claimState[i].Get()) tick->SetActive(true);
  // The current slot is marked only when it can be claimed: at index 2 that makes three marks,
  // otherwise two.
  const int n = CanClaimToday() ? currentDayIndex + 1 : currentDayIndex;
  if (n >= 1) ShowMarks(std::min(n, 7));
}

void DailyRewardManager::StoreClaim(UtcTime when) {
  // Set before the store is looked up, so the claim counts for this session even when it cannot be
  // saved.
  lastClaimDate = when;
  KeyValueStore* store = Store();
  if (!store) return;
  StoredKeys::WriteLastClaimDate(*store, when);
  if (Status s = store->Flush(); !s.IsOk()) Log::Error("DailyRewardManager: flush failed: {}", s.Error());
}

// Only switches marks on, never off. A count beyond the list is cut to its length, and empty
// entries are skipped.
void DailyRewardManager::ShowMarks(int count) {
  for (int i = 0; i < count && i < static_cast<int>(currentAvaliable.size()); ++i)
    if (GameObject* mark = currentAvaliable[i].Get()) mark->SetActive(true);
}

void DailyRewardManager::FillSlots() {
  // Icons and rewards may differ in number, so only slots having both are filled. The texts are
  // checked separately below, as their list may be shorter still.
  const size_t n = std::min(rewardIcons.size(), rewards.size());
  for (size_t i = 0; i < n; ++i) {
    if (Image* icon = rewardIcons[i].Get()) {
      icon->sprite = rewards[i].icon;
      icon->SetNativeSize();
    }
    if (i < rewardTexts.size())
      if (Text* t = rewardTexts[i].Get()) t->text = Strings::Number(rewards[i].coins);
  }
}

// SeeNow runs first so that a reset crossed while the game is open is noticed and stored before
// the state is shown.
void DailyRewardManager::Update() {
  const UtcTime seen = SeeNow();
  Button* button = collectButton.Get();
  if (CanClaimToday()) {
    // Index 0 gives one mark, index 2 three, and anything from 6 up gives seven.
    ShowMarks(std::min<int>(currentDayIndex, 6) + 1);
    if (GameObject* g = TapToCollectText.Get()) g->SetActive(true);
    // The close button stays hidden while a reward waits and comes back once it is claimed.
    if (GameObject* g = CloseBtn.Get()) g->SetActive(false);
    if (Text* t = nextRewardTimerText.Get())
      t->text = Strings::Format("front.daily.nextReward", {{"time", Strings::Clock(0)}});
    if (button) button->interactable = true;
    KeyValueStore* store = Store();
    // Until the tutorial is completed the popup is not opened from here. Afterwards, a popup
    // closed with a reward still waiting is opened again by the next Update.
    if (store && StoredKeys::TutorialCompleted.Get(*store) != 0)
      if (GameObject* popup = PopUp.Get(); popup && !popup->activeSelf()) popup->SetActive(true);
  } else {
    if (GameObject* g = CloseBtn.Get()) g->SetActive(true);
    if (GameObject* g = TapToCollectText.Get()) g->SetActive(false);
    // The reset comes from the latest moment seen but the wait is measured from the real clock.
    // With the clock set back two hours, the countdown is two hours longer, which is the true time
    // until the claim opens.
    if (Text* t = nextRewardTimerText.Get()) t->text = CountdownText(Now(), NextReset(seen));
    if (button) button->interactable = false;
  }
}

// All the refusals come before the first change, so an early return leaves the claim date and slot
// as they were. The period is tested here again because the method can also be called without the
// button.
void DailyRewardManager::ClaimReward() {
  if (!CanClaimToday()) return;
  if (rewards.empty()) {
    Log::Error("DailyRewardManager: no rewards are set; nothing to pay");
    return;
  }
  CurrencyManager* cash = CurrencyManager::Instance();
  if (!cash) {
    // Nothing to pay with: the claim is not recorded either, so the reward stays for later.
    Log::Error("DailyRewardManager: no cash manager; the reward stays unclaimed");
    return;
  }
  // Kept because currentDayIndex moves on before the tick is shown, and the tick belongs to the
  // slot just paid.
  const int paidSlot = currentDayIndex;
  const int32_t coins = rewards[paidSlot].coins;
  // Counted in the latest period seen: going back and forth to it again pays nothing more.
  lastClaimDate = SeeNow();
  // After the last slot the cycle returns to the first: with seven rewards, 2 becomes 3 and 6
  // becomes 0.
  currentDayIndex = currentDayIndex + 1 >= static_cast<int32_t>(rewards.size()) ? 0 : currentDayIndex + 1;

  // The claim and the next slot are written before the cash: the cash manager's flush then
  // commits all three at once, so no crash can leave the cash paid and the claim unrecorded.
  KeyValueStore* store = Store();
  if (store) {
    StoredKeys::WriteLastClaimDate(*store, lastClaimDate);
    StoredKeys::LatestClockSeen.Set(*store, FormatUtcIso8601(latestSeen_));
    StoredKeys::CurrentDayIndex.Set(*store, currentDayIndex);
  }
  cash->AddCash(static_cast<double>(coins));
  Log::Info("Reward Claimed: {} coins", coins);
  // AddCash logs a failed flush but does not report it back, so this manager flushes once more and
  // logs its own result.
  if (store)
    if (Status s = store->Flush(); !s.IsOk()) Log::Error("DailyRewardManager: flush failed: {}", s.Error());

  if (paidSlot < static_cast<int>(claimState.size()))
    if (GameObject* tick = claimState[paidSlot].Get()) tick->SetActive(true);
  // Switched off right away rather than at the next Update.
  if (Button* b = collectButton.Get()) b->interactable = false;
  FillSlots();
}

// Moves the last claim back 24 hours instead of moving the clock, which opens a new claim after
// one made today. The slot does not change here, but two calls in a row leave a gap of two dates,
// and the next load then restarts the cycle.
void DailyRewardManager::SimulateNextDay() {
  lastClaimDate = lastClaimDate - kDay;
  if (KeyValueStore* store = Store()) {
    StoredKeys::WriteLastClaimDate(*store, lastClaimDate);
    if (Status s = store->Flush(); !s.IsOk()) Log::Error("DailyRewardManager: flush failed: {}", s.Error());
  }
  Log::Info("Simulated next day: {}", FormatUtcIso8601(lastClaimDate));
}

void DailyRewardManager::Reflect(Reflector<DailyRewardManager>& r) {
  r.Field("PopUp", &DailyRewardManager::PopUp);
  r.Field("currentAvaliable", &DailyRewardManager::currentAvaliable);
  r.Field("rewards", &DailyRewardManager::rewards);
  r.Field("rewardIcons", &DailyRewardManager::rewardIcons);
  r.Field("rewardTexts", &DailyRewardManager::rewardTexts);
  r.Field("nextRewardTimerText", &DailyRewardManager::nextRewardTimerText);
  r.Field("collectButton", &DailyRewardManager::collectButton);
  r.Field("currentDayIndex", &DailyRewardManager::currentDayIndex);
  // The date is exposed as ISO 8601 text. Text that does not parse is ignored and the old date
  // stays; a valid one changes memory only, not the store.
  r.Property<std::string>(
      "lastClaimDate", [](DailyRewardManager& m) { return FormatUtcIso8601(m.lastClaimDate); },
      [](DailyRewardManager& m, const std::string& v) {
        if (auto t = ParseUtcIso8601(v)) m.lastClaimDate = *t;
      });
  r.Property<std::string>("LAST_CLAIM_DATE_KEY", [](DailyRewardManager&) { return std::string(LAST_CLAIM_DATE_KEY); });
  r.Property<std::string>("CURRENT_DAY_INDEX_KEY",
                          [](DailyRewardManager&) { return std::string(CURRENT_DAY_INDEX_KEY); });
  r.Field("TapToCollectText", &DailyRewardManager::TapToCollectText);
  r.Field("CloseBtn", &DailyRewardManager::CloseBtn);
  r.Field("resetHourUTC", &DailyRewardManager::resetHourUTC);
  r.Field("claimState", &DailyRewardManager::claimState);
  r.Op("ClaimReward", &DailyRewardManager::ClaimReward);
  r.Op("SimulateNextDay", &DailyRewardManager::SimulateNextDay);
  r.Op("CanClaimToday", &DailyRewardManager::CanClaimToday);
}

}  // namespace sky
