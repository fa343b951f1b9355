// What the settings store keeps when the device does something to its file: another process
// holds it, the disk is full, the place is read-only, a page is damaged, the table has another
// shape, the file is not a database, is empty, or is a link to nowhere.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// What a run of the game sees of the store, and whether its one write was saved.
struct Outcome {
  bool movedAside = false;
  std::optional<float> cash;
  std::string problem;
  bool flushed = false;
  std::string log;
};

Outcome Observe(const fs::path& file) {
  LogCapture log;
  Outcome o;
  {
    SqliteKeyValueStore store(file, SqliteKeyValueStore::Options{2.0, {}, std::chrono::milliseconds(200)});
    o.movedAside = !store.MovedAsideTo().empty();
    if (auto v = store.Find("PlayerCash"); v && std::holds_alternative<double>(*v))
      o.cash = static_cast<float>(std::get<double>(*v));
    o.problem = store.SaveProblem();
    store.SetInt("WrittenThisRun", 1);
    o.flushed = static_cast<bool>(store.Flush());
  }
  for (const LogLine& l : log.Lines()) o.log += l.text + "\n";
  return o;
}

// The same, in a child process whose files may not grow past `maxFileBytes` (a full disk);
// `inChild` runs in the child first.
Outcome ObserveOnFullDisk(const fs::path& file, rlim_t maxFileBytes, const std::function<void()>& inChild = {}) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  fflush(nullptr);  // nothing buffered here may come out of the child too
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (inChild) inChild();
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    rlimit limit{maxFileBytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Outcome o = Observe(file);
    nlohmann::json j{{"movedAside", o.movedAside}, {"problem", o.problem}, {"flushed", o.flushed}, {"log", o.log}};
    j["cash"] = o.cash ? nlohmann::json(*o.cash) : nlohmann::json(nullptr);
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string text = j.dump();
    ssize_t n = write(pipeFds[1], text.data(), text.size());
    _exit(n == static_cast<ssize_t>(text.size()) ? 0 : 3);
  }
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Outcome o;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !j.is_object()) {
    o.log = "child failed: " + text;
    return o;
  }
  o.movedAside = j["movedAside"];
  o.problem = j["problem"];
  o.flushed = j["flushed"];
  o.log = j["log"];
  if (!j["cash"].is_null()) o.cash = j["cash"].get<float>();
  return o;
}

// A healthy store with the player's cash, the finished tutorial and enough entries that the
// key index spans several pages.
void WriteHealthyStore(const fs::path& file) {
  SqliteKeyValueStore store(file);
  store.SetFloat("PlayerCash", 612.5f);
  store.SetInt("TutorialCompleted", 1);
  for (int i = 0; i < 300; ++i) store.SetString("filler" + std::to_string(i), std::string(100, 'v'));
}

void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Overwrites the root page of the key index, leaving the table's own pages whole.
void DamageIndexPage(const fs::path& file) {
  WriteHealthyStore(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1';", -1, &q,
                     nullptr);
  const int page = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
  sqlite3_finalize(q);
  sqlite3_close(db);
  ASSERT_GT(page, 1);
  std::string bytes = TempFolder::Read(file);
  const size_t at = static_cast<size_t>(page - 1) * 4096;
  ASSERT_LT(at + 4096, bytes.size() + 1);
  for (size_t i = at; i < at + 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xff));
  TempFolder::Write(file, bytes);
}

// A VFS over the system one that opens every file read-only and makes none, as a read-only
// mount does (running as root, file modes do not stop writes, so they cannot show this).
struct ReadOnlyVfs {
  static inline sqlite3_vfs vfs{};
  static inline sqlite3_vfs* real = nullptr;
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (name && !fs::exists(name)) return SQLITE_CANTOPEN;
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = real->xOpen(real, name, file, flags, outFlags);
    if (outFlags) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    return rc;
  }
  explicit ReadOnlyVfs() {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "skyhop-readonly";
    vfs.xOpen = Open;
    sqlite3_vfs_register(&vfs, 1);
  }
  ~ReadOnlyVfs() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(real, 1);
  }
};

