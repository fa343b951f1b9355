#include "platform/SqliteDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/Log.h"
#include "platform/Clock.h"

namespace sky {

namespace fs = std::filesystem;

namespace {

std::mutex& InterruptMutex() {
  static std::mutex m;
  return m;
}
std::function<bool()>& InterruptCheck() {
  static std::function<bool()> check;
  return check;
}

// How often a file held by another process is tried again while it is waited for.
constexpr auto kLockPoll = std::chrono::milliseconds(25);
constexpr auto kWaitNoticeEvery = std::chrono::seconds(10);

// Takes the process's claim on the file: -1 with `taken` false when another process holds it.
int Claim(const fs::path& file, bool& heldByAnother) {
  heldByAnother = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;  // nothing to claim; SQLite's own locks still guard the file
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  heldByAnother = errno == EWOULDBLOCK;
  ::close(fd);
  return -1;
}

// The integrity report can run to hundreds of lines; the log gets the gist.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

enum class Verdict { Healthy, Damaged, Locked, Unwritable };

struct Attempt {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::Healthy;
  std::string error;
};

// Only a file SQLite finds not to be a database, or corrupt, is damage; a lock, a full disk, a
// read-only place or a failed read of the disk say nothing about the file's contents.
Verdict VerdictOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Verdict::Locked;
    default:
      return Verdict::Unwritable;
  }
}

// What the system said under SQLite's "disk I/O error", where a person can act on it: a write
// past the file-size limit (ulimit -f, with SIGXFSZ ignored) fails like one on a full disk.
std::string SystemCause(sqlite3* db) {
  if (!db) return {};
  const int err = sqlite3_system_errno(db);
  if (err == ENOSPC) return "; the disk is full";
  // SQLite does not always keep the errno of a short write: a limit in force explains it.
  if (err == EFBIG) return "; the file-size limit is reached, as good as a full disk";
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return "; a file-size limit (ulimit -f) is in force, likely reached: as good as a full disk";
  return {};
}

std::string SystemCauseOf(sqlite3* db, int rc) {
  return (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL ? SystemCause(db) : std::string();
}

// SQLite's text for a failure, with the kind of failure a person can act on.
std::string Described(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
  if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL) text += SystemCause(db);
  return OneLine(std::move(text));
}

Attempt Fail(Attempt a, int rc, std::string error) {
  a.verdict = VerdictOf(rc);
  a.error = std::move(error);
  sqlite3_close(a.db);
  a.db = nullptr;
  return a;
}

