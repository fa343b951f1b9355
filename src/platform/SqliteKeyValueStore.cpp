#include "platform/SqliteKeyValueStore.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace sky {

namespace {
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
const std::filesystem::path kNoPath;

// The table must be the one this store writes: every later flush would fail on another shape
// (and INSERT OR REPLACE would pile up duplicates without the key as primary key).
std::string CheckShape(sqlite3* db) {
  SqliteStatement info(db, "PRAGMA table_info(prefs);");
  if (!info.IsValid()) return {};  // unreadable is for the integrity check to judge
  std::string columns;
  bool keyIsPrimary = false;
  while (info.Step() == SQLITE_ROW) {
    const std::string name = info.ColumnText(1);
    if (name == "key" && sqlite3_column_int(info.Get(), 5) == 1) keyIsPrimary = true;
    columns += (columns.empty() ? "" : ", ") + name;
  }
  if (columns == "key, kind, value" && keyIsPrimary) return {};
  return "the prefs table has another shape: prefs(" + columns.substr(0, 120) + ")";
}

// One stored row as the store keeps it, or nothing (with why) when it cannot be one.
std::optional<StoredValue> ReadRow(sqlite3_stmt* row, const std::string& key, std::string& why) {
  const int kind = sqlite3_column_int(row, 1);
  const int type = sqlite3_column_type(row, 2);
  if (kind == kInt && type == SQLITE_INTEGER) {
    const long long v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      const int bound = v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      Log::Warning("Settings store: \"{}\" holds {}, beyond a 32-bit whole number; it reads as {}", key, v, bound);
      return StoredValue{bound};
    }
    return StoredValue{static_cast<int>(v)};
  }
  if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
    return StoredValue{sqlite3_column_double(row, 2)};
  if (kind == kString && type == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(row, 2);
    const int n = sqlite3_column_bytes(row, 2);
    return StoredValue{text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : std::string()};
  }
  why = "kind " + std::to_string(kind) + " with a value of SQLite type " + std::to_string(type);
  return std::nullopt;
}
}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file, Options options)
    : db_(SqliteDatabase::Open(file, kSchema, "settings store",
                               SqliteOpenOptions{options.lockWait, CheckShape, true, true, true})),
      options_(std::move(options)) {
  Load();
  if (db_ && !db_->MovedAsideTo().empty()) Salvage(db_->MovedAsideTo());
}

std::string SqliteKeyValueStore::SaveProblem() const {
  if (!db_) return "no database could be made";
  if (!db_->Problem().empty()) return db_->Problem();
  return commitProblem_;
}

// What still reads of a damaged file goes into the fresh one: often one bad page (an index)
// spoils the integrity check while every row of the table itself is intact.
void SqliteKeyValueStore::Salvage(const std::filesystem::path& damaged) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(damaged, ec)) return;  // a folder in the way holds no entries
  sqlite3* old = nullptr;
  int kept = 0, lost = 0;
  std::string stopped;
  const std::string uri = "file:" + std::filesystem::absolute(damaged).string() + "?immutable=1";
  if (damaged.string().find_first_of("?#%") != std::string::npos ||
      sqlite3_open_v2(uri.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK) {
    stopped = "it cannot be opened";
  } else if (sqlite3_exec(old, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    stopped = sqlite3_errmsg(old);
  } else if (std::string wrong = CheckShape(old); !wrong.empty()) {
    stopped = wrong;
  } else {
    // The table itself, not its index: a damaged index must not hide the rows.
    SqliteStatement select(old, "SELECT key, kind, value FROM prefs NOT INDEXED;");
    int rc = SQLITE_DONE;
    while (select.IsValid() && (rc = select.Step()) == SQLITE_ROW) {
      std::string key = select.ColumnText(0), why;
      if (std::optional<StoredValue> v = ReadRow(select.Get(), key, why)) {
        Put(key, std::move(*v));
        ++kept;
      } else {
        ++lost;
      }
    }
    if (rc != SQLITE_DONE)
      stopped = "reading stopped: " + std::string(sqlite3_errmsg(old)) + "; entries past it are lost";
  }
  sqlite3_close(old);
  if (kept == 0 && lost == 0 && !stopped.empty())
    Log::Error("Settings store: nothing could be salvaged from the damaged file ({})", stopped);
  else
    Log::Warning("Settings store: salvaged {} entries from the damaged file, lost {} unreadable ones{}{}", kept, lost,
                 stopped.empty() ? "" : "; ", stopped);
  if (kept > 0) {
    if (Status s = Flush(); !s) Log::Error("Settings store: the salvaged entries could not be saved: {}", s.Error());
  }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (HasUncommittedWrites()) {
    Status s = CommitOrExplain();
    if (!s) Log::Error("Settings store: the last writes could not be saved: {}", s.Error());
  }
}

const std::filesystem::path& SqliteKeyValueStore::MovedAsideTo() const { return db_ ? db_->MovedAsideTo() : kNoPath; }

void SqliteKeyValueStore::Load() {
  if (!db_) return;
  SqliteStatement select(db_->Handle(), "SELECT key, kind, value FROM prefs;");
  if (!select.IsValid()) return;
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    std::string key = select.ColumnText(0), why;
    if (std::optional<StoredValue> v = ReadRow(select.Get(), key, why))
      cache_[key] = std::move(*v);
    else
      Log::Warning("Settings store: ignoring the unreadable entry \"{}\" ({})", key, why);
  }
  if (rc != SQLITE_DONE) Log::Error("Settings store: reading stopped early: {}", db_->LastError());
}

