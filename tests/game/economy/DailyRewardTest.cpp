/*
 * Exercises the daily reward manager from outside: a fixture builds a small scene in code, the
 * tests move a settable clock and tap the collect button, then read the popup, the texts and the
 * saved keys. State passes from one simulated run to the next through the key-value store, because
 * a restart destroys the scene and builds another over the same store and clock. Payment is
 * measured as the change in the stored cash, so a reward counts once it has been saved.
 * Parameterised suites cover the 08:00 UTC turn-over, clocks swung back and forth and unreadable
 * stored dates, and a store with separate working and committed maps imitates a killed process.
 */
#include "game/economy/DailyRewardManager.h"

#include "game/economy/CurrencyManager.h"
#include "game/economy/StoredKeys.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "support/TestScene.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace sky {
namespace {

using namespace std::chrono;

// A malformed literal is reported as a non-fatal failure and the epoch is returned, since gtest's
// fatal ASSERT macros cannot be used in a function that returns a value.
UtcTime At(const char* iso) {
  auto t = ParseUtcIso8601(iso);
  EXPECT_TRUE(t) << iso;
  return t.value_or(UtcTime{});
}

// A store that, like the SQLite one, keeps on disk only what the last flush committed: a
// "kill -9" is a new store made from what is durable.
class DurableStore final : public KeyValueStore {
 public:
  // Reads come from the working map, so a running game sees its own writes before they are
  // flushed.
  std::optional<StoredValue> Find(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Put(std::string_view key, StoredValue value) override { values_[std::string(key)] = std::move(value); }
  bool HasKey(std::string_view key) const override { return values_.count(key) > 0; }
  // Looks the key up first because std::map::erase by key would need a std::string here, while
  // find accepts a string_view through the transparent comparator. A missing key is ignored.
  void DeleteKey(std::string_view key) override {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }
  // The working map is copied before the hook runs, so the hook sees exactly the state that this
  // flush committed.
  Status Flush() override {
    durable_ = values_;
    if (onFlush) onFlush(durable_);
    return Status::Ok();
  }
  // What survives a kill at this moment.
  std::shared_ptr<DurableStore> AfterKill() const {
    // Both maps of the new store start from the last commit, so anything put since then is gone.
    // The hook is not carried over, which keeps flushes of the restarted game out of the first
    // game's records.
    auto s = std::make_shared<DurableStore>();
    s->values_ = durable_;
    s->durable_ = durable_;
    return s;
  }
  using Map = std::map<std::string, StoredValue, std::less<>>;
  // Optional; Flush skips it when empty. The map is passed by reference to the live committed
  // state, so a hook that wants to keep values must copy them.
  std::function<void(const Map&)> onFlush;

 private:
  Map values_;
  Map durable_;
};

// Its length sets the number of slots, and the amounts all differ, so the cash paid tells which
// slot was collected.
const std::vector<int> kCoins = {100, 150, 200, 250, 300, 400, 500};

// The reward manager with its popup, seven slots and the cash manager, over a settable clock.
// RestartAt() builds the scene again on the same store and clock, as a new start of the game.
struct RewardGame : test::TestScene {
  // Shared with the scene as its clock service, so setting it here changes the time the running
  // game reads. When null, Build registers no clock at all.
  std::shared_ptr<ManualClock> clock;
  DailyRewardManager* rewards = nullptr;
  GameObject* popup = nullptr;
  GameObject* tapToCollect = nullptr;
  GameObject* closeBtn = nullptr;
  Button* collect = nullptr;
  Text* timer = nullptr;
  // Parallel lists: index i is the slot of day i + 1. The pointers belong to the current scene and
  // must be fetched again after a rebuild.
  std::vector<GameObject*> marks, ticks;
  std::vector<Text*> amounts;

  RewardGame(UtcTime now, bool tutorialDone = true, std::shared_ptr<KeyValueStore> s = nullptr)
      : clock(std::make_shared<ManualClock>(now)) {
    UseStore(std::move(s));
    if (tutorialDone) store->SetInt("TutorialCompleted", 1);
    // Seeded only when absent, so a store that survived an earlier run keeps its balance: after a
    // 100 coin reward it still holds 1100, not 1000.
    if (!store->HasKey("PlayerCash")) store->SetFloat("PlayerCash", 1000.0f);
    Build();
  }

