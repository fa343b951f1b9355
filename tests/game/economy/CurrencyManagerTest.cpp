/*
 * Drives the cash balance through real scenes and checks each place it shows up: the class-wide
 * currentCash, the stored PlayerCash, the counter's text and the flying coins. CashScene prepares
 * the store, wires counter, coin pool and panel to a CurrencyManager, and lets start-up finish
 * before a test acts. A change reaches balance and store at once, while an animated counter and
 * the coins need scene time, which is why many checks follow a RunFor. The balance belongs to the
 * class and outlives a scene, so each test that reads it builds its own CashScene with the
 * starting value it needs.
 */
#include "game/economy/CurrencyManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace sky {
namespace {

// A cash manager with its counter and a coin group of four coins, over a memory store.
struct CashScene {
  // Held here as well as by the scene's services, so a test can read what the manager wrote and
  // count its flushes.
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  // Owns the objects behind the raw pointers below; they are valid only as long as this scene is.
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  CurrencyManager* cash = nullptr;
  CoinsManager* coins = nullptr;
  Text* counter = nullptr;
  GameObject* outOfCash = nullptr;

  // An argument left out means the key is absent from the store, which differs from a stored 0.
  // storedAnyKind is written after stored and would replace it; it allows kinds that SetFloat
  // cannot write, such as a text.
  explicit CashScene(bool tutorialDone, std::optional<float> stored = std::nullopt,
                     std::optional<float> defaultCash = std::nullopt,
                     std::optional<StoredValue> storedAnyKind = std::nullopt) {
    if (tutorialDone) store->SetInt("TutorialCompleted", 1);
    if (stored) store->SetFloat("PlayerCash", *stored);
    if (storedAnyKind) store->Put("PlayerCash", *storedAnyKind);
    scene->services().Set<KeyValueStore>(store);
    GameObject* canvas = scene->CreateGameObject("Canvas");
    counter = scene->CreateGameObject("Cash", &canvas->transform())->AddComponent<Text>();
    counter->transform().SetPosition({100, 50, 0});
    GameObject* group = scene->CreateGameObject("Coins", &canvas->transform());
    // Kept inactive until its target and four coins are in place, so that enabling it finds the
    // whole pool and not an empty queue.
    group->SetActive(false);
    coins = group->AddComponent<CoinsManager>();
    coins->target = Ref<Transform>(&counter->transform());
    for (int i = 0; i < 4; ++i) {
      GameObject* coin = scene->CreateGameObject("Coin", &group->transform());
      // The coins stand at (0,0), (1,-1), (2,-2) and (3,-3), all different, so a test can tell
      // which initial position belongs to which coin.
      coin->transform().localPosition = {float(i), float(-i), 0};
      coins->coinsQueue.emplace_back(coin);
    }
    group->SetActive(true);
    outOfCash = scene->CreateGameObject("OutOfCash", &canvas->transform());
    outOfCash->SetActive(false);
    GameObject* go = scene->CreateGameObject("CurrencyManager");
    // Inactive for the same reason: defaultCash and the references must be set before the manager
    // starts and reads the balance.
    go->SetActive(false);
    cash = go->AddComponent<CurrencyManager>();
    if (defaultCash) cash->defaultCash = *defaultCash;
    cash->cashText = Ref<Text>(counter);
    cash->_cashAnimation = Ref<CoinsManager>(coins);
    cash->OutofcashPanel = Ref<GameObject>(outOfCash);
    go->SetActive(true);
    // A count ends 2.5 seconds after it begins, so 3 seconds cover it, and tests begin with a
    // still counter and all four coins idle.
    test::RunFor(*scene, 3.0);  // start-up counts settle
  }
  // A launched coin leaves the queue and comes back when it lands, so 4 means that none is in
  // flight.
  int Idle() const { return static_cast<int>(coins->coinsQueue.size()); }
};

struct StartCase {
  bool tutorialDone;
  std::optional<float> stored;
  std::optional<float> defaultCash;
  float expected;
};

class StartBalance : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartBalance, FollowsTheTutorialAndTheStoredBalance) {
  const StartCase c = GetParam();
  CashScene cs(c.tutorialDone, c.stored, c.defaultCash);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, c.expected);
  // The fallback of -1 matches no expected balance, so a key that was not written cannot pass for
  // a right answer.
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), c.expected);
  EXPECT_EQ(cs.counter->text, CurrencyManager::FormatCash(c.expected));
  EXPECT_EQ(CurrencyManager::Instance(), cs.cash);
}