std::optional<StoredValue> SqliteKeyValueStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

std::chrono::steady_clock::time_point SqliteKeyValueStore::WallNow() const {
  return options_.wallNow ? options_.wallNow() : std::chrono::steady_clock::now();
}

void SqliteKeyValueStore::MarkDirty() {
  if (!HasUncommittedWrites()) {
    dirtyFrameSeconds_ = 0;
    dirtySince_ = WallNow();
  }
}

void SqliteKeyValueStore::Put(std::string_view key, StoredValue value) {
  MarkDirty();
  auto it = cache_.find(key);
  if (it == cache_.end())
    it = cache_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  dirty_.insert_or_assign(it->first, it->second);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  MarkDirty();
  dirty_.insert_or_assign(it->first, std::nullopt);
  cache_.erase(it);
}

void SqliteKeyValueStore::DeleteAll() {
  MarkDirty();
  cache_.clear();
  dirty_.clear();
  clearAll_ = true;
}

Status SqliteKeyValueStore::Flush() {
  if (!HasUncommittedWrites()) return Status::Ok();
  const bool wasFailing = !SaveProblem().empty();
  Status s = CommitOrExplain();
  // Said when saving stops; every writer that asked for the flush hears the failure anyway.
  if (!s && !wasFailing) Log::Error("Settings store: flush failed: {}", s.Error());
  return s;
}

// A commit, with the store's standing: a failure says that progress is not being saved and why,
// and the first success after failures says that it is again.
Status SqliteKeyValueStore::CommitOrExplain() {
  if (!db_) return Status::Failure("progress is not being saved: no database could be made");
  if (db_->Access() == SqliteAccess::ReadOnly && db_->TryWritableAgain())
    Log::Info("Settings store: the file can be written again; saving resumes");
  if (db_->Access() != SqliteAccess::ReadWrite) {
    return Status::Failure("progress is not being saved: " + db_->Problem());
  }
  Status s = Commit();
  if (s) {
    if (!commitProblem_.empty()) Log::Info("Settings store: saving works again");
    commitProblem_.clear();
    return s;
  }
  commitProblem_ = "saving failed (" + s.Error() + ")";
  return Status::Failure("progress is not being saved: " + s.Error());
}

void SqliteKeyValueStore::Update(float realDt) {
  if (!HasUncommittedWrites()) return;
  dirtyFrameSeconds_ += realDt;
  auto wall = std::chrono::duration<double>(WallNow() - dirtySince_).count();
  if (dirtyFrameSeconds_ < options_.autoCommitSeconds && wall < options_.autoCommitSeconds) return;
  const bool wasFailing = !SaveProblem().empty();
  Status s = CommitOrExplain();
  if (!s) {
    // Said once; the retries every few seconds stay quiet until one works.
    if (!wasFailing) Log::Error("Settings store: saving failed, will retry: {}", s.Error());
    MarkDirty();
    dirtyFrameSeconds_ = 0;
    dirtySince_ = WallNow();
  }
}

Status SqliteKeyValueStore::Commit() {
  if (!db_) return Status::Failure("no database");
  if (Status s = db_->Exec("BEGIN IMMEDIATE;"); !s) return s;
  auto fail = [&](std::string error) {
    db_->Exec("ROLLBACK;");
    return Status::Failure(std::move(error));
  };
  if (clearAll_) {
    if (Status s = db_->Exec("DELETE FROM prefs;"); !s) return fail(s.Error());
  }
  SqliteStatement upsert(db_->Handle(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);");
  SqliteStatement erase(db_->Handle(), "DELETE FROM prefs WHERE key = ?1;");
  if (!upsert.IsValid() || !erase.IsValid()) return fail(db_->LastError());
  for (auto& [key, value] : dirty_) {
    SqliteStatement& stmt = value ? upsert : erase;
    stmt.Reset();
    stmt.BindText(1, key);
    if (value) {
      if (auto* i = std::get_if<int>(&*value)) {
        stmt.BindInt64(2, kInt);
        stmt.BindInt64(3, *i);
      } else if (auto* f = std::get_if<double>(&*value)) {
        stmt.BindInt64(2, kFloat);
        stmt.BindDouble(3, *f);
      } else {
        stmt.BindInt64(2, kString);
        stmt.BindText(3, std::get<std::string>(*value));
      }
    }
    if (stmt.Step() != SQLITE_DONE) return fail(db_->LastError());
  }
  if (Status s = db_->Exec("COMMIT;"); !s) return fail(s.Error());
  dirty_.clear();
  clearAll_ = false;
  return Status::Ok();
}

}  // namespace sky