  // The old scene goes first. The cash total is a static that would outlive it, so it is zeroed as
  // in a fresh process, and any balance seen afterwards has to come from the store.
  void Build() {
    scene.reset();
    CurrencyManager::currentCash = 0;
    scene = std::make_unique<Scene>();
    UseStore();
    if (clock) scene->services().Set<Clock>(clock);
    scene->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    popup = scene->CreateGameObject("DailyReward");
    popup->SetActive(false);
    tapToCollect = scene->CreateGameObject("TapToCollect", &popup->transform());
    closeBtn = scene->CreateGameObject("Close", &popup->transform());
    collect = scene->CreateGameObject("Collect", &popup->transform())->AddComponent<Button>();
    timer = scene->CreateGameObject("Timer", &popup->transform())->AddComponent<Text>();
    GameObject* go = scene->CreateGameObject("DailyRewardManager");
    // The object stays inactive while its lists and references are filled and is switched on at
    // the end, so nothing that runs on activation meets a half-wired manager.
    go->SetActive(false);
    rewards = go->AddComponent<DailyRewardManager>();
    // Without clearing, the lists would still begin with pointers into the destroyed scene, and
    // index 0 would dangle after a restart.
    marks.clear();
    ticks.clear();
    amounts.clear();
    // Each pass adds one entry to every per-slot list of the manager and of the fixture, which
    // keeps index i the same slot in all of them.
    for (size_t i = 0; i < kCoins.size(); ++i) {
      GameObject* slot = scene->CreateGameObject("Day" + std::to_string(i + 1), &popup->transform());
      GameObject* mark = scene->CreateGameObject("Available", &slot->transform());
      GameObject* tick = scene->CreateGameObject("Claimed", &slot->transform());
      mark->SetActive(false);
      tick->SetActive(false);
      marks.push_back(mark);
      ticks.push_back(tick);
      amounts.push_back(scene->CreateGameObject("Amount", &slot->transform())->AddComponent<Text>());
      rewards->rewards.push_back({kCoins[i], "coin"});
      rewards->currentAvaliable.emplace_back(mark);
      rewards->claimState.emplace_back(tick);
      rewards->rewardIcons.emplace_back(scene->CreateGameObject("Icon", &slot->transform())->AddComponent<Image>());
      rewards->rewardTexts.emplace_back(amounts.back());
    }
    rewards->PopUp = Ref<GameObject>(popup);
    rewards->collectButton = Ref<Button>(collect);
    rewards->nextRewardTimerText = Ref<Text>(timer);
    rewards->TapToCollectText = Ref<GameObject>(tapToCollect);
    rewards->CloseBtn = Ref<GameObject>(closeBtn);
    go->SetActive(true);
    // Lets the manager start and update before control returns, so tests can check the popup and
    // texts straight after a build.
    test::RunFrames(*scene, 2);
  }

