#pragma once
// A thin owner of one SQLite connection. Opening tells a damaged file from one that only cannot
// be written now: a file that is not a database, is corrupt or holds tables of another shape is
// moved aside (kept for the player, named with a timestamp) and a fresh one is started, so a
// damaged database never stops the game; a healthy file that is locked by another process, on a
// full disk or in a read-only place is never touched, and the connection says why it cannot
// write (Problem) instead.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace sky {

// Set once by the program (the app: a stop signal arrived): long waits in the platform, such as
// for a saved game another process holds locked, end early when it answers true.
void SetWaitInterrupt(std::function<bool()> interrupted);
bool WaitInterrupted();

struct SqliteOpenOptions {
  // How long one try waits for a lock held by another connection, at open and at each write.
  std::chrono::milliseconds lockWait{2000};
  // Checks that the tables have the shape the caller writes; a non-empty answer (what is wrong)
  // counts as damage.
  std::function<std::string(sqlite3*)> checkShape;
  // A healthy file that cannot be written is opened read-only, so what it holds can still be
  // read; without this the connection is an empty one in memory, as for a file that cannot be kept.
  bool readOnlyWhenUnwritable = false;
  // A file another process holds so that it cannot even be read is waited for, tried again
  // every few tens of milliseconds, until it reads or WaitInterrupted(): the caller never runs
  // on nothing over a file it could not read yet.
  bool waitUntilReadable = false;
  // The file is this process's alone while the connection lives (an advisory lock beside
  // SQLite's own): a second process asking for it gets it read-only, with Problem saying so.
  bool claimForThisProcess = false;
};

enum class SqliteAccess {
  ReadWrite,  // writes reach the file
  ReadOnly,   // the file is read, but cannot be written now (see Problem)
  Memory,     // nothing reaches a file (see Problem)
};

class SqliteDatabase {
 public:
  // `schema` is run on every writable open (CREATE TABLE IF NOT EXISTS ...). Never answers null
  // unless SQLite cannot even make a database in memory.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string_view schema,
                                              std::string_view what, const SqliteOpenOptions& options = {});
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  sqlite3* Handle() const { return db_; }
  bool IsPersistent() const { return access_ == SqliteAccess::ReadWrite; }
  SqliteAccess Access() const { return access_; }
  // Why writes do not reach the file, in words for the player's log; empty when they do.
  const std::string& Problem() const { return problem_; }
  // The file was held by another process at open: it must not be written during this run.
  bool LockedByAnother() const { return locked_; }
  // Where a damaged file was moved to on open (empty when nothing was moved).
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

  // For a read-only connection: tries again to open the file for writing (the disk may have
  // room now, the other process may have let go of its lock); true when the connection writes
  // to the file from now on. Tries at most once a second; never while another instance holds
  // the claim.
  bool TryWritableAgain();
  // Another instance of the program holds the claim on the file (claimForThisProcess).
  bool ClaimedByAnother() const { return claimedByAnother_; }

  Status Exec(std::string_view sql);
  std::string LastError() const;
  // The primary result code of the last failed call (SQLITE_FULL, SQLITE_BUSY, ...).
  int LastErrorCode() const;

 private:
  SqliteDatabase(sqlite3* db, SqliteAccess access) : db_(db), access_(access) {}
  sqlite3* db_;
  SqliteAccess access_;
  bool locked_ = false;
  bool claimedByAnother_ = false;
  int claimFd_ = -1;
  std::chrono::steady_clock::time_point lastWritableTry_{};
  std::string problem_;
  std::filesystem::path file_;
  std::string schema_;
  SqliteOpenOptions options_;
  std::filesystem::path movedAside_;
};

// A prepared statement that finalises itself.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsValid() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }
  void BindText(int index, std::string_view text);
  void BindInt64(int index, long long value);
  void BindDouble(int index, double value);
  void BindNull(int index);
  int Step();  // SQLITE_ROW, SQLITE_DONE or an error code
  void Reset();
  std::string ColumnText(int col) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sky