// An unfinished tutorial gives 500 even over a stored 1234, and that 500 is what the store then
// holds. Once it is finished, a stored balance wins, and the default counts only when the key is
// absent.
INSTANTIATE_TEST_SUITE_P(Cases, StartBalance,
                         ::testing::Values(StartCase{false, std::nullopt, std::nullopt, 500.0f},  // fresh install
                                           StartCase{false, 1234.0f, std::nullopt, 500.0f},       // tutorial not done
                                           StartCase{true, std::nullopt, std::nullopt, 100.0f},   // key absent
                                           StartCase{true, std::nullopt, 250.0f, 250.0f},         // scene default
                                           StartCase{true, 77.0f, std::nullopt, 77.0f}));

struct SpendCase {
  float balance;
  int price;
  bool paid;
};

class Spending : public ::testing::TestWithParam<SpendCase> {};

TEST_P(Spending, PaysOnlyWhatTheBalanceCoversAndOtherwiseShowsThePanel) {
  const SpendCase c = GetParam();
  CashScene cs(true, c.balance);
  // Taken after start-up, so only flushes caused by the purchase are counted. A payment must reach
  // the store at once; a refusal must not flush.
  const int flushes = cs.store->FlushCount();
  EXPECT_EQ(cs.cash->TrySpend(c.price), c.paid);
  const float expected = c.paid ? c.balance - c.price : c.balance;
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, expected);
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), expected);
  EXPECT_EQ(cs.outOfCash->activeSelf(), !c.paid);
  EXPECT_EQ(cs.store->FlushCount() > flushes, c.paid);
}

// The edges: a balance equal to the price pays and leaves 0. 199.5 is refused for 200, although
// the counter would round it to 200. A price of 0 counts as paid, and so flushes as well.
INSTANTIATE_TEST_SUITE_P(Cases, Spending,
                         ::testing::Values(SpendCase{200.0f, 200, true}, SpendCase{199.5f, 200, false},
                                           SpendCase{500.0f, 0, true}));

TEST(CurrencyManager, TheCounterReachesANewBalanceTwoAndAHalfSecondsLater) {
  CashScene cs(true, 500.0f);
  ASSERT_EQ(cs.counter->text, "500");
  cs.cash->AddCash(100);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 600.0f);
  // The balance has already moved to 600, while lastCash still holds 500, the number the counter
  // starts counting from.
  EXPECT_FLOAT_EQ(cs.cash->lastCash, 500.0f);
  test::RunFor(*cs.scene, 1.45);  // 0.5 s wait + most of the 1 s delay
  EXPECT_EQ(cs.counter->text, "500");
  test::RunFor(*cs.scene, 0.55);  // halfway through the count
  // Only a range is checked, because the exact number halfway depends on where the frame steps
  // fall.
  const int shown = std::stoi(cs.counter->text);
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, 600);
  // 1.45 + 0.55 + 0.55 makes 2.55 seconds, just past the end at 2.5. The first check, at 1.45,
  // lies just as far before the count's start at 1.5, which leaves room for whole frames.
  test::RunFor(*cs.scene, 0.55);
  EXPECT_EQ(cs.counter->text, "600");
}

TEST(CurrencyManager, AZeroChangeLaunchesNoCoinsButStillStoresAndCounts) {
  CashScene cs(true, 40.0f);
  // A zero change is not skipped altogether: no coin leaves the pool, yet the store is flushed
  // again.
  const int flushes = cs.store->FlushCount();
  cs.cash->AddCash(0);
  EXPECT_EQ(cs.Idle(), 4);
  EXPECT_GT(cs.store->FlushCount(), flushes);
  cs.cash->AddCash(5);
  EXPECT_EQ(cs.Idle(), 0);  // ten coins asked, the four of the pool fly
}