  // A new start of the game at another time.
  void RestartAt(UtcTime now) {
    // The time is set before the scene is built, so the new manager never runs a frame at the old
    // time.
    clock->Set(now);
    Build();
  }
  void Frame() { test::RunFrames(*scene, 1); }
  float Cash() const { return store->GetFloat("PlayerCash", -1); }
  // Collects through the button as a tap would; the cash it paid.
  float Collect() {
    // Compares the stored balance before and after the tap and one frame. A refused tap gives 0,
    // so callers can use the result to check both amounts and refusals.
    const float before = Cash();
    collect->Click();
    Frame();
    return Cash() - before;
  }
  // The saved slot to be paid next, from 0; -1 means that none was ever saved.
  int Index() const { return store->GetInt("CurrentDayIndex", -1); }
};

TEST(DailyReward, FreshInstallOpensThePopupAndPaysTheFirstSlot) {
  RewardGame g(At("2024-05-01T10:00:00Z"));
  EXPECT_TRUE(g.popup->activeSelf());
  EXPECT_TRUE(g.marks[0]->activeSelf());
  EXPECT_FALSE(g.marks[1]->activeSelf());
  EXPECT_TRUE(g.tapToCollect->activeSelf());
  EXPECT_FALSE(g.closeBtn->activeSelf()) << "the popup cannot be closed before collecting";
  EXPECT_TRUE(g.collect->interactable);
  EXPECT_EQ(g.amounts[3]->text, "250");
  EXPECT_EQ(g.timer->text, "Next reward in: 00:00:00");

  // Closing it by hand does not stick while the reward waits.
  g.popup->SetActive(false);
  g.Frame();
  EXPECT_TRUE(g.popup->activeSelf());

  EXPECT_FLOAT_EQ(g.Collect(), 100.0f);
  EXPECT_TRUE(g.ticks[0]->activeSelf());
  EXPECT_EQ(g.Index(), 1);
  EXPECT_FALSE(g.collect->interactable);
  EXPECT_TRUE(g.closeBtn->activeSelf());
  EXPECT_FALSE(g.tapToCollect->activeSelf());
  EXPECT_EQ(g.timer->text, "Next reward in: 22:00:00");  // to 08:00 UTC tomorrow

  // A second tap the same day pays nothing.
  EXPECT_FLOAT_EQ(g.Collect(), 0.0f);
  // Calls the claim directly, past the disabled button, so the refusal must come from the manager
  // itself.
  g.rewards->ClaimReward();
  EXPECT_FLOAT_EQ(g.Cash(), 1100.0f);
}

// A scene put together without the platform's clock still pays by a sound clock: the platform's
// default one, said once in the log rather than every frame.
TEST(DailyReward, WithoutAClockServiceTheDefaultClockCountsAndTheLogSaysSo) {
  RewardGame g(At("2024-05-01T10:00:00Z"));
  g.clock = nullptr;
  // Capturing starts after the constructor's build, which had a clock, so the count covers just
  // the build without one.
  LogCapture log;
  const UtcTime before = DefaultClock().NowUtc();
  g.Build();
  g.Frame();
  EXPECT_FLOAT_EQ(g.Collect(), 100.0f);
  const UtcTime after = DefaultClock().NowUtc();
  const std::optional<UtcTime> claimed = StoredKeys::ReadLastClaimDate(*g.store);
  ASSERT_TRUE(claimed);
  // The exact time is unknown with a real clock, so the saved claim is bracketed by readings taken
  // before and after.
  EXPECT_GE(*claimed, before);
  EXPECT_LE(*claimed, after);
  EXPECT_EQ(log.Count("DailyRewardManager: no clock service is registered; the rewards follow the platform's "
                      "default clock"),
            1u);
}

TEST(DailyReward, ThePopupNeverOpensByItselfDuringTheTutorial) {
  RewardGame g(At("2024-05-01T10:00:00Z"), /*tutorialDone=*/false);
  test::RunFrames(*g.scene, 10);
  EXPECT_FALSE(g.popup->activeSelf());
  // The tutorial holds back the popup, not the reward: it is still there to be claimed.
  EXPECT_TRUE(g.rewards->CanClaimToday());
}

TEST(DailyReward, ConsecutiveDaysWalkTheCycleAndWrap) {
  RewardGame g(At("2024-05-01T10:00:00Z"));
  std::vector<float> paid;
  // Nine claims over seven slots: day 7 gives 7 % 7 = 0 and pays 100 again, day 8 pays 150, and
  // the saved index ends at 2.
  for (int day = 0; day < 9; ++day) {
    g.RestartAt(At("2024-05-01T10:00:00Z") + days(day));
    ASSERT_TRUE(g.rewards->CanClaimToday()) << "day " << day;
    for (int i = 0; i < day % 7; ++i) EXPECT_TRUE(g.ticks[i]->activeSelf()) << "day " << day << " tick " << i;
    EXPECT_TRUE(g.marks[day % 7]->activeSelf()) << "day " << day;
    paid.push_back(g.Collect());
  }
  EXPECT_EQ(paid, (std::vector<float>{100, 150, 200, 250, 300, 400, 500, 100, 150}));
  EXPECT_EQ(g.Index(), 2);
}

TEST(DailyReward, AMissedDayStartsTheCycleAgain) {
  RewardGame g(At("2024-05-01T10:00:00Z"));
  // Claims on 1 to 4 May leave slot index 4, worth 300. The collection on 7 May pays 100 instead,
  // which shows that the gap reset the cycle.
  for (int day = 0; day < 4; ++day) {
    g.RestartAt(At("2024-05-01T10:00:00Z") + days(day));
    g.Collect();
  }
  ASSERT_EQ(g.Index(), 4);
  // Three calendar days after the last collection.
  g.RestartAt(At("2024-05-07T10:00:00Z"));
  EXPECT_EQ(g.rewards->currentDayIndex, 0);
  EXPECT_FALSE(g.ticks[0]->activeSelf());
  EXPECT_FLOAT_EQ(g.Collect(), 100.0f);
  EXPECT_EQ(g.Index(), 1);
}

// One claim and one later look at the clock, with the expected answer for that pair.
struct EdgeCase {
  const char* claimedAt;
  const char* checkedAt;
  bool available;
  const char* countdown;  // what the line says when not available
};

class TurnOver : public ::testing::TestWithParam<EdgeCase> {};

// Checks each pair twice, in the running game after a clock move and again after a restart, as one
// path uses live state and the other what was saved. The second collection comes last because it
// would change the state being compared.
TEST_P(TurnOver, ANewRewardComesAtEightUtc) {
  const EdgeCase c = GetParam();
  RewardGame g(At(c.claimedAt));
  ASSERT_GT(g.Collect(), 0.0f);
  g.clock->Set(At(c.checkedAt));
  g.Frame();
  EXPECT_EQ(g.rewards->CanClaimToday(), c.available);
  EXPECT_EQ(g.timer->text, c.countdown);
  // The same after a new start.
  g.RestartAt(At(c.checkedAt));
  EXPECT_EQ(g.rewards->CanClaimToday(), c.available);
  EXPECT_EQ(g.Collect() > 0.0f, c.available);
}

// Periods run from 08:00 to 08:00 UTC, not from midnight or for 24 hours after a claim. In the
// first pair one second is enough for a new reward; in the last, 23:59:59 leaves 1 second to
// midnight plus 8 hours, hence 08:00:01.
INSTANTIATE_TEST_SUITE_P(
    Edges, TurnOver,
    ::testing::Values(EdgeCase{"2024-05-01T07:59:59Z", "2024-05-01T08:00:00Z", true, "Next reward in: 00:00:00"},
                      EdgeCase{"2024-05-01T07:59:00Z", "2024-05-01T07:59:59Z", false, "Next reward in: 00:00:01"},
                      EdgeCase{"2024-05-01T08:00:00Z", "2024-05-02T07:59:59Z", false, "Next reward in: 00:00:01"},
                      EdgeCase{"2024-05-01T08:00:00Z", "2024-05-02T08:00:00Z", true, "Next reward in: 00:00:00"},
                      EdgeCase{"2024-05-01T08:00:00Z", "2024-05-01T23:59:59Z", false, "Next reward in: 08:00:01"}));

// Rewards follow the latest clock time seen: setting the clock back never makes one collectable
// again, in the same run or after a restart, until the clock passes the latest period seen.
TEST(DailyReward, ClockSetBackPaysNothingUntilTheLatestPeriodSeenHasPassed) {
  RewardGame g(At("2024-05-10T09:00:00Z"));
  ASSERT_FLOAT_EQ(g.Collect(), 100.0f);
  // The two 2019 dates lie in successive periods, so a manager that merely compared neighbouring
  // clock readings would pay on the second.
  for (const char* back : {"2024-05-09T09:00:00Z", "2019-01-01T12:00:00Z", "2019-01-02T08:00:00Z"}) {
    g.RestartAt(At(back));
    EXPECT_FALSE(g.rewards->CanClaimToday()) << back;
    EXPECT_FLOAT_EQ(g.Collect(), 0.0f) << back;
    EXPECT_EQ(g.store->GetString("LastClaimDate"), "2024-05-10T09:00:00.000Z") << "the claim is kept as made";
  }
  g.RestartAt(At("2024-05-11T08:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 150.0f) << "the next period after the claim: the streak goes on";
}

// The clock swung forward a day and back, again and again, in one run and across restarts.
struct SwingCase {
  const char* name;
  bool restart;  // each move is a new start of the game
};

class ClockSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(ClockSwing, PaysEachPeriodOfTheLatestTimeSeenOnce) {
  const UtcTime start = At("2024-05-10T09:00:00Z");
  RewardGame g(start);
  // While running, a frame must follow the clock change so that the manager reads the new time; a
  // restart runs its own frames.
  auto moveTo = [&](UtcTime t) {
    if (GetParam().restart) {
      g.RestartAt(t);
    } else {
      g.clock->Set(t);
      g.Frame();
    }
  };
  // Holds the first reward plus whatever the swings pay. The 150 for the next day is checked on
  // its own and not added, so the sum must still be 100 after the loop.
  float paid = g.Collect();
  EXPECT_FLOAT_EQ(paid, 100.0f);
  moveTo(start + std::chrono::hours(24));
  EXPECT_FLOAT_EQ(g.Collect(), 150.0f) << "+24 h is the next day's reward";
  for (int swing = 0; swing < 3; ++swing) {
    moveTo(start);
    EXPECT_FALSE(g.rewards->CanClaimToday()) << "back, swing " << swing;
    paid += g.Collect();
    moveTo(start + std::chrono::hours(24));
    EXPECT_FALSE(g.rewards->CanClaimToday()) << "forward again, swing " << swing;
    paid += g.Collect();
  }
  EXPECT_FLOAT_EQ(paid, 100.0f) << "nothing after the two rightful rewards";
  // A further day pays the third slot, so the swings neither reset the streak nor blocked later
  // periods.
  moveTo(start + std::chrono::hours(48));
  EXPECT_FLOAT_EQ(g.Collect(), 200.0f);
}

// The generator puts the case name in the test name, so names must be unique and made of
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, ClockSwing,
                         ::testing::Values(SwingCase{"WhileRunning", false}, SwingCase{"AcrossRestarts", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A period seen but not collected pays once, wherever the clock is when the player collects.
TEST(DailyReward, APeriodSeenAheadPaysOnceEvenIfCollectedAfterTheClockWentBack) {
  RewardGame g(At("2024-05-10T09:00:00Z"));
  g.Collect();
  g.RestartAt(At("2024-05-12T09:00:00Z"));  // seen, not collected
  g.RestartAt(At("2024-05-11T09:00:00Z"));
  // Were the reward counted for 11 May, the day after the claim, it would be 150. Paying 100 shows
  // that it belongs to 12 May, which is why returning to that date then pays nothing.
  EXPECT_FLOAT_EQ(g.Collect(), 100.0f) << "the period seen last, two days after the claim: the cycle starts again";
  g.RestartAt(At("2024-05-12T09:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 0.0f);
  EXPECT_TRUE(g.store->HasKey("LatestClockSeen"));
}

TEST(DailyReward, ClockForwardByYearsAndBackWaitsForTheYearsToPass) {
  RewardGame g(At("2024-05-10T09:00:00Z"));
  g.Collect();
  // A repeat in the same period must leave the index at 1; the assertion below confirms it before
  // the jump.
  g.Collect();
  ASSERT_EQ(g.Index(), 1);
  g.RestartAt(At("2034-05-10T09:00:00Z"));
  EXPECT_EQ(g.rewards->currentDayIndex, 0) << "years later counts as missed days";
  EXPECT_FLOAT_EQ(g.Collect(), 100.0f);
  // The last of these is later than the 2034 claim but still in its period, which ends at 08:00 on
  // 11 May.
  for (const char* back : {"2024-05-10T10:00:00Z", "2024-05-11T08:00:00Z", "2034-05-10T23:00:00Z"}) {
    g.RestartAt(At(back));
    EXPECT_FLOAT_EQ(g.Collect(), 0.0f) << back;
  }
  g.RestartAt(At("2034-05-11T08:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 150.0f) << "the next day goes on from the slot reached";
}

struct StoredCase {
  const char* text;
  const char* why;
};

class StoredClaim : public ::testing::TestWithParam<StoredCase> {};

// The stored index 3 stands for the 250 slot. An unreadable date is replaced by the current time,
// so today is refused, yet the next period continues from that slot instead of falling back to
// 100.
TEST_P(StoredClaim, ThatCannotBeTrustedCountsAsMadeNow) {
  const StoredCase c = GetParam();
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetString("LastClaimDate", c.text);
  store->SetInt("CurrentDayIndex", 3);
  RewardGame g(At("2024-05-10T09:00:00Z"), true, store);
  EXPECT_FALSE(g.rewards->CanClaimToday()) << c.why;
  EXPECT_FLOAT_EQ(g.Collect(), 0.0f) << c.why;
  EXPECT_TRUE(ParseUtcIso8601(g.store->GetString("LastClaimDate"))) << "the stored claim is mended";
  g.RestartAt(At("2024-05-11T08:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 250.0f) << c.why << ": the streak goes on the next day";
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredClaim,
                         ::testing::Values(StoredCase{"not a date", "unreadable"},
                                           StoredCase{"05/10/2024 09:00:00", "another culture's format"}));

// A claim stored ahead of the clock was made while the clock read that time: no reward until
// the clock passes its period.
TEST(DailyReward, AClaimStoredAheadOfTheClockCountsAsATimeSeen) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  // Readable but almost seven years ahead of the starting clock. It is kept as a real claim, so
  // the streak resumes in the period right after it, at slot index 3.
  store->SetString("LastClaimDate", "2031-01-01T09:00:00Z");
  store->SetInt("CurrentDayIndex", 3);
  RewardGame g(At("2024-05-10T09:00:00Z"), true, store);
  EXPECT_FALSE(g.rewards->CanClaimToday());
  g.RestartAt(At("2024-05-11T08:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 0.0f);
  g.RestartAt(At("2031-01-02T08:00:00Z"));
  EXPECT_FLOAT_EQ(g.Collect(), 250.0f) << "the streak goes on the day after";
}

TEST(DailyReward, AStoredSlotOutsideTheCycleStartsItAgain) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  // Valid indexes are 0 to 6; 42 falls back to 0, so the first slot pays.
  store->SetInt("CurrentDayIndex", 42);
  RewardGame g(At("2024-05-10T09:00:00Z"), true, store);
  EXPECT_FLOAT_EQ(g.Collect(), 100.0f);
}

TEST(DailyReward, AKillDuringACollectionNeverPaysTwiceOrLosesTheClaim) {
  auto store = std::make_shared<DurableStore>();
  // Every commit made while collecting has either both the pay and the claim, or neither.
  std::vector<std::pair<float, bool>> commits;
  // Records cash and claim together at each commit. The hook refers to the local list, which is
  // declared before the game so that it outlives any flush made while the game is torn down.
  store->onFlush = [&](const DurableStore::Map& m) {
    auto cash = m.find("PlayerCash");
    const float value = cash == m.end() ? 0.0f : static_cast<float>(std::get<double>(cash->second));
    commits.push_back({value, m.count("LastClaimDate") > 0});
  };
  RewardGame g(At("2024-05-10T09:00:00Z"), true, store);
  // Commits the starting balance of 1000 so there is a durable state to fall back on; the record
  // is then emptied to leave only commits caused by the tap.
  store->Flush();
  commits.clear();
  // No frame follows the tap, so the commit has to happen within the click itself.
  g.collect->Click();
  ASSERT_FALSE(commits.empty());
  // Pay and claim must agree in each commit: 1100 without a claim could be paid again after a
  // kill, and a claim with 1000 would lose the reward.
  for (auto& [cash, claimed] : commits) EXPECT_EQ(cash == 1100.0f, claimed) << "cash " << cash;

  // Killed right after: a new start pays nothing more today.
  auto survived = store->AfterKill();
  // Half an hour later is still the same period, so the surviving claim has to block a second
  // payment.
  RewardGame after(At("2024-05-10T09:30:00Z"), true, survived);
  EXPECT_FLOAT_EQ(after.Cash(), 1100.0f);
  EXPECT_FALSE(after.rewards->CanClaimToday());
  EXPECT_FLOAT_EQ(after.Collect(), 0.0f);
}

TEST(DailyReward, SimulateNextDayMovesTheClaimBackADay) {
  RewardGame g(At("2024-05-10T09:00:00Z"));
  g.Collect();
  ASSERT_FALSE(g.rewards->CanClaimToday());
  // Shifts the saved claim by 24 hours and leaves the clock alone. The claim then lies in the
  // previous period, so the reward opens with the streak intact and pays 150.
  g.rewards->SimulateNextDay();
  EXPECT_EQ(g.store->GetString("LastClaimDate"), "2024-05-09T09:00:00.000Z");
  EXPECT_TRUE(g.rewards->CanClaimToday());
  EXPECT_FLOAT_EQ(g.Collect(), 150.0f);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(DailyReward, WithoutACashManagerNothingIsClaimed) {
  RewardGame g(At("2024-05-10T09:00:00Z"));
  g.scene->Destroy(&CurrencyManager::Instance()->gameObject());
  // A frame is run so that the destruction has taken effect before the instance is checked.
  g.Frame();
  ASSERT_EQ(CurrencyManager::Instance(), nullptr);
  g.collect->Click();
  // Saving a claim that no manager could pay would use up the day's reward, so the tap must leave
  // the store without one.
  EXPECT_FALSE(g.store->HasKey("LastClaimDate"));
  EXPECT_TRUE(g.rewards->CanClaimToday()) << "the reward waits for a scene that can pay it";
}

}  // namespace
}  // namespace sky
