#pragma once
// A thin owner of one SQLite connection. Opening checks the file and, when it is corrupt or
// unreadable, moves it aside (kept for the player, named with a timestamp) and starts afresh,
// so a damaged database never stops the game.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace sky {

class SqliteDatabase {
 public:
  // `schema` is run on every open (CREATE TABLE IF NOT EXISTS ...). Falls back to an in-memory
  // database, with an error logged, when even a fresh file cannot be made.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string_view schema,
                                              std::string_view what);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  sqlite3* Handle() const { return db_; }
  bool IsPersistent() const { return persistent_; }
  // Where a damaged file was moved to on open (empty when nothing was moved).
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

  Status Exec(std::string_view sql);
  std::string LastError() const;

 private:
  explicit SqliteDatabase(sqlite3* db, bool persistent) : db_(db), persistent_(persistent) {}
  sqlite3* db_;
  bool persistent_;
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
