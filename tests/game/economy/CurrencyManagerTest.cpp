#include "game/economy/CurrencyManager.h"

#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace sky {
namespace {

// A cash manager with its counter and a coin group of four coins, over a memory store.
struct CashScene {
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  CurrencyManager* cash = nullptr;
  CoinsManager* coins = nullptr;
  Text* counter = nullptr;
  GameObject* outOfCash = nullptr;

  explicit CashScene(bool tutorialDone, std::optional<float> stored = std::nullopt,
                     std::optional<float> defaultCash = std::nullopt) {
    if (tutorialDone) store->SetInt("TutorialCompleted", 1);
    if (stored) store->SetFloat("PlayerCash", *stored);
    scene->services().Set<KeyValueStore>(store);
    GameObject* canvas = scene->CreateGameObject("Canvas");
    counter = scene->CreateGameObject("Cash", &canvas->transform())->AddComponent<Text>();
    counter->transform().SetPosition({100, 50, 0});
    GameObject* group = scene->CreateGameObject("Coins", &canvas->transform());
    group->SetActive(false);
    coins = group->AddComponent<CoinsManager>();
    coins->target = Ref<Transform>(&counter->transform());
    for (int i = 0; i < 4; ++i) {
      GameObject* coin = scene->CreateGameObject("Coin", &group->transform());
      coin->transform().localPosition = {float(i), float(-i), 0};
      coins->coinsQueue.emplace_back(coin);
    }
    group->SetActive(true);
    outOfCash = scene->CreateGameObject("OutOfCash", &canvas->transform());
    outOfCash->SetActive(false);
    GameObject* go = scene->CreateGameObject("CurrencyManager");
    go->SetActive(false);
    cash = go->AddComponent<CurrencyManager>();
    if (defaultCash) cash->defaultCash = *defaultCash;
    cash->cashText = Ref<Text>(counter);
    cash->_cashAnimation = Ref<CoinsManager>(coins);
    cash->OutofcashPanel = Ref<GameObject>(outOfCash);
    go->SetActive(true);
    test::RunFor(*scene, 3.0);  // start-up counts settle
  }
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
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), c.expected);
  EXPECT_EQ(cs.counter->text, CurrencyManager::FormatCash(c.expected));
  EXPECT_EQ(CurrencyManager::Instance(), cs.cash);
}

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
  const int flushes = cs.store->FlushCount();
  EXPECT_EQ(cs.cash->TrySpend(c.price), c.paid);
  const float expected = c.paid ? c.balance - c.price : c.balance;
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, expected);
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), expected);
  EXPECT_EQ(cs.outOfCash->activeSelf(), !c.paid);
  EXPECT_EQ(cs.store->FlushCount() > flushes, c.paid);
}

INSTANTIATE_TEST_SUITE_P(Cases, Spending,
                         ::testing::Values(SpendCase{200.0f, 200, true}, SpendCase{199.5f, 200, false},
                                           SpendCase{500.0f, 0, true}));

TEST(CurrencyManager, TheCounterReachesANewBalanceTwoAndAHalfSecondsLater) {
  CashScene cs(true, 500.0f);
  ASSERT_EQ(cs.counter->text, "500");
  cs.cash->AddCash(100);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 600.0f);
  EXPECT_FLOAT_EQ(cs.cash->lastCash, 500.0f);
  test::RunFor(*cs.scene, 1.45);  // 0.5 s wait + most of the 1 s delay
  EXPECT_EQ(cs.counter->text, "500");
  test::RunFor(*cs.scene, 0.55);  // halfway through the count
  const int shown = std::stoi(cs.counter->text);
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, 600);
  test::RunFor(*cs.scene, 0.55);
  EXPECT_EQ(cs.counter->text, "600");
}

TEST(CurrencyManager, AZeroChangeLaunchesNoCoinsButStillStoresAndCounts) {
  CashScene cs(true, 40.0f);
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

  cs.cash->AddCash(-10);
  EXPECT_TRUE(near(cs.coins->transform().position(), counterAt));
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));

  cs.coins->transform().SetPosition(Vec3(7, 7, 0));
  cs.cash->SubtractCash(5);
  EXPECT_TRUE(near(cs.coins->transform().position(), buttonAt));
  EXPECT_FALSE(events->currentSelectedGameObject);  // the selection is cleared
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));  // the destination is left alone

  cs.cash->AddCash(3);  // nothing pressed now
  EXPECT_TRUE(near(cs.coins->transform().localPosition, Vec3(0.0f)));
  EXPECT_TRUE(near(cs.coins->targetPosition, buttonAt));
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, 98.0f);
}

TEST(CurrencyManager, WithoutAnimationTheCounterIsSetAtOnce) {
  CashScene cs(true, 10.0f);
  cs.cash->AddCashNoAnim(2.6f);
  EXPECT_EQ(cs.counter->text, "13");
  EXPECT_FLOAT_EQ(cs.store->GetFloat("PlayerCash", -1), 12.6f);
}

TEST(CurrencyManager, CashIsShownAsTheNearestWholeNumber) {
  const std::pair<float, const char*> cases[] = {{12.6f, "13"}, {12.4f, "12"}, {-0.4f, "0"}, {2.5f, "3"},
                                                 {-3.6f, "-4"}, {1000000.0f, "1000000"}};
  for (auto [value, text] : cases) EXPECT_EQ(CurrencyManager::FormatCash(value), text) << value;
}

TEST(CurrencyManager, TheDriverReachesTheClassWideBalance) {
  CashScene cs(true, 42.0f);
  CursorPtr c = MakeObjectCursor(cs.cash);
  EXPECT_EQ(c->Member("currentCash")->Get(), 42.0f);
  Json result;
  bool found = false;
  EXPECT_EQ(c->Call("TrySpend", Json::array({50}), result, found), "");
  EXPECT_EQ(result, false);
}

TEST(CoinsManager, APoolSmallerThanTheLaunchFliesWhatItHasAndTakesEveryCoinBack) {
  CashScene cs(true, 0.0f);
  cs.coins->minAnimDuration = 0.2f;
  cs.coins->maxAnimDuration = 0.4f;
  EXPECT_EQ(cs.coins->initialPositions.size(), 4u);
  EXPECT_EQ(cs.coins->initialPositions[2], Vec2(2, -2));
  for (auto& coin : cs.coins->coinsQueue) EXPECT_FALSE(coin->activeSelf());

  cs.coins->AddXp();
  EXPECT_EQ(cs.Idle(), 0);
  cs.coins->AddCoins(Vec3(0.0f), 3);  // nothing left to fly
  test::RunFor(*cs.scene, 0.5);
  EXPECT_EQ(cs.coins->Coins(), 4);
  ASSERT_EQ(cs.Idle(), 4);
  for (auto& coin : cs.coins->coinsQueue) {
    EXPECT_FALSE(coin->activeSelf());
    const Vec3 p = coin->transform().position();
    EXPECT_NEAR(glm::distance(p, cs.coins->targetPosition), 0.0f, 1e-3f);
  }
  EXPECT_NEAR(glm::distance(cs.coins->targetPosition, Vec3(100, 50, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sky
