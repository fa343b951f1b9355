#include "platform/SqliteKeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Log.h"
#include "platform/SqlitePageReader.h"

namespace sky {

namespace {
// The value column has no declared type, so SQLite keeps the type each value was bound with, which
// ReadRow checks against kind. IF NOT EXISTS leaves an older table as it is, so changing the
// columns here and in CheckShape makes existing files count as damaged.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
// These numbers are stored in the kind column; renumbering them would misread existing files.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
// MovedAsideTo returns a reference, so it needs an object that outlives the call when there is no
// database.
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
    // Column 5 is the place within the primary key, counted from 1, and 0 for a column outside it.
    if (name == "key" && sqlite3_column_int(info.Get(), 5) == 1) keyIsPrimary = true;
    columns += (columns.empty() ? "" : ", ") + name;
  }
  // The names are joined in table order, so an added, missing or reordered column fails as well; a
  // missing table yields no names and is reported as prefs().
  if (columns == "key, kind, value" && keyIsPrimary) return {};
  return "the prefs table has another shape: prefs(" + columns.substr(0, 120) + ")";
}

// A column's value as SQLite gives it.
RawValue ColumnValue(sqlite3_stmt* row, int col) {
  switch (sqlite3_column_type(row, col)) {
    case SQLITE_INTEGER:
      return static_cast<long long>(sqlite3_column_int64(row, col));
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, col);
    case SQLITE_NULL:
      return std::monostate{};
    default: {
      const unsigned char* text = sqlite3_column_text(row, col);
      const int n = sqlite3_column_bytes(row, col);
      return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : std::string();
    }
  }
}

const char* TypeName(const RawValue& v) {
  return std::holds_alternative<long long>(v)     ? "a whole number"
         : std::holds_alternative<double>(v)      ? "a number with decimals"
         : std::holds_alternative<std::string>(v) ? "a text"
                                                  : "nothing";
}

// One stored entry as the store keeps it, or nothing (with why) when it cannot be one. Without a
// kind (a table that lost the column) the value's own type says what it is.
std::optional<StoredValue> FromParts(const std::string& key, std::optional<long long> kind, const RawValue& value,
                                     std::string& why) {
  const auto* whole = std::get_if<long long>(&value);
  const auto* real = std::get_if<double>(&value);
  const auto* text = std::get_if<std::string>(&value);
  if (!kind) kind = whole ? kInt : real ? kFloat : text ? kString : -1;
  if (*kind == kInt && whole) {
    const long long v = *whole;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      const int bound = v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      Log::Warning("Settings store: \"{}\" holds {}, beyond a 32-bit whole number; it reads as {}", key, v, bound);
      return StoredValue{bound};
    }
    return StoredValue{static_cast<int>(v)};
  }
  if (*kind == kFloat && (real || whole)) return StoredValue{real ? *real : static_cast<double>(*whole)};
  if (*kind == kString && text) return StoredValue{*text};
  why = "kind " + std::to_string(*kind) + " with " + TypeName(value);
  return std::nullopt;
}

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);";

// One row written (a value) or deleted (none) through its prepared statement.
bool WriteRow(SqliteStatement& stmt, const std::string& key, const StoredValue* value) {
  stmt.Reset();
  stmt.BindText(1, key);
  if (value) {
    if (auto* i = std::get_if<int>(value)) {
      stmt.BindInt64(2, kInt);
      stmt.BindInt64(3, *i);
    } else if (auto* f = std::get_if<double>(value)) {
      stmt.BindInt64(2, kFloat);
      stmt.BindDouble(3, *f);
    } else {
      stmt.BindInt64(2, kString);
      stmt.BindText(3, std::get<std::string>(*value));
    }
  }
  return stmt.Step() == SQLITE_DONE;
}

std::optional<StoredValue> ReadRow(sqlite3_stmt* row, const std::string& key, std::string& why) {
  return FromParts(key, sqlite3_column_int(row, 1), ColumnValue(row, 2), why);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file, Options options)
    : db_(SqliteDatabase::Open(file, kSchema, "settings store",
                               SqliteOpenOptions{options.lockWait, CheckShape, true, true, true})),
      options_(std::move(options)) {
  Load();
  if (db_ && !db_->MovedAsideTo().empty()) Salvage(db_->MovedAsideTo());
}

// Empty while saving works. A problem found at open hides a commit failure; Flush and Update
// compare this before a commit to log only the first failure.
std::string SqliteKeyValueStore::SaveProblem() const {
  if (!db_) return "no database could be made";
  if (!db_->Problem().empty()) return db_->Problem();
  return commitProblem_;
}