// The pressed control decides where the coins fly: earning, from the button to the counter;
// spending, from the counter to the button; with nothing pressed, from the group's origin.
TEST(CurrencyManager, CoinsFlyBetweenThePressedButtonAndTheCounter) {
  CashScene cs(true, 100.0f);
  auto* events = cs.scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* button = cs.scene->CreateGameObject("Buy");
  // Button, counter and the counter's first place at (100, 50) all differ, so a target remembered
  // from when the group was enabled would fail the checks.
  const Vec3 buttonAt(-30, 20, 0);
  button->transform().SetPosition(buttonAt);
  const Vec3 counterAt(120, 60, 0);
  cs.counter->transform().SetPosition(counterAt);  // moved since the coin group was enabled
  auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-3f; };

  events->SetSelectedGameObject(button);
  cs.cash->AddCash(10);
  EXPECT_TRUE(near(cs.coins->transform().position(), buttonAt));
  EXPECT_TRUE(near(cs.coins->targetPosition, counterAt));
  test::RunFor(*cs.scene, 1.5);

  // The selection survives AddCash, so the button is still the pressed control and the same two
  // points are used in the other direction.
  cs.cash->AddCash(-10);
  EXPECT_TRUE(near(cs.coins->transform().position(), counterAt));
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));

  // Moves the group to a place of its own, so finding it at the button afterwards shows that
  // SubtractCash put it there.
  cs.coins->transform().SetPosition(Vec3(7, 7, 0));
  cs.cash->SubtractCash(5);
  EXPECT_TRUE(near(cs.coins->transform().position(), buttonAt));
  EXPECT_FALSE(events->currentSelectedGameObject);        // the selection is cleared
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));  // the destination is left alone

  // SubtractCash cleared the selection, so the coins start from the group's local origin, and the
  // destination stays where the spending before left it.
  cs.cash->AddCash(3);  // nothing pressed now
  EXPECT_TRUE(near(cs.coins->transform().localPosition, Vec3(0.0f)));
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));
  // 100 + 10 - 10 - 5 + 3 = 98: each of the four calls changed the balance exactly once.
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 98.0f);
}

TEST(CurrencyManager, WithoutAnimationTheCounterIsSetAtOnce) {
  CashScene cs(true, 10.0f);
  cs.cash->AddCashNoAnim(2.6f);
  // Read without running the scene, so the text must be set within the call. 10 + 2.6 is stored as
  // 12.6 and shown rounded as 13.
  EXPECT_EQ(cs.counter->text, "13");
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), 12.6f);
}

TEST(CurrencyManager, CashIsShownAsTheNearestWholeNumber) {
  // Halves go away from zero, so 2.5 gives 3 and not the even 2. -0.4 gives 0 without a minus
  // sign, and a million is written out with neither separators nor an exponent.
  const std::pair<float, const char*> cases[] = {{12.6f, "13"}, {12.4f, "12"}, {-0.4f, "0"},
                                                 {2.5f, "3"},   {-3.6f, "-4"}, {1000000.0f, "1000000"}};
  for (auto [value, text] : cases) EXPECT_EQ(CurrencyManager::FormatCash(value), text) << value;
}

TEST(CurrencyManager, TheDriverReachesTheClassWideBalance) {
  CashScene cs(true, 42.0f);
  CursorPtr c = MakeObjectCursor(cs.cash);
  EXPECT_EQ(c->Member("currentCash")->Get(), 42.0f);
  Json result;
  bool found = false;
  // The empty string means that the call itself went through; the method's own answer is in
  // result, false here because 42 does not cover 50.
  EXPECT_EQ(c->Call("TrySpend", Json::array({50}), result, found), "");
  EXPECT_EQ(result, false);
}

// However the balance is reached, it stays finite and within ±kMaxCash. A stored value of the
// wrong kind reads as 0 and one out of range as the nearest bound, each said in the log, and
// neither is written over before the balance changes.
struct BoundCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::optional<StoredValue> stored;  // PlayerCash before start (tutorial finished)
  // Null for cases that only look at how a stored value is read. Otherwise it runs after start-up
  // has settled.
  std::function<void(CurrencyManager&)> act;
  float expected;
  std::optional<StoredValue> storedAfter;  // nothing: whatever the balance is
  // An empty text skips the log check.
  const char* logPart;
};

class CashBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CashBounds, KeepTheBalanceFiniteAndWithinTheBound) {
  const BoundCase& c = GetParam();
  // Must exist before the scene, because a bad stored value is reported while the manager starts.
  LogCapture log;
  CashScene cs(true, std::nullopt, std::nullopt, c.stored);
  if (c.act) c.act(*cs.cash);
  test::RunFor(*cs.scene, 3.0);
  EXPECT_TRUE(std::isfinite(CurrencyManager::currentCash));
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, c.expected);
  EXPECT_EQ(cs.counter->text, CurrencyManager::FormatCash(c.expected));
  const std::optional<StoredValue> after = cs.store->Find("PlayerCash");
  ASSERT_TRUE(after.has_value());
  if (c.storedAfter) {
    // Compares the kind held before the value, so a text or whole number that had been rewritten
    // as a decimal number would be caught.
    EXPECT_EQ(after->index(), c.storedAfter->index());
    const double* f = std::get_if<double>(&*c.storedAfter);
    // NaN is unequal to itself, so the plain comparison below would fail even on an untouched
    // value.
    if (f && std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(std::get<double>(*after)));  // left as it was
    } else {
      EXPECT_EQ(*after, *c.storedAfter);
    }
  } else {
    EXPECT_EQ(*after, StoredValue{c.expected});
  }
  if (*c.logPart) {
    EXPECT_TRUE(log.ContainsPart(c.logPart)) << c.logPart;
  }
}

