// A purchase is all or nothing: a child process buys parts one after another on a real
// SQLite store and is killed with SIGKILL at a moment of the parent's choosing; the next
// start must find, for every part, either its cash debited and the part bought, or neither.
#include "BuildingFixture.h"
#include "platform/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sky {
namespace {

constexpr int kEntries = 150;
constexpr int kPrice = 3;
constexpr float kStart = 100000.0f;

[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int ready) {
  test::BuildingScene::Options o;
  o.cash = kStart;
  o.store = std::make_shared<SqliteKeyValueStore>(file);
  test::PlaneEntry p;
  p.kinds = {PartName::body};
  p.entries = kEntries;
  p.price = kPrice;
  o.planes = {p};
  test::BuildingScene h(o);
  h.edit->OnclickBodyBtn();
  const auto tiles = h.Tiles();
  bool told = false;
  for (TemplateObject* t : tiles) {
    t->PurchaseItem();
    if (!told) {
      char c = 'y';
      if (write(ready, &c, 1) != 1) _exit(2);
      told = true;
    }
  }
  for (;;) pause();
}

TEST(PurchaseKill, KilledWhileBuyingEachPartIsPaidAndBoughtOrNeither) {
  for (int round = 0; round < 6; ++round) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
      SqliteKeyValueStore store(file);
      store.SetFloat("PlayerCash", kStart);
      store.SetInt("TutorialCompleted", 1);
      ASSERT_TRUE(store.Flush());
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      BuyUntilKilled(file, ready[1]);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // Kill at a different point of the buying spree each round (the last rounds after it).
    std::this_thread::sleep_for(std::chrono::microseconds(round * round * 1500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteKeyValueStore store(file);
    int bought = 0;
    for (int i = 0; i < kEntries; ++i) {
      const int v = store.GetInt("Plane1body" + std::to_string(i), 0);
      ASSERT_TRUE(v == 0 || v == 1) << i;
      bought += v;
    }
    EXPECT_GE(bought, 1) << "the first purchase was done before the kill";
    EXPECT_FLOAT_EQ(store.GetFloat("PlayerCash", -1.0f), kStart - static_cast<float>(bought * kPrice))
        << "round " << round << ": " << bought << " bought";
  }
}

}  // namespace
}  // namespace sky
