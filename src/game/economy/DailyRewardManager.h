#pragma once
// The daily reward: a cycle of day slots, one collection per day with the day turning over at
// `resetHourUTC` o'clock UTC. Collecting on consecutive calendar days walks the cycle; missing
// a day starts it again. After the tutorial the popup keeps itself open while a reward waits.
//
// The clock is the device's and may be set anywhere, so rewards follow the latest clock time the
// game has seen (kept in the store), never the clock as it reads now: each reset period of that
// time pays at most once, and setting the clock back never makes a reward collectable again
// (swinging it +24 h and back used to pay the same day over and over). A claim stored ahead of
// the clock counts as a time seen. A stored claim that cannot be read counts as made at the
// latest time seen, so a damaged record never pays out again early. A collection writes the claim
// and the new slot before the cash, and the cash manager's flush commits all three together,
// so a kill at any point either pays and records the claim or does neither.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "platform/Clock.h"

#include <string>
#include <vector>

namespace sky {

class KeyValueStore;

class DailyRewardManager : public Singleton<DailyRewardManager> {
  SKY_COMPONENT(DailyRewardManager)

  // One day slot of the cycle.
  struct Reward {
    SKY_RECORD(Reward)
    int32_t coins = 0;
    std::string icon;  // sprite name
    static void Reflect(Reflector<Reward>& r) { r.Field("coins", &Reward::coins).Field("icon", &Reward::icon); }
  };

  static constexpr const char* LAST_CLAIM_DATE_KEY = "LastClaimDate";
  static constexpr const char* CURRENT_DAY_INDEX_KEY = "CurrentDayIndex";

  Ref<GameObject> PopUp;
  std::vector<Ref<GameObject>> currentAvaliable;
  std::vector<Reward> rewards;
  std::vector<Ref<Image>> rewardIcons;
  std::vector<Ref<Text>> rewardTexts;
  Ref<Text> nextRewardTimerText;
  Ref<Button> collectButton;
  int32_t currentDayIndex = 0;
  UtcTime lastClaimDate{};
  Ref<GameObject> TapToCollectText;
  Ref<GameObject> CloseBtn;
  int32_t resetHourUTC = 8;
  std::vector<Ref<GameObject>> claimState;

  void Start() override;
  void Update() override;

  void ClaimReward();
  void SimulateNextDay();
  bool CanClaimToday() const;

  // Reset instants around `now`, at resetHourUTC:00 UTC.
  UtcTime PreviousReset(UtcTime now) const;
  UtcTime NextReset(UtcTime now) const;
  // "Next reward in: hh:mm:ss" for the time left until `next` (zero when past).
  static std::string CountdownText(UtcTime now, UtcTime next);

  void LoadRewardState();
  void FillSlots();

  static void Reflect(Reflector<DailyRewardManager>& r);

 private:
  UtcTime Now() const;
  KeyValueStore* Store() const;
  int HourOfReset() const;
  void ShowMarks(int count);
  void StoreClaim(UtcTime when);
  // The latest clock time seen, now included; kept in the store when it enters a new period.
  UtcTime SeeNow();
  UtcTime LatestSeen() const;

  UtcTime latestSeen_{};
  mutable bool saidNoClock_ = false;  // the missing clock is logged once, not every frame
};

}  // namespace sky
