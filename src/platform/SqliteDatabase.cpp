#include "platform/SqliteDatabase.h"

#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "engine/Log.h"
#include "platform/Clock.h"

namespace sky {

namespace fs = std::filesystem;

namespace {

// The integrity report can run to hundreds of lines; the log gets the gist.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

// Opens and proves the file usable: schema in place, pages readable.
sqlite3* TryOpen(const fs::path& file, std::string_view schema, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  auto exec = [&](std::string_view sql) {
    char* msg = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
      error = msg ? msg : sqlite3_errmsg(db);
      sqlite3_free(msg);
      return false;
    }
    return true;
  };
  // WAL keeps a flush cheap and lets a reader see the last commit while a writer works;
  // FULL makes a committed transaction survive the process being killed (and power loss).
  if (!exec("PRAGMA journal_mode=WAL;") || !exec("PRAGMA synchronous=FULL;") || !exec(schema)) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_stmt* check = nullptr;
  bool healthy = false;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK) {
    if (sqlite3_step(check) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      healthy = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
      if (!healthy) error = text ? OneLine(reinterpret_cast<const char*>(text)) : "integrity check failed";
    } else {
      error = sqlite3_errmsg(db);
    }
  } else {
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  if (!healthy) {
    sqlite3_close(db);
    return nullptr;
  }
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

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const fs::path& file, std::string_view schema,
                                                     std::string_view what) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::string error;
  fs::path movedAside;
  sqlite3* db = ec ? nullptr : TryOpen(file, schema, error);
  if (ec) error = ec.message();
  if (!db && fs::exists(file, ec)) {
    Log::Error("The {} file {} is damaged or unreadable ({}); starting on a fresh one", what, file.string(), error);
    if (MoveAside(file, movedAside)) {
      Log::Error("The damaged {} file was kept as {}", what, movedAside.string());
      db = TryOpen(file, schema, error);
    }
  }
  bool persistent = db != nullptr;
  if (!db) {
    Log::Error("Cannot open the {} file {} ({}); nothing will be kept after this run", what, file.string(), error);
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
    }
    if (db) sqlite3_exec(db, std::string(schema).c_str(), nullptr, nullptr, nullptr);
  }
  if (!db) return nullptr;
  auto out = std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, persistent));
  out->movedAside_ = movedAside;
  return out;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

Status SqliteDatabase::Exec(std::string_view sql) {
  char* msg = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    std::string error = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return Status::Failure(error);
  }
  return Status::Ok();
}

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(db_); }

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