// Opens and proves the file usable for reading and writing: schema in place and of the right
// shape, pages readable.
Attempt TryOpen(const fs::path& file, std::string_view schema, const SqliteOpenOptions& options) {
  Attempt a;
  int rc =
      sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Fail(a, rc, Described(a.db, rc));
  sqlite3_busy_timeout(a.db, static_cast<int>(options.lockWait.count()));
  // A read-only place makes SQLite quietly fall back to reading; that is not a store that saves.
  if (sqlite3_db_readonly(a.db, "main") == 1) return Fail(a, SQLITE_READONLY, "the file or its folder is read-only");
  auto exec = [&](std::string_view sql) {
    char* msg = nullptr;
    std::string text(sql);
    rc = sqlite3_exec(a.db, text.c_str(), nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    a.error = msg ? OneLine(msg + SystemCauseOf(a.db, rc)) : Described(a.db, rc);
    sqlite3_free(msg);
    return false;
  };
  // WAL keeps a flush cheap and lets a reader see the last commit while a writer works;
  // FULL makes a committed transaction survive the process being killed (and power loss).
  if (!exec("PRAGMA journal_mode=WAL;") || !exec("PRAGMA synchronous=FULL;") || !exec(schema))
    return Fail(a, rc, a.error);
  if (options.checkShape) {
    if (std::string wrong = options.checkShape(a.db); !wrong.empty()) return Fail(a, SQLITE_CORRUPT, wrong);
  }
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(a.db, "PRAGMA quick_check;", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) {
    std::string error = Described(a.db, rc);
    sqlite3_finalize(check);
    return Fail(a, rc, error);
  }
  const unsigned char* text = sqlite3_column_text(check, 0);
  const bool healthy = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
  std::string report = text ? OneLine(reinterpret_cast<const char*>(text)) : "integrity check failed";
  sqlite3_finalize(check);
  if (!healthy) return Fail(a, SQLITE_CORRUPT, report);
  return a;
}

// A store that does not exist yet is made whole beside its place and linked in under its name.
// SQLite's own way pays a disk sync for each step of making one (the rollback journal, the
// folder, the file, then the write-ahead log twice); an empty database needs none of them until
// it is complete: it is written unsynced, synced once, linked in (never over a file another
// start made meanwhile) and its folder synced, so it is on the disk before anything is saved in
// it. False when that cannot be done here (the caller makes it SQLite's way).
bool CreateWhole(const fs::path& file, std::string_view schema) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const fs::path temp = file.string() + ".new-" + std::to_string(::getpid());
  std::error_code ec;
  auto removeTemp = [&] {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(temp.string() + side, ec);
  };
  removeTemp();
  sqlite3* db = nullptr;
  bool made = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
  const std::string sql = "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL; BEGIN; " + std::string(schema) + " COMMIT;";
  made = made && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closing the last connection moves the log into the file and deletes it.
  made = sqlite3_close(db) == SQLITE_OK && made;
  if (made) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    made = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  made = made && !fs::exists(temp.string() + "-wal", ec) && ::link(temp.c_str(), file.c_str()) == 0;
  removeTemp();
  if (!made) return false;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return synced;
#else
  (void)file;
  (void)schema;
  return false;
#endif
}

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string UriFor(const fs::path& file, std::string_view query) {
  std::string out = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (c == '?' || c == '#' || c == '%' || c < 0x20)
      out += fmt::format("%{:02X}", c);
    else
      out += static_cast<char>(c);
  }
  return out + "?" + std::string(query);
}

// A connection that only reads the file, proven by reading its table list. With `ignoreLocks`
// it reads even where the journal's side files cannot be made (a full disk, a read-only place):
// what a clean close left in the file itself.
sqlite3* OpenReadOnly(const fs::path& file, bool ignoreLocks, std::chrono::milliseconds lockWait) {
  sqlite3* db = nullptr;
  const std::string uri = UriFor(file, ignoreLocks ? "immutable=1" : "mode=ro");
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

sqlite3* OpenMemory(std::string_view schema) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_exec(db, std::string(schema).c_str(), nullptr, nullptr, nullptr);
  return db;
}

std::string TimestampForName() {
  auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  std::string iso = FormatUtcIso8601(std::chrono::time_point_cast<std::chrono::milliseconds>(now));
  // "2024-05-01T08:00:00.000Z" -> "20240501T080000Z": safe in file names everywhere.
  std::string out;
  for (char c : iso.substr(0, 19))
    if (c != '-' && c != ':') out += c;
  return out + "Z";
}

bool MoveAside(const fs::path& file, fs::path& movedTo) {
  std::error_code ec;
  fs::path target = file;
  target += ".corrupt-" + TimestampForName();
  for (int n = 1; fs::exists(target, ec); ++n) {
    target = file;
    target += fmt::format(".corrupt-{}-{}", TimestampForName(), n);
  }
  fs::rename(file, target, ec);
  if (ec) {
    Log::Error("Could not move the damaged database {} aside: {}", file.string(), ec.message());
    return false;
  }
  // The journal belongs to the damaged file; keep them together.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (fs::exists(side, ec)) {
      fs::path sideTarget = target;
      sideTarget += suffix;
      fs::rename(side, sideTarget, ec);
      if (ec) fs::remove(side, ec);
    }
  }
  movedTo = target;
  return true;
}

}  // namespace

void SetWaitInterrupt(std::function<bool()> interrupted) {
  std::lock_guard lock(InterruptMutex());
  InterruptCheck() = std::move(interrupted);
}

