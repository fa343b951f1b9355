#include "platform/SqliteKeyValueStore.h"

#include "engine/Log.h"

namespace sky {

namespace {
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
const std::filesystem::path kNoPath;
}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file, Options options)
    : db_(SqliteDatabase::Open(file, kSchema, "settings store")), options_(std::move(options)) {
  Load();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (HasUncommittedWrites()) {
    Status s = Commit();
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
    std::string key = select.ColumnText(0);
    int kind = sqlite3_column_int(select.Get(), 1);
    int type = sqlite3_column_type(select.Get(), 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
      cache_[key] = static_cast<int>(sqlite3_column_int64(select.Get(), 2));
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      cache_[key] = static_cast<float>(sqlite3_column_double(select.Get(), 2));
    } else if (kind == kString && type == SQLITE_TEXT) {
      cache_[key] = select.ColumnText(2);
    } else {
      Log::Warning("Settings store: ignoring the unreadable entry \"{}\"", key);
    }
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
  Status s = Commit();
  if (!s) Log::Error("Settings store: flush failed: {}", s.Error());
  return s;
}

void SqliteKeyValueStore::Update(float realDt) {
  if (!HasUncommittedWrites()) return;
  dirtyFrameSeconds_ += realDt;
  auto wall = std::chrono::duration<double>(WallNow() - dirtySince_).count();
  if (dirtyFrameSeconds_ < options_.autoCommitSeconds && wall < options_.autoCommitSeconds) return;
  Status s = Commit();
  if (!s) {
    Log::Error("Settings store: saving failed, will retry: {}", s.Error());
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
      } else if (auto* f = std::get_if<float>(&*value)) {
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