// What still reads of a damaged file goes into the fresh one, by every way that still reads:
// the table scanned in order; then, past a damaged page, each row looked up by its rowid; then,
// when pages above the rows are lost, the table's leaf pages read one by one. A table of another
// shape gives what its columns named key, kind and value still hold. Where a key turns up more
// than once, the newest row (the highest rowid) holds its last value.
void SqliteKeyValueStore::Salvage(const std::filesystem::path& damaged) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(damaged, ec)) return;  // a folder in the way holds no entries
  struct Found {
    long long rowid;
    std::string key;
    std::optional<long long> kind;
    RawValue value;
  };
  std::map<long long, Found> rows;  // by rowid
  std::vector<long long> failedLookups;
  std::vector<std::string> notes;
  int byScan = 0, byRowid = 0, byPage = 0, unreadableCells = 0;
  bool needPages = false;
  // Column positions in the table's rows: key, kind, value unless the table says otherwise.
  std::vector<std::string> columns = {"key", "kind", "value"};

  sqlite3* old = nullptr;
  // A plain file name: a folder named with '?', '#' or '%' is no URI.
  if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    notes.push_back("SQLite cannot open it");
    needPages = true;
  } else {
    std::vector<std::string> named;
    {
      SqliteStatement info(old, "PRAGMA table_info(prefs);");
      while (info.IsValid() && info.Step() == SQLITE_ROW) named.push_back(info.ColumnText(1));
    }
    if (!named.empty()) columns = named;
    auto has = [&](const char* name) { return std::find(columns.begin(), columns.end(), name) != columns.end(); };
    if (named.empty()) {
      notes.push_back("its table list cannot be read (" + std::string(sqlite3_errmsg(old)) + ")");
      needPages = true;
    } else if (!has("key") || (!has("value") && !has("kind"))) {
      notes.push_back("the prefs table has no key and value columns");
    } else {
      const std::string select = "SELECT rowid, \"key\", " + std::string(has("kind") ? "\"kind\"" : "NULL") + ", " +
                                 std::string(has("value") ? "\"value\"" : "NULL") + " FROM prefs";
      auto take = [&](sqlite3_stmt* st, int& counter) {
        const long long rowid = sqlite3_column_int64(st, 0);
        if (rows.count(rowid)) return;
        std::optional<long long> kind;
        if (sqlite3_column_type(st, 2) == SQLITE_INTEGER) kind = sqlite3_column_int64(st, 2);
        const RawValue key = ColumnValue(st, 1);
        const auto* text = std::get_if<std::string>(&key);
        rows[rowid] = Found{rowid, text ? *text : std::string(), kind, ColumnValue(st, 3)};
        ++counter;
      };
      // The table itself, not its index: a damaged index must not hide the rows.
      long long highest = 0;
      SqliteStatement scan(old, select + " NOT INDEXED;");
      int rc = SQLITE_DONE;
      while (scan.IsValid() && (rc = scan.Step()) == SQLITE_ROW) {
        highest = std::max<long long>(highest, sqlite3_column_int64(scan.Get(), 0));
        take(scan.Get(), byScan);
      }
      if (!scan.IsValid() || rc != SQLITE_DONE) {
        notes.push_back("the table scan stopped (" + std::string(sqlite3_errmsg(old)) + ")");
        needPages = true;
        // Row by row past the damage: up to the highest rowid the table still names, or well past
        // the last one seen when even that cannot be read.
        long long bound = 0;
        {
          SqliteStatement top(old, "SELECT max(rowid) FROM prefs;");
          if (top.IsValid() && top.Step() == SQLITE_ROW) bound = sqlite3_column_int64(top.Get(), 0);
        }
        if (bound <= 0) bound = std::max(highest * 2, highest + 10000);
        bound = std::min<long long>(bound, 2'000'000);
        SqliteStatement one(old, select + " WHERE rowid = ?1;");
        for (long long r = 1; one.IsValid() && r <= bound; ++r) {
          if (rows.count(r)) continue;
          one.Reset();
          one.BindInt64(1, r);
          const int got = one.Step();
          if (got == SQLITE_ROW)
            take(one.Get(), byRowid);
          else if (got != SQLITE_DONE)
            failedLookups.push_back(r);
        }
      }
    }
  }
  sqlite3_close(old);

  if (needPages) {
    const auto at = [&](const char* name) {
      const auto it = std::find(columns.begin(), columns.end(), name);
      return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
    };
    const int keyAt = at("key"), kindAt = at("kind"), valueAt = at("value");
    std::ifstream in(damaged, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RawPageScan pages = ReadTableLeafRows(bytes, columns.size());
    unreadableCells = pages.unreadableCells;
    for (RawRow& raw : pages.rows) {
      if (rows.count(raw.rowid) || keyAt < 0) continue;
      const auto* key = std::get_if<std::string>(&raw.columns[static_cast<size_t>(keyAt)]);
      if (!key) continue;  // not a row of the prefs table
      std::optional<long long> kind;
      if (kindAt >= 0) {
        const auto* k = std::get_if<long long>(&raw.columns[static_cast<size_t>(kindAt)]);
        if (!k) continue;
        kind = *k;
      }
      rows[raw.rowid] =
          Found{raw.rowid, *key, kind, valueAt >= 0 ? raw.columns[static_cast<size_t>(valueAt)] : RawValue{}};
      ++byPage;
    }
  }

  // The newest row of each key holds its value.
  std::map<std::string, const Found*> newest;
  for (const auto& [rowid, f] : rows) newest[f.key] = &f;
  int kept = 0, lost = unreadableCells;
  for (const auto& [key, f] : newest) {
    std::string why;
    if (std::optional<StoredValue> v = FromParts(key, f->kind, f->value, why)) {
      Put(key, std::move(*v));
      ++kept;
    } else {
      ++lost;
    }
  }
  // Rowids whose lookup failed and that no page gave back: rows lost, or gaps the table never
  // filled (a replaced entry leaves one), so at most that many more.
  const long long lastKnown = rows.empty() ? 0 : rows.rbegin()->first;
  const auto unrecovered = std::count_if(failedLookups.begin(), failedLookups.end(),
                                         [&](long long r) { return r <= lastKnown && !rows.count(r); });
  std::string how = fmt::format("{} by the table scan, {} row by row, {} from its pages", byScan, byRowid, byPage);
  if (unrecovered > 0) how += fmt::format("; up to {} more lay on damaged pages", unrecovered);
  for (const std::string& n : notes) how += "; " + n;
  if (kept == 0 && lost == 0 && !notes.empty())
    Log::Error("Settings store: nothing could be salvaged from the damaged file ({})", how);
  else
    Log::Warning("Settings store: salvaged {} entries from the damaged file, lost {} unreadable ones ({})", kept, lost,
                 how);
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

// Fills cache_ directly instead of through Put, so loading leaves nothing to commit. Entries read
// before an error stay usable.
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

// Starts both autocommit clocks at the first pending change; later changes do not push the commit
// back. Callers run it before recording their change, because it does nothing once writes are
// pending.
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
  // One entry per key: three Puts between commits write one row with the last value, and a Put
  // replaces a pending deletion.
  dirty_.insert_or_assign(it->first, it->second);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  MarkDirty();
  // An empty value marks a deletion. This comes before the erase, which would invalidate the
  // iterator.
  dirty_.insert_or_assign(it->first, std::nullopt);
  cache_.erase(it);
}