bool WaitInterrupted() {
  std::lock_guard lock(InterruptMutex());
  return InterruptCheck() && InterruptCheck()();
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const fs::path& file, std::string_view schema,
                                                     std::string_view what, const SqliteOpenOptions& options) {
  fs::path movedAside;
  std::string problem;  // why nothing reaches the file, for the log and the player
  bool locked = false;
  Attempt a;
  a.verdict = Verdict::Unwritable;

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const fs::file_status link = fs::symlink_status(file, ec);
  const fs::file_status target = fs::status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    problem = "its folder cannot be used (" + ec.message() + ")";
  } else if (fs::is_symlink(link) && !fs::exists(target)) {
    // Writing through a link to nowhere would make a file in a place nobody chose.
    problem = "it is a link to " + fs::read_symlink(file, ec).string() + ", which does not exist";
  } else if (fs::exists(target) && !fs::is_regular_file(target) && !fs::is_directory(target)) {
    problem = "it is not a regular file (a pipe, socket or device)";
  } else if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
    problem = "its folder " + file.parent_path().string() + " cannot be made";
  } else {
    if (fs::is_regular_file(target) && fs::file_size(file, ec) == 0 && !ec)
      Log::Warning("The {} file {} is empty (0 bytes); starting a fresh one in its place", what, file.string());
    if (!fs::exists(target) && !fs::exists(file.string() + "-wal", ec)) CreateWhole(file, schema);
    if (!fs::is_directory(target))
      a = TryOpen(file, schema, options);
    else
      a = Attempt{nullptr, Verdict::Damaged, "a folder stands where the file should be"};
    if (a.verdict == Verdict::Damaged) {
      Log::Error("The {} file {} is damaged or unreadable ({}); starting on a fresh one", what, file.string(), a.error);
      if (MoveAside(file, movedAside)) {
        Log::Error("The damaged {} file was kept as {}", what, movedAside.string());
        a = TryOpen(file, schema, options);
      }
      if (!a.db) problem = a.error;
    } else if (a.verdict == Verdict::Locked && options.waitUntilReadable) {
      // Held so that it cannot even be read: starting on nothing would show a first install over
      // the saved game and later write over it. Wait for it, answering a stop within a poll.
      const auto started = std::chrono::steady_clock::now();
      auto noticed = started;
      sqlite3* reader = nullptr;
      Log::Warning("The {} file {} is held by another process ({}); waiting for it", what, file.string(), a.error);
      while (a.verdict == Verdict::Locked && !(reader = OpenReadOnly(file, false, std::chrono::milliseconds(0)))) {
        if (WaitInterrupted()) break;
        std::this_thread::sleep_for(kLockPoll);
        if (const auto now = std::chrono::steady_clock::now(); now - noticed >= kWaitNoticeEvery) {
          noticed = now;
          Log::Warning("Still waiting for the {} file {}, held by another process ({:.0f} s)", what, file.string(),
                       std::chrono::duration<double>(now - started).count());
        }
        a = TryOpen(file, schema, options);
      }
      sqlite3_close(reader);
      if (a.verdict == Verdict::Locked) {
        locked = true;
        problem = WaitInterrupted() ? "it was held by another process when the run was stopped"
                                    : "another process holds it locked (" + a.error + ")";
      } else if (!a.db) {
        problem = "it cannot be written (" + a.error + ")";
      } else {
        Log::Info("The {} file {} is free again after {:.1f} s", what, file.string(),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
      }
    } else if (a.verdict == Verdict::Locked) {
      locked = true;
      problem = "another process holds it locked (" + a.error + ")";
    } else if (!a.db) {
      problem = "it cannot be written (" + a.error + ")";
    }
  }

  int claimFd = -1;
  bool claimedByAnother = false;
  if (a.db && options.claimForThisProcess) {
    claimFd = Claim(file, claimedByAnother);
    if (claimedByAnother) {
      // Two processes writing one saved game would each write their own balance over the
      // other's: this one reads it and writes nothing, and says so.
      sqlite3_close(a.db);
      a.db = nullptr;
      problem = "another instance of the game is running on this saved game; this one does not save";
    }
  }

  if (a.db) {
    auto out = std::unique_ptr<SqliteDatabase>(new SqliteDatabase(a.db, SqliteAccess::ReadWrite));
    out->claimFd_ = claimFd;
    out->file_ = file;
    out->schema_ = std::string(schema);
    out->options_ = options;
    out->movedAside_ = movedAside;
    return out;
  }

  // The file is kept as it is; the game runs on what can still be read of it, or on nothing.
  sqlite3* db = nullptr;
  SqliteAccess access = SqliteAccess::Memory;
  if (options.readOnlyWhenUnwritable && fs::is_regular_file(file, ec) && movedAside.empty()) {
    db = OpenReadOnly(file, false, options.lockWait);
    if (!db && !locked && !claimedByAnother) db = OpenReadOnly(file, true, options.lockWait);
    if (db) access = SqliteAccess::ReadOnly;
  }
  if (access == SqliteAccess::ReadOnly) {
    Log::Error("The {} file {} is kept as it is but {}; progress is not being saved{}", what, file.string(), problem,
               claimedByAnother ? " during this run" : " until it can be");
  } else if (movedAside.empty() && fs::is_regular_file(file, ec)) {
    Log::Error("The {} file {} is kept as it is but {}; this run starts without it and {}", what, file.string(),
               problem, options.readOnlyWhenUnwritable ? "progress is not being saved" : "nothing is written to it");
    db = OpenMemory(schema);
    if (!db) return nullptr;
  } else {
    Log::Error("Cannot keep the {} file {}: {}; nothing will be kept after this run", what, file.string(), problem);
    db = OpenMemory(schema);
    if (!db) return nullptr;
  }
  auto out = std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, access));
  out->locked_ = locked;
  out->claimedByAnother_ = claimedByAnother;
  out->problem_ = problem;
  out->file_ = file;
  out->schema_ = std::string(schema);
  out->options_ = options;
  out->movedAside_ = movedAside;
  return out;
}

