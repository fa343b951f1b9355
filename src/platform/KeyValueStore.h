#pragma once
// The persistent key-value settings store: integers, numbers with decimals and strings under
// text keys. Reads never fail: a missing key, or a key holding another type, answers the fallback.
// Numbers with decimals are kept as doubles (the file's REAL), so a balance of a billion keeps
// every unit; a float written reads back as exactly that float.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"

namespace sky {

using StoredValue = std::variant<int, double, std::string>;
using StoredEntries = std::map<std::string, StoredValue, std::less<>>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  int GetInt(std::string_view key, int fallback = 0) const;
  // A stored double beyond a float's range reads as the nearest finite float.
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value) { Put(key, StoredValue{value}); }
  void SetFloat(std::string_view key, float value) { Put(key, StoredValue{static_cast<double>(value)}); }
  void SetDouble(std::string_view key, double value) { Put(key, StoredValue{value}); }
  void SetString(std::string_view key, std::string_view value) { Put(key, StoredValue{std::string(value)}); }

  // The value under a key, whatever its type (automation `prefs`, tests).
  virtual std::optional<StoredValue> Find(std::string_view key) const = 0;
  virtual void Put(std::string_view key, StoredValue value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Commits every write to disk before returning.
  virtual Status Flush() = 0;
  // Once per frame: stores that commit on their own do it from here.
  virtual void Update(float realDt) { (void)realDt; }
  // Why the player's progress is not reaching the disk (a locked, full or read-only store, one
  // kept only in memory), in words for the log and a notice; empty while saving works.
  virtual std::string SaveProblem() const { return {}; }

  // Every entry, for a copy of the progress in a file; nothing from a store that cannot list.
  virtual std::optional<StoredEntries> Entries() const { return std::nullopt; }
  // Puts `entries` in place of everything the store holds, durably and in one step: on failure
  // the store holds what it held before. Writes not yet committed are dropped with the rest.
  virtual Status ReplaceAll(const StoredEntries& entries) {
    (void)entries;
    return Status::Failure("this store cannot be replaced");
  }
};

// Keeps everything in memory; the double for game tests. Counts flushes so tests can check
// that a writer asked for one.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  std::optional<StoredValue> Find(std::string_view key) const override;
  void Put(std::string_view key, StoredValue value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }
  Status Flush() override {
    ++flushCount_;
    return Status::Ok();
  }
  int FlushCount() const { return flushCount_; }
  std::optional<StoredEntries> Entries() const override { return values_; }
  Status ReplaceAll(const StoredEntries& entries) override {
    values_ = entries;
    ++flushCount_;
    return Status::Ok();
  }

 private:
  StoredEntries values_;
  int flushCount_ = 0;
};

}  // namespace sky