void SqliteKeyValueStore::DeleteAll() {
  MarkDirty();
  cache_.clear();
  // Earlier pending changes are moot once the table is emptied; later Puts are written after the
  // DELETE.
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
  // Either clock is enough: with a limit of 5, frames adding up to 2 seconds still commit once 5
  // seconds have passed on the wall clock.
  if (dirtyFrameSeconds_ < options_.autoCommitSeconds && wall < options_.autoCommitSeconds) return;
  const bool wasFailing = !SaveProblem().empty();
  Status s = CommitOrExplain();
  if (!s) {
    // Said once; the retries every few seconds stay quiet until one works.
    if (!wasFailing) Log::Error("Settings store: saving failed, will retry: {}", s.Error());
    MarkDirty();
    // MarkDirty leaves the clocks alone while writes are pending, so both restart here; otherwise
    // every following frame would try again.
    dirtyFrameSeconds_ = 0;
    dirtySince_ = WallNow();
  }
}

Status SqliteKeyValueStore::ReplaceAll(const StoredEntries& entries) {
  if (!db_) return Status::Failure("no database could be made");
  if (db_->Access() == SqliteAccess::ReadOnly) db_->TryWritableAgain();
  if (db_->Access() != SqliteAccess::ReadWrite)
    return Status::Failure("progress is not being saved: " + db_->Problem());
  if (Status s = db_->Exec("BEGIN IMMEDIATE;"); !s) return s;
  auto fail = [&](std::string error) {
    db_->Exec("ROLLBACK;");
    return Status::Failure(std::move(error));
  };
  if (Status s = db_->Exec("DELETE FROM prefs;"); !s) return fail(s.Error());
  SqliteStatement upsert(db_->Handle(), kUpsert);
  if (!upsert.IsValid()) return fail(db_->LastError());
  for (const auto& [key, value] : entries)
    if (!WriteRow(upsert, key, &value)) return fail(db_->LastError());
  if (Status s = db_->Exec("COMMIT;"); !s) return fail(s.Error());
  cache_ = entries;
  dirty_.clear();
  clearAll_ = false;
  commitProblem_.clear();
  return Status::Ok();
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
  SqliteStatement upsert(db_->Handle(), kUpsert);
  SqliteStatement erase(db_->Handle(), "DELETE FROM prefs WHERE key = ?1;");
  if (!upsert.IsValid() || !erase.IsValid()) return fail(db_->LastError());
  for (auto& [key, value] : dirty_)
    if (!WriteRow(value ? upsert : erase, key, value ? &*value : nullptr)) return fail(db_->LastError());
  if (Status s = db_->Exec("COMMIT;"); !s) return fail(s.Error());
  dirty_.clear();
  clearAll_ = false;
  return Status::Ok();
}

}  // namespace sky