bool SqliteDatabase::TryWritableAgain() {
  if (access_ == SqliteAccess::ReadWrite) return true;
  if (access_ != SqliteAccess::ReadOnly || claimedByAnother_) return false;
  // An open proves the file with a quick check: not at every flush of a frame.
  const auto now = std::chrono::steady_clock::now();
  if (lastWritableTry_ != std::chrono::steady_clock::time_point{} && now - lastWritableTry_ < std::chrono::seconds(1))
    return false;
  lastWritableTry_ = now;
  SqliteOpenOptions once = options_;
  once.lockWait = std::chrono::milliseconds(0);
  Attempt a = TryOpen(file_, schema_, once);
  if (!a.db) return false;
  if (options_.claimForThisProcess) {
    bool another = false;
    const int fd = Claim(file_, another);
    if (another) {
      sqlite3_close(a.db);
      return false;
    }
    claimFd_ = fd;
  }
  sqlite3_busy_timeout(a.db, static_cast<int>(options_.lockWait.count()));
  sqlite3_close(db_);
  db_ = a.db;
  access_ = SqliteAccess::ReadWrite;
  locked_ = false;
  problem_.clear();
  return true;
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close(db_);
  if (claimFd_ >= 0) ::close(claimFd_);
}

Status SqliteDatabase::Exec(std::string_view sql) {
  char* msg = nullptr;
  std::string text(sql);
  if (const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg); rc != SQLITE_OK) {
    std::string error = (msg ? msg : sqlite3_errmsg(db_)) + SystemCauseOf(db_, rc);
    sqlite3_free(msg);
    return Status::Failure(error);
  }
  return Status::Ok();
}

std::string SqliteDatabase::LastError() const {
  return sqlite3_errmsg(db_) + SystemCauseOf(db_, sqlite3_extended_errcode(db_));
}
int SqliteDatabase::LastErrorCode() const { return sqlite3_errcode(db_) & 0xff; }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    Log::Error("SQLite statement failed to prepare: {}", sqlite3_errmsg(db));
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::BindText(int index, std::string_view text) {
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void SqliteStatement::BindInt64(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void SqliteStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }
int SqliteStatement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
void SqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}
std::string SqliteStatement::ColumnText(int col) const {
  const unsigned char* text = sqlite3_column_text(stmt_, col);
  int n = sqlite3_column_bytes(stmt_, col);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : std::string();
}

}  // namespace sky
