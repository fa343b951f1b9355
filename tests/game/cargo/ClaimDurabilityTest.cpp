// A claim is paid exactly once, whatever moment the game is killed at. The game runs in a
// forked process over a settings file on disk and kills itself (SIGKILL, as `kill -9` would)
// just before or just after one of its commits; the next start, in this process, must
// neither pay again nor lose the pay.
#include "OrdersFixture.h"

#include "platform/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sky {
namespace {

using test::OrdersScene;

constexpr float kStartCash = 100.0f;  // the cash manager's first balance
constexpr int kBill = 50;             // the first order's pay

// Passes everything to the file store and dies at the chosen commit.
class DyingStore final : public KeyValueStore {
 public:
  DyingStore(const std::filesystem::path& file, int dieAtFlush, bool afterIt)
      : inner_(file), dieAt_(dieAtFlush), after_(afterIt) {}
  std::optional<StoredValue> Find(std::string_view key) const override { return inner_.Find(key); }
  void Put(std::string_view key, StoredValue value) override { inner_.Put(key, std::move(value)); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void Update(float realDt) override { inner_.Update(realDt); }
  Status Flush() override {
    ++flushes;
    if (flushes == dieAt_ && !after_) raise(SIGKILL);
    Status s = inner_.Flush();
    if (flushes == dieAt_ && after_) raise(SIGKILL);
    return s;
  }
  int flushes = 0;

 private:
  SqliteKeyValueStore inner_;
  int dieAt_;
  bool after_;
};

// One play up to the claim: start, take the order, deliver it, wait for the panel, claim
// (or claim double and watch the ad). Returns the number of commits it made.
int PlayToTheClaim(const std::shared_ptr<DyingStore>& store, bool twice) {
  OrdersScene os(store, test::TwoOrders(), {.ads = twice});
  os.TakeOrder();
  os.Deliver();
  os.Seconds(3.6);
  if (twice) {
    os.claim2x->Click();
    os.Seconds(os.platform->settings.ads.rewardedSeconds + 0.5);
    os.adNetwork->Close();
    os.Seconds(0.5);
  } else {
    os.claim->Click();
  }
  os.Seconds(0.1);
  return store->flushes;
}

// Forks; the child plays and exits with its commit count, unless it dies first.
struct ChildEnd {
  bool killed = false;
  int flushes = -1;
};
ChildEnd RunChild(const std::filesystem::path& file, int dieAtFlush, bool afterIt, bool twice) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int n = PlayToTheClaim(std::make_shared<DyingStore>(file, dieAtFlush, afterIt), twice);
    _exit(n);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ChildEnd end;
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.flushes = WEXITSTATUS(status);
  return end;
}

void PastTheTutorial(const std::filesystem::path& file) {
  SqliteKeyValueStore store(file);
  store.SetInt("TutorialCompleted", 1);  // the balance is not reset to the tutorial's 500
  ASSERT_TRUE(store.Flush().IsOk());
}

class ClaimDurability : public ::testing::TestWithParam<bool> {};

TEST_P(ClaimDurability, AKillAtAnyCommitNeitherPaysTwiceNorLosesThePay) {
  const bool twice = GetParam();
  const int pay = twice ? 2 * kBill : kBill;
  // A clean play first, to learn how many commits there are to die at.
  int commits = 0;
  {
    test::TempDir dir;
    PastTheTutorial(dir.path() / "prefs.db");
    const ChildEnd clean = RunChild(dir.path() / "prefs.db", 0, false, twice);
    ASSERT_FALSE(clean.killed);
    commits = clean.flushes;
    SqliteKeyValueStore after(dir.path() / "prefs.db");
    EXPECT_FLOAT_EQ(after.GetFloat("PlayerCash"), kStartCash + pay);
  }
  // The first balance, the completion, the payment (the double claim's two payments).
  ASSERT_GE(commits, twice ? 4 : 3);

  for (int k = 1; k <= commits; ++k)
    for (bool afterIt : {false, true}) {
      SCOPED_TRACE("killed " + std::string(afterIt ? "after" : "before") + " commit " + std::to_string(k));
      test::TempDir dir;
      const auto file = dir.path() / "prefs.db";
      PastTheTutorial(file);
      ASSERT_TRUE(RunChild(file, k, afterIt, twice).killed);

      auto store = std::make_shared<SqliteKeyValueStore>(file);
      const bool completed = store->GetInt("Island_Hub_lastInstruction_Run") == 1;
      // A double claim whose first payment is in: its second half is what is still owed.
      const bool bonusIn = twice && store->GetFloat("PlayerCash") > kStartCash;
      const int expected = completed ? (bonusIn ? pay : kBill) : 0;
      {
        OrdersScene os(store);
        const float cash = CurrencyManager::currentCash;
        const int owed = os.screen->StoredUnclaimedPay();
        // Whatever was committed, the pay is either in the balance or still owed.
        EXPECT_FLOAT_EQ(cash + static_cast<float>(owed), kStartCash + expected);
        EXPECT_EQ(os.Shown(os.orders->CompleteOrder), owed > 0);
        if (owed > 0) os.claim->Click();
        os.Seconds(0.1);
        EXPECT_FLOAT_EQ(CurrencyManager::currentCash, kStartCash + expected);
        EXPECT_EQ(os.screen->StoredUnclaimedPay(), 0);
      }
      store->Flush();
      OrdersScene again(store);  // and one more start: nothing more is offered or paid
      EXPECT_FALSE(again.Shown(again.orders->CompleteOrder));
      EXPECT_FLOAT_EQ(CurrencyManager::currentCash, kStartCash + expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimDurability, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Double" : "Single"; });

}  // namespace
}  // namespace sky
