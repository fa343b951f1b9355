#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace sky {
namespace {

using test::TempFolder;

// The same reading rules hold for the real store and the double.
template <typename T>
class KeyValueStoreContract : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Make() {
    if constexpr (std::is_same_v<T, SqliteKeyValueStore>)
      return std::make_unique<SqliteKeyValueStore>(folder_ / "prefs.sqlite");
    else
      return std::make_unique<T>();
  }
  TempFolder folder_;
};
using StoreTypes = ::testing::Types<SqliteKeyValueStore, MemoryKeyValueStore>;
TYPED_TEST_SUITE(KeyValueStoreContract, StoreTypes);

TYPED_TEST(KeyValueStoreContract, ReadsWritesAndFallsBack) {
  auto store = this->Make();
  EXPECT_EQ(store->GetInt("SoundOn", 1), 1);
  EXPECT_EQ(store->GetString("LastClaimDate", "none"), "none");
  EXPECT_FALSE(store->HasKey("PlayerCash"));

  store->SetInt("TutorialCompleted", 1);
  store->SetFloat("PlayerCash", 612.5f);
  store->SetString("LastClaimDate", "2024-05-01T08:00:00.000Z");
  EXPECT_EQ(store->GetInt("TutorialCompleted"), 1);
  EXPECT_FLOAT_EQ(store->GetFloat("PlayerCash", -99999.0f), 612.5f);
  EXPECT_EQ(store->GetString("LastClaimDate"), "2024-05-01T08:00:00.000Z");
  EXPECT_TRUE(store->HasKey("PlayerCash"));

  // A key of another type answers the fallback, whichever way round.
  EXPECT_EQ(store->GetInt("PlayerCash", 7), 7);
  EXPECT_FLOAT_EQ(store->GetFloat("TutorialCompleted", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("TutorialCompleted", "x"), "x");

  // Writing another type replaces the value.
  store->SetString("TutorialCompleted", "yes");
  EXPECT_EQ(store->GetInt("TutorialCompleted", 0), 0);

  store->DeleteKey("PlayerCash");
  EXPECT_FALSE(store->HasKey("PlayerCash"));
  EXPECT_FLOAT_EQ(store->GetFloat("PlayerCash", -99999.0f), -99999.0f);
  store->DeleteKey("never-written");  // harmless

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("LastClaimDate"));
  EXPECT_TRUE(store->Flush());
}

class SqliteStore : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_ / "prefs.sqlite"; }
  TempFolder folder_;
};

TEST_F(SqliteStore, FlushedAndClosedWritesComeBackOnReopen) {
  {
    SqliteKeyValueStore store(File());
    store.SetInt("CurrentDayIndex", 3);
    ASSERT_TRUE(store.Flush());
    store.SetString("LastClaimDate", "2024-05-01T08:00:00.000Z");  // not flushed: committed at close
    store.SetFloat("PlayerCash", 0.1f);
    store.SetInt("GuideLevel", -2147483647 - 1);
  }
  SqliteKeyValueStore again(File());
  EXPECT_TRUE(again.IsPersistent());
  EXPECT_EQ(again.GetInt("CurrentDayIndex"), 3);
  EXPECT_EQ(again.GetString("LastClaimDate"), "2024-05-01T08:00:00.000Z");
  EXPECT_EQ(again.GetFloat("PlayerCash"), 0.1f);  // exactly the float written
  EXPECT_EQ(again.GetInt("GuideLevel"), -2147483647 - 1);
}

// A first start makes the store whole beside its place and links it in: the folder then holds
// the store under its name (in write-ahead-log mode, its tables there) and nothing made on the
// way; a save in it comes back.
TEST_F(SqliteStore, AFreshStoreIsMadeWholeUnderItsNameAndNothingElseIsLeft) {
  {
    SqliteKeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.rfind("prefs.sqlite", 0), 0u) << name;
      EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
    }
    store.SetInt("CurrentDayIndex", 4);
    ASSERT_TRUE(store.Flush());
  }
  std::ifstream in(File(), std::ios::binary);
  char header[20] = {};
  ASSERT_TRUE(in.read(header, sizeof header));
  EXPECT_EQ(std::string(header, 15), "SQLite format 3");
  EXPECT_EQ(header[18], 2);  // write-ahead log
  EXPECT_EQ(header[19], 2);
  SqliteKeyValueStore again(File());
  EXPECT_EQ(again.GetInt("CurrentDayIndex"), 4);
}