struct Fault {
  const char* name;
  std::function<void(const fs::path& file)> make;
  // What the run sees and keeps.
  bool fileKept;        // the file is left exactly as it was, and not moved aside
  bool cashReadable;    // the stored cash is there during the run
  bool saving;          // the run's write reaches the disk
  const char* logPart;  // what the log says
  bool cashAfterwards;  // a later, healthy run finds the cash
};

class StoreFault : public ::testing::TestWithParam<Fault> {};

TEST_P(StoreFault, KeepsWhatCanBeKeptAndSaysSo) {
  const Fault& f = GetParam();
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  f.make(file);
  const std::string before = fs::is_regular_file(file) ? TempFolder::Read(file) : "";

  Outcome o;
  if (std::string(f.name) == "DiskFull") {
    o = ObserveOnFullDisk(file, 0);
  } else if (std::string(f.name) == "ReadOnly") {
    ReadOnlyVfs readOnly;
    o = Observe(file);
  } else {
    o = Observe(file);
  }
  SCOPED_TRACE(o.log);

  EXPECT_EQ(o.movedAside, !f.fileKept && !before.empty());
  if (f.fileKept && !before.empty()) {
    EXPECT_EQ(TempFolder::Read(file), before);
  }
  EXPECT_EQ(o.cash.has_value(), f.cashReadable);
  if (o.cash) {
    EXPECT_FLOAT_EQ(*o.cash, 612.5f);
  }
  EXPECT_EQ(o.problem.empty(), f.saving) << o.problem;
  EXPECT_EQ(o.flushed, f.saving);
  EXPECT_NE(o.log.find(f.logPart), std::string::npos) << "expected in the log: " << f.logPart;

  if (std::string(f.name) == "DanglingLink") {
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(folder / "gone" / "prefs.sqlite"));  // nothing made where the link points
    return;
  }
  // The next run, with the fault gone.
  SqliteKeyValueStore later(file);
  EXPECT_TRUE(later.SaveProblem().empty()) << later.SaveProblem();
  EXPECT_EQ(later.HasKey("PlayerCash"), f.cashAfterwards);
  if (f.cashAfterwards) {
    EXPECT_FLOAT_EQ(later.GetFloat("PlayerCash"), 612.5f);
  }
  EXPECT_EQ(later.GetInt("WrittenThisRun"), f.saving ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFault,
    ::testing::Values(
        // Kept: the file is healthy, only this run cannot write it.
        Fault{"DiskFull", WriteHealthyStore, true, true, false, "progress is not being saved until it can be", true},
        Fault{"ReadOnly", WriteHealthyStore, true, true, false, "read-only", true},
        // Damaged: moved aside, what still reads is carried over.
        Fault{"BadIndexPage", DamageIndexPage, false, true, true, "salvaged 302 entries", true},
        Fault{"WrongSchema",
              [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }, false,
              false, true, "another shape: prefs(a, b)", false},
        Fault{"NotADatabase", [](const fs::path& f) { TempFolder::Write(f, std::string(4096, 'x')); }, false, false,
              true, "file is not a database", false},
        // Nothing to keep, but said.
        Fault{"Empty", [](const fs::path& f) { TempFolder::Write(f, ""); }, true, false, true, "is empty (0 bytes)",
              false},
        Fault{"DanglingLink",
              [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "prefs.sqlite", f); }, true, false,
              false, "which does not exist", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process holds the store so that it cannot even be read (exclusive locking in WAL
// mode, or an exclusive transaction in rollback-journal mode). The run waits for it and reads
// the saved game once it is free (it used to start as a first install and never save again);
// a stop while it waits ends the wait at once, and nothing is written over the saved game.
struct LockCase {
  const char* name;
  const char* lockSql;
  bool released;  // the other process lets go after a moment; otherwise the run is stopped
};

class LockedStore : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedStore, IsWaitedForAndNeverReadAsAFirstInstall) {
  const LockCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  WriteHealthyStore(file);
  // The other process: takes the lock, says so, and lets go after 400 ms (or when killed).
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  fflush(nullptr);
  const pid_t other = fork();
  if (other == 0) {
    close(ready[0]);
    sqlite3* locker = nullptr;
    sqlite3_open(file.c_str(), &locker);
    const bool locked = sqlite3_exec(locker, c.lockSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    const char answer = locked ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.released ? 400 : 60000));
    sqlite3_close(locker);
    _exit(0);
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y') << "the other process could not take the lock";
  const std::string before = TempFolder::Read(file);
  const auto started = std::chrono::steady_clock::now();
  const Outcome o = ObserveOnFullDisk(file, RLIM_INFINITY, [&] {
    if (c.released) return;
    // A stop signal 300 ms into the wait.
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    SetWaitInterrupt([stopAt] { return std::chrono::steady_clock::now() >= stopAt; });
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!c.released) {
    EXPECT_EQ(TempFolder::Read(file), before) << "nothing written over the saved game";
  }
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  SCOPED_TRACE(o.log);
  EXPECT_NE(o.log.find("is held by another process"), std::string::npos);
  EXPECT_LT(seconds, 20.0) << "the wait ended";
  if (c.released) {
    ASSERT_TRUE(o.cash.has_value()) << "the saved game, not a first install";
    EXPECT_FLOAT_EQ(*o.cash, 612.5f);
    EXPECT_TRUE(o.problem.empty()) << o.problem;
    EXPECT_TRUE(o.flushed);
  } else {
    EXPECT_FALSE(o.cash.has_value());
    EXPECT_FALSE(o.flushed);
    EXPECT_NE(o.problem.find("when the run was stopped"), std::string::npos) << o.problem;
  }
  SqliteKeyValueStore later(file);
  EXPECT_FLOAT_EQ(later.GetFloat("PlayerCash"), 612.5f);
  EXPECT_EQ(later.GetInt("WrittenThisRun"), c.released ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedStore,
    ::testing::Values(LockCase{"WalExclusive",
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs; COMMIT;", true},
                      LockCase{"RollbackJournal", "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", true},
                      LockCase{"StoppedWhileWaiting", "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's root page, and the page numbers of its leaves in rowid order.
struct TablePages {
  int root = 0;
  std::vector<uint32_t> leaves;
};
TablePages PagesOf(const fs::path& file) {
  TablePages t;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs';", -1, &q, nullptr);
  if (sqlite3_step(q) == SQLITE_ROW) t.root = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(db);
  const std::string bytes = TempFolder::Read(file);
  const size_t at = static_cast<size_t>(t.root - 1) * 4096;
  auto be = [&](size_t i, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
    return v;
  };
  if (static_cast<unsigned char>(bytes[at]) != 0x05) return t;  // not an interior page
  const uint32_t cells = be(at + 3, 2);
  for (uint32_t c = 0; c < cells; ++c) t.leaves.push_back(be(at + be(at + 12 + 2 * c, 2), 4));
  t.leaves.push_back(be(at + 8, 4));
  return t;
}

void Scramble(const fs::path& file, uint32_t page) {
  std::string bytes = TempFolder::Read(file);
  const size_t at = static_cast<size_t>(page - 1) * 4096;
  for (size_t i = at; i < at + 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xff));
  TempFolder::Write(file, bytes);
}

// A leaf in the middle of the table, away from the cash, is destroyed.
void DamageMiddleLeaf(const fs::path& f) {
  WriteHealthyStore(f);
  const TablePages t = PagesOf(f);
  ASSERT_GE(t.leaves.size(), 4u);
  Scramble(f, t.leaves[2]);
}

// The table's root is destroyed: SQLite finds no row, though every leaf is whole.
void DamageTableRoot(const fs::path& f) {
  WriteHealthyStore(f);
  Scramble(f, static_cast<uint32_t>(PagesOf(f).root));
}

void WriteOtherShape(const fs::path& f) {
  Sql(f,
      "CREATE TABLE prefs(value, note TEXT, key TEXT, kind INTEGER);"
      "INSERT INTO prefs VALUES(612.5, 'x', 'PlayerCash', 1), (1, 'y', 'TutorialCompleted', 0),"
      " ('lots', 'z', 'Broken', 0);");
}

// Salvage reads every row that any way still gives: past a damaged leaf by rowid, under a lost
// root from the leaf pages, from a table of another shape by column name, and from a folder
// whose name means something in a URI (it used to stop at the first bad page, and such a folder
// could not be salvaged at all: the cash went back to 500).
struct SalvageCase {
  const char* name;
  const char* folder;
  std::function<void(const fs::path&)> damage;
  int kept;  // entries carried over
  const char* logPart;
};

class Salvaging : public ::testing::TestWithParam<SalvageCase> {};

TEST_P(Salvaging, KeepsEveryRowThatStillReads) {
  const SalvageCase& c = GetParam();
  TempFolder root;
  const fs::path folder = root / c.folder;
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.sqlite";
  c.damage(file);
  const Outcome o = Observe(file);
  SCOPED_TRACE(o.log);
  EXPECT_TRUE(o.movedAside);
  ASSERT_TRUE(o.cash.has_value()) << "the cash was salvaged";
  EXPECT_FLOAT_EQ(*o.cash, 612.5f);
  EXPECT_NE(o.log.find("salvaged " + std::to_string(c.kept) + " entries"), std::string::npos);
  EXPECT_NE(o.log.find(c.logPart), std::string::npos) << c.logPart;
  EXPECT_TRUE(o.flushed);
  SqliteKeyValueStore later(file);
  EXPECT_FLOAT_EQ(later.GetFloat("PlayerCash"), 612.5f);
  EXPECT_EQ(later.GetInt("TutorialCompleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Salvaging,
    ::testing::Values(
        SalvageCase{"FolderWithHash", "saves #1", DamageIndexPage, 302, "302 by the table scan"},
        SalvageCase{"FolderWithPercent", "100%20done", DamageIndexPage, 302, "302 by the table scan"},
        SalvageCase{"FolderWithQuestionMark", "why?mode=ro", DamageIndexPage, 302, "302 by the table scan"},
        SalvageCase{"DamagedLeaf", "game", DamageMiddleLeaf, 302 - 34, "up to 34 more lay on damaged pages"},
        SalvageCase{"DamagedRoot", "game", DamageTableRoot, 302, "302 from its pages"},
        SalvageCase{"OtherShape", "game", WriteOtherShape, 2, "lost 1 unreadable ones"}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk that fills during play: the write waits in memory and reaches the file once there is
// room again, and the store says so in between.
TEST(StoreFaultDuringPlay, FullDiskHoldsTheWriteUntilThereIsRoom) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  WriteHealthyStore(file);
  fflush(nullptr);  // nothing buffered here may come out of the child too
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    int code = 0;
    {
      auto wall = std::chrono::steady_clock::time_point{};
      SqliteKeyValueStore store(file, SqliteKeyValueStore::Options{2.0, [&] { return wall; }});
      rlimit limit{0, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &limit);
      store.SetFloat("PlayerCash", 700.0f);
      store.SetString("Big", std::string(200000, 'b'));
      if (store.Flush()) code |= 1;                // must fail
      if (store.SaveProblem().empty()) code |= 2;  // and say so
      limit.rlim_cur = RLIM_INFINITY;
      setrlimit(RLIMIT_FSIZE, &limit);
      wall += std::chrono::seconds(3);
      store.Update(3.0f);  // the periodic retry
      if (store.HasUncommittedWrites()) code |= 4;
      if (!store.SaveProblem().empty()) code |= 8;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  SqliteKeyValueStore later(file);
  EXPECT_FLOAT_EQ(later.GetFloat("PlayerCash"), 700.0f);
  EXPECT_EQ(later.GetString("Big").size(), 200000u);
}

// Another writer holding the file for a moment: the flush fails and says why, the next works.
TEST(StoreFaultDuringPlay, BriefLockFailsTheFlushThenItWorks) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  SqliteKeyValueStore store(file, SqliteKeyValueStore::Options{2.0, {}, std::chrono::milliseconds(100)});
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
  store.SetInt("CurrentDayIndex", 2);
  Status s = store.Flush();
  EXPECT_FALSE(s);
  EXPECT_NE(s.Error().find("locked"), std::string::npos) << s.Error();
  EXPECT_FALSE(store.SaveProblem().empty());
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_EQ(SqliteKeyValueStore(file).GetInt("CurrentDayIndex"), 2);
}

// Stored numbers beyond what the game's types hold read as the nearest bound, with a log line,
// and the file keeps what it holds until the game writes the key.
// While another process holds the write lock for seconds, each flush gives up within a few
// milliseconds (it used to wait 2 s, freezing the game each time) and keeps what it could not
// write; the frames' own commits write it once the lock goes.
TEST(StoreFaultDuringPlay, ALongLockNeverHoldsUpAFlushAndTheWritesWaitForIt) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  SqliteKeyValueStore store(file);
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  double longest = 0;
  for (int i = 1; i <= 5; ++i) {
    store.SetInt("CurrentDayIndex", i);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Flush());
    store.Update(1.0f);
    longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  EXPECT_LT(longest, 0.5) << "a flush waited for the lock";
  EXPECT_TRUE(store.HasUncommittedWrites());
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.Update(2.5f);
  EXPECT_FALSE(store.HasUncommittedWrites());
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_EQ(SqliteKeyValueStore(file).GetInt("CurrentDayIndex"), 5);
}

// Two instances on one saved game: the second is told at once that the first holds it, reads
// it and saves nothing (both used to say they saved, and the second's cash was lost); the
// first saves on, and once it is gone the next instance saves again.
TEST(StoreInstances, ASecondInstanceReadsTheSavedGameAndSaysItDoesNotSave) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  {
    SqliteKeyValueStore first(file);
    first.SetFloat("PlayerCash", 612.5f);
    ASSERT_TRUE(first.Flush());
    LogCapture log;
    {
      SqliteKeyValueStore second(file);
      EXPECT_FLOAT_EQ(second.GetFloat("PlayerCash"), 612.5f);
      EXPECT_NE(second.SaveProblem().find("another instance of the game is running on this saved game"),
                std::string::npos)
          << second.SaveProblem();
      second.SetFloat("PlayerCash", 1612.5f);
      const Status s = second.Flush();
      EXPECT_FALSE(s);
      EXPECT_NE(s.Error().find("another instance"), std::string::npos) << s.Error();
    }
    EXPECT_TRUE(log.ContainsPart("another instance of the game is running on this saved game"));
    first.SetInt("CurrentDayIndex", 3);
    EXPECT_TRUE(first.Flush());
    EXPECT_TRUE(first.SaveProblem().empty());
  }
  SqliteKeyValueStore next(file);
  EXPECT_TRUE(next.SaveProblem().empty()) << next.SaveProblem();
  EXPECT_FLOAT_EQ(next.GetFloat("PlayerCash"), 612.5f) << "the second wrote nothing";
  EXPECT_EQ(next.GetInt("CurrentDayIndex"), 3);
}

TEST(StoreNumbers, OutOfRangeValuesReadAsTheNearestBound) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  { SqliteKeyValueStore make(file); }
  Sql(file,
      "INSERT INTO prefs VALUES('Big', 0, 99999999999), ('Small', 0, -99999999999), ('Huge', 1, 1e300),"
      " ('Inf', 1, 1e999), ('Text', 0, 'seven');");
  LogCapture log;
  {
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.GetInt("Big"), 2147483647);
    EXPECT_EQ(store.GetInt("Small"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("Huge"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(store.GetFloat("Inf")));  // a float can hold it; the reader decides
    EXPECT_FALSE(store.HasKey("Text"));
    EXPECT_TRUE(log.ContainsPart("\"Big\" holds 99999999999, beyond a 32-bit whole number; it reads as 2147483647"));
    EXPECT_TRUE(log.ContainsPart("ignoring the unreadable entry \"Text\""));
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Big';", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(q, 0), 99999999999LL);  // not rewritten by reading
  sqlite3_finalize(q);
  sqlite3_close(db);
}

}  // namespace
}  // namespace sky