constexpr float kMax = CurrencyManager::kMaxCash;
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, CashBounds,
    ::testing::Values(
        // Stored values: read within the bound, left as they are.
        BoundCase{"StoredInfinite", StoredValue{kInf}, nullptr, kMax, StoredValue{kInf}, "beyond the balance's bound"},
        BoundCase{"StoredNegativeInfinite", StoredValue{-kInf}, nullptr, -kMax, StoredValue{-kInf},
                  "beyond the balance's bound"},
        BoundCase{"StoredNaN", StoredValue{std::numeric_limits<float>::quiet_NaN()}, nullptr, 0.0f,
                  StoredValue{std::numeric_limits<float>::quiet_NaN()}, "it reads as 0"},
        BoundCase{"StoredAsWholeNumber", StoredValue{2147483647}, nullptr, 0.0f, StoredValue{2147483647},
                  "is a whole number, not a number with decimals; the balance reads as 0"},
        BoundCase{"StoredAsText", StoredValue{std::string("lots")}, nullptr, 0.0f, StoredValue{std::string("lots")},
                  "is a text"},
        BoundCase{"StoredJustInside", StoredValue{kMax}, nullptr, kMax, StoredValue{kMax}, ""},
        // Changes: stop at the bound, and what is stored is the bounded balance.
        BoundCase{"AddNoAnimTwiceTheFloatMaximum", StoredValue{0.0f},
                  [](CurrencyManager& m) {
                    // Each amount is just under the largest float, and their sum would overflow to
                    // infinity; the balance must stop at the bound instead.
                    m.AddCashNoAnim(3.4e38f);
                    m.AddCashNoAnim(3.4e38f);
                  },
                  kMax, std::nullopt, ""},
        BoundCase{"AddInfinite", StoredValue{10.0f}, [](CurrencyManager& m) { m.AddCash(kInf); }, kMax, std::nullopt,
                  ""},
        BoundCase{"AddNaNLeavesZero", StoredValue{10.0f},
                  [](CurrencyManager& m) { m.AddCash(std::numeric_limits<float>::quiet_NaN()); }, 0.0f, std::nullopt,
                  ""},
        BoundCase{"SpendPastTheLowerBound", StoredValue{-kMax},
                  [](CurrencyManager& m) { m.SubtractCash(std::numeric_limits<int>::max()); }, -kMax, std::nullopt, ""},
        BoundCase{"RewardsPastTheBound", StoredValue{kMax - 10.0f},
                  [](CurrencyManager& m) {
                    for (int i = 0; i < 3; ++i) m.AddCashRewarded(std::numeric_limits<int>::max());
                  },
                  kMax, std::nullopt, ""},
        BoundCase{"CashOperationAtTheBound", StoredValue{kMax}, [](CurrencyManager& m) { m.Cash(); }, kMax,
                  std::nullopt, ""},
        BoundCase{"ScriptSetsTheBalance", StoredValue{1.0f},
                  [](CurrencyManager& m) {
                    // Writes the balance through its reflected field, past the Add and Subtract
                    // methods, so storing and showing are asked for separately. An empty answer
                    // from Set means the value was accepted, and all three places must still end
                    // at the bound.
                    auto cursor = TypeOf<CurrencyManager>().FindField("currentCash")->cursor(&m);
                    EXPECT_EQ(cursor->Set(Json(3.0e38)), "");
                    m.SaveCash();
                    m.UpdateUI();
                  },
                  kMax, std::nullopt, ""},
        // A balance at the bound cannot buy what costs more than it holds.
        BoundCase{"TrySpendBeyondTheBoundFails", StoredValue{kInf},
                  [](CurrencyManager& m) { EXPECT_FALSE(m.TrySpend(std::numeric_limits<int>::max())); }, kMax,
                  StoredValue{kInf}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole amounts are added and spent exactly across the whole bound, and the stored balance is
// the exact one (a float balance lost units above 16,777,216: 999,999,000 + 10 stayed put and
// spending 100 took 128).
struct ExactCase {
  const char* name;
  // A double, because a float cannot hold 16,777,217: it is 2^24 + 1, the first whole number a
  // float skips.
  double stored;
  std::function<void(CurrencyManager&)> act;
  double expected;
};

class ExactCash : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactCash, EveryWholeAmountWithinTheBoundCounts) {
  const ExactCase& c = GetParam();
  CashScene cs(true, std::nullopt, std::nullopt, StoredValue{c.stored});
  c.act(*cs.cash);
  test::RunFor(*cs.scene, 3.0);
  // EXPECT_EQ and not EXPECT_FLOAT_EQ: near 999,999,000 neighbouring floats are 64 apart and the
  // float comparison allows four such steps, so it would accept an error of up to 256.
  EXPECT_EQ(CurrencyManager::currentCash, c.expected);
  EXPECT_EQ(cs.store->GetDouble("PlayerCash", -1), c.expected);
  // The cast drops the decimals that to_string would print for a double.
  EXPECT_EQ(cs.counter->text, std::to_string(static_cast<long long>(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactCash,
    ::testing::Values(
        ExactCase{"AddTenNearTheBound", 999999000, [](CurrencyManager& m) { m.AddCash(10); }, 999999010},
        ExactCase{"SpendHundredNearTheBound", 999999000, [](CurrencyManager& m) { EXPECT_TRUE(m.TrySpend(100)); },
                  999998900},
        ExactCase{"AddOneAboveAFloatsWholeNumbers", 16777216, [](CurrencyManager& m) { m.AddCash(1); }, 16777217},
        ExactCase{"AddOneWithoutAnimation", 16777217, [](CurrencyManager& m) { m.AddCashNoAnim(1); }, 16777218},
        ExactCase{"RewardUpToTheBound", 999999999, [](CurrencyManager& m) { m.AddCashRewarded(1); }, 1e9},
        ExactCase{"SubtractNearTheLowerBound", -999999990, [](CurrencyManager& m) { m.SubtractCash(9); }, -999999999},
        ExactCase{"ManySmallAdds", 123456789,
                  [](CurrencyManager& m) {
                    // Near 123 million a float moves in steps of 8, so each single unit would be
                    // rounded away and a thousand adds would change nothing. Exact sums give
                    // 123,457,789.
                    for (int i = 0; i < 1000; ++i) m.AddCashNoAnim(1);
                  },
                  123457789}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinsManager, AHugeLaunchCostsNoMoreThanThePool) {
  CashScene cs(true, 10.0f);
  // The count asked for is over two thousand million, so work done once per requested coin would
  // hang the test; the launch must end when the four idle coins are gone.
  cs.coins->AddCoins(Vec3(0.0f), std::numeric_limits<int>::max());
  EXPECT_EQ(cs.Idle(), 0);
  // One below the largest value, so the first landing coin reaches the limit and the other three
  // would overflow it.
  cs.coins->_coins = std::numeric_limits<int32_t>::max() - 1;
  test::RunFor(*cs.scene, 2.0);
  EXPECT_EQ(cs.Idle(), 4);
  EXPECT_EQ(cs.coins->Coins(), std::numeric_limits<int32_t>::max());  // saturates, never wraps
}

TEST(CoinsManager, APoolSmallerThanTheLaunchFliesWhatItHasAndTakesEveryCoinBack) {
  CashScene cs(true, 0.0f);
  // The longest flight is now 0.4 seconds, so a run of 0.5 seconds sees every coin land.
  cs.coins->minAnimDuration = 0.2f;
  cs.coins->maxAnimDuration = 0.4f;
  EXPECT_EQ(cs.coins->initialPositions.size(), 4u);
  EXPECT_EQ(cs.coins->initialPositions[2], Vec2(2, -2));
  for (auto& coin : cs.coins->coinsQueue) EXPECT_FALSE(coin->activeSelf());

  cs.coins->AddXp();
  EXPECT_EQ(cs.Idle(), 0);
  cs.coins->AddCoins(Vec3(0.0f), 3);  // nothing left to fly
  test::RunFor(*cs.scene, 0.5);
  // One for each coin that landed: the three asked for while the pool was empty are dropped and
  // not owed, or the count would be 7.
  EXPECT_EQ(cs.coins->Coins(), 4);
  ASSERT_EQ(cs.Idle(), 4);
  for (auto& coin : cs.coins->coinsQueue) {
    EXPECT_FALSE(coin->activeSelf());
    // A returned coin is hidden where it landed; it is not put back at its initial position on
    // landing.
    const Vec3 p = coin->transform().position();
    EXPECT_NEAR(glm::distance(p, cs.coins->targetPosition), 0.0f, 1e-3f);
  }
  // (100, 50, 0) is where CashScene placed the counter before enabling the group, so the target
  // came from there and not from a call.
  EXPECT_NEAR(glm::distance(cs.coins->targetPosition, Vec3(100, 50, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sky
