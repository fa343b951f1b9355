#pragma once
// The key-value store kept in one SQLite file in the data folder. Reads come from a cache
// loaded at open, so they cost a map lookup; writes are visible at once and reach the disk
// at Flush, on their own within a few seconds, and when the store is closed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/KeyValueStore.h"
#include "platform/SqliteDatabase.h"

namespace sky {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  struct Options {
    // Unflushed writes are committed once they are this old, in frame time or in wall time,
    // whichever comes first (a fast-forwarded headless run and a stalled window both commit).
    double autoCommitSeconds = 2.0;
    // The wall time it measures against; the steady clock unless a test steers it.
    std::function<std::chrono::steady_clock::time_point()> wallNow;
    // How long one write waits for a lock another process holds: a few milliseconds, so that a
    // flush never holds up a frame; what could not be written is kept and written later.
    std::chrono::milliseconds lockWait{5};
  };

  // Never fails. A damaged file is moved aside and what still reads of it is copied into a fresh
  // one; a healthy file that cannot be written (locked, full disk, read-only) is read and left
  // as it is, and SaveProblem says why nothing is saved (see SqliteDatabase); saving resumes
  // when it can. A file another process holds so that it cannot be read is waited for (until
  // WaitInterrupted), never taken for a first install. The store is this process's alone: a
  // second instance of the game on the same folder reads it and says that it does not save.
  explicit SqliteKeyValueStore(const std::filesystem::path& file) : SqliteKeyValueStore(file, Options{}) {}
  SqliteKeyValueStore(const std::filesystem::path& file, Options options);
  ~SqliteKeyValueStore() override;  // commits what is left

  std::optional<StoredValue> Find(std::string_view key) const override;
  void Put(std::string_view key, StoredValue value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  Status Flush() override;
  void Update(float realDt) override;

  std::string SaveProblem() const override;
  std::optional<StoredEntries> Entries() const override { return cache_; }
  // Refused while the file cannot be written (SaveProblem says why); the old rows stay.
  Status ReplaceAll(const StoredEntries& entries) override;
  bool IsPersistent() const { return db_ && db_->IsPersistent(); }
  bool HasUncommittedWrites() const { return clearAll_ || !dirty_.empty(); }
  const std::filesystem::path& MovedAsideTo() const;

 private:
  void Load();
  void Salvage(const std::filesystem::path& damaged);
  Status CommitOrExplain();
  void MarkDirty();
  Status Commit();
  std::chrono::steady_clock::time_point WallNow() const;

  std::unique_ptr<SqliteDatabase> db_;
  Options options_;
  StoredEntries cache_;
  // Keys changed since the last commit: a value to write, or nothing for a deletion.
  std::map<std::string, std::optional<StoredValue>, std::less<>> dirty_;
  bool clearAll_ = false;
  std::string commitProblem_;  // the last commit's failure, until a commit succeeds
  double dirtyFrameSeconds_ = 0;
  std::chrono::steady_clock::time_point dirtySince_{};
};

}  // namespace sky