// A balance of a billion keeps every unit on disk, under the same key and kind an older build
// used; what an older build wrote (a float) reads back as that float.
TEST_F(SqliteStore, NumbersWithDecimalsKeepEveryWholeUnitAndOldFloatsReadAsBefore) {
  {
    SqliteKeyValueStore store(File());
    store.SetDouble("PlayerCash", 999999010.0);
    store.SetFloat("Old", 612.3f);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'PlayerCash';", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);  // the kind older builds read as a float
  EXPECT_EQ(sqlite3_column_double(q, 1), 999999010.0);
  sqlite3_finalize(q);
  sqlite3_close(db);
  SqliteKeyValueStore again(File());
  EXPECT_EQ(again.GetDouble("PlayerCash"), 999999010.0);
  EXPECT_EQ(again.GetFloat("Old"), 612.3f);
  EXPECT_EQ(again.GetDouble("Old"), static_cast<double>(612.3f));
}

TEST_F(SqliteStore, DeletionsReachTheDisk) {
  {
    SqliteKeyValueStore store(File());
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.Flush();
    store.DeleteKey("A");
    store.Flush();
  }
  {
    SqliteKeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    store.DeleteAll();
    store.SetInt("C", 3);  // written after the wipe, so it stays
  }
  SqliteKeyValueStore store(File());
  EXPECT_FALSE(store.HasKey("B"));
  EXPECT_EQ(store.GetInt("C"), 3);
}

// A second connection sees only what was committed, so it shows when the store commits on its own.
TEST_F(SqliteStore, CommitsOnItsOwnWithinTheFrameTimeLimit) {
  // The wall time stands still, so only the frame steps count.
  SqliteKeyValueStore store(File(),
                            SqliteKeyValueStore::Options{2.0, [] { return std::chrono::steady_clock::time_point{}; }});
  store.SetInt("OneTimeOffer", 1);
  store.Update(0.5f);
  EXPECT_TRUE(store.HasUncommittedWrites());
  EXPECT_FALSE(SqliteKeyValueStore(File()).HasKey("OneTimeOffer"));
  store.Update(1.6f);
  EXPECT_FALSE(store.HasUncommittedWrites());
  EXPECT_EQ(SqliteKeyValueStore(File()).GetInt("OneTimeOffer"), 1);
}

TEST_F(SqliteStore, CommitsOnItsOwnWithinTheWallTimeLimit) {
  auto wall = std::chrono::steady_clock::time_point{};
  SqliteKeyValueStore store(File(), SqliteKeyValueStore::Options{2.0, [&] { return wall; }});
  store.SetInt("OneTimeOffer", 1);
  wall += std::chrono::milliseconds(1900);
  store.Update(0.0f);
  EXPECT_TRUE(store.HasUncommittedWrites());
  wall += std::chrono::milliseconds(200);
  store.Update(0.0f);  // a frozen or stalled frame still commits once enough wall time passed
  EXPECT_FALSE(store.HasUncommittedWrites());
  EXPECT_EQ(SqliteKeyValueStore(File()).GetInt("OneTimeOffer"), 1);
}

// A real child process writes, flushes, and is killed with SIGKILL before it can close anything.
TEST_F(SqliteStore, FlushedWriteSurvivesKillNine) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SqliteKeyValueStore store(File());
    store.SetFloat("PlayerCash", 1234.0f);
    store.SetInt("CurrentDayIndex", 5);
    bool flushed = static_cast<bool>(store.Flush());
    store.SetInt("NotFlushed", 1);
    char c = flushed ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  SqliteKeyValueStore store(File());
  EXPECT_FLOAT_EQ(store.GetFloat("PlayerCash", -99999.0f), 1234.0f);
  EXPECT_EQ(store.GetInt("CurrentDayIndex"), 5);
}

struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndTheGameStartsFresh) {
  TempFolder folder;
  auto file = folder / "prefs.sqlite";
  GetParam().make(file);
  std::string before = std::filesystem::is_regular_file(file) ? TempFolder::Read(file) : "";

  LogCapture log;
  SqliteKeyValueStore store(file);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(log.ContainsPart("is damaged or unreadable"));
  ASSERT_FALSE(store.MovedAsideTo().empty());
  EXPECT_TRUE(std::filesystem::exists(store.MovedAsideTo()));
  EXPECT_NE(store.MovedAsideTo().filename().string().find("prefs.sqlite.corrupt-"), std::string::npos);
  if (!before.empty()) {
    EXPECT_EQ(TempFolder::Read(store.MovedAsideTo()), before);  // kept for the player, untouched
  }

  EXPECT_FALSE(store.HasKey("PlayerCash"));
  store.SetInt("TutorialCompleted", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SqliteKeyValueStore(file).GetInt("TutorialCompleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        Damage{"Garbage", [](const std::filesystem::path& f) { TempFolder::Write(f, std::string(4096, 'x')); }},
        Damage{"DamagedPages",
               [](const std::filesystem::path& f) {
                 {
                   SqliteKeyValueStore store(f);
                   for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
                 std::string bytes = TempFolder::Read(f);
                 for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
                 TempFolder::Write(f, bytes);
               }},
        Damage{"FolderInTheWay", [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "x"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The data folder cannot be made (a file stands where it should be): the game still runs.
TEST(SqliteStoreFallback, UnusableFolderStillGivesAWorkingStore) {
  TempFolder folder;
  TempFolder::Write(folder / "data", "a file, not a folder");
  LogCapture log;
  SqliteKeyValueStore store(folder / "data" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.ContainsPart("nothing will be kept after this run"));
  EXPECT_NE(store.SaveProblem(), "");
  store.SetInt("SoundOn", 0);
  EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
  EXPECT_FALSE(store.Flush());  // nothing reaches a disk, and the flush does not pretend it did
}

}  // namespace
}  // namespace sky
