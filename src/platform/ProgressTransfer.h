#pragma once
// How a progress file reaches the player and comes back: a folder in the data folder on a
// computer (`exports/` for files the game writes, `imports/` for one the player puts there to
// load), a download and a file picker in a browser (app/web). An import chosen in the game waits
// here until the scene that is going has saved, and replaces the store's entries before the
// next one starts (PlatformServices::ApplyPendingImport), so that nothing of the old run is
// written over it.
#include <memory>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Result.h"

namespace sky {

struct ChosenProgressFile {
  std::string name;  // for the notice: the file the player picked
  std::string text;
};

class ProgressTransfer {
 public:
  virtual ~ProgressTransfer() = default;
  // Hands the file's text to the player: the words for a notice saying where it went.
  virtual Result<std::string> Offer(const std::string& text) = 0;
  // Asks the player for a file. The answer comes from TakeChosen: at once from a folder, some
  // frames later from a browser's picker, or never when the player closes the picker.
  virtual void Choose() = 0;
  // The chosen file, or why there is none, once; nothing while the player is still choosing.
  virtual std::optional<Result<ChosenProgressFile>> TakeChosen() = 0;

  void ImportOnRestart(StoredEntries entries) { pending_ = std::move(entries); }
  bool HasPendingImport() const { return pending_.has_value(); }
  std::optional<StoredEntries> TakePendingImport() { return std::exchange(pending_, std::nullopt); }

 private:
  std::optional<StoredEntries> pending_;
};

// The data folder's `exports/` and `imports/`, through the platform's file access.
class FolderProgressTransfer final : public ProgressTransfer {
 public:
  static constexpr const char* kExports = "exports";
  static constexpr const char* kImports = "imports";
  explicit FolderProgressTransfer(std::shared_ptr<FileSystem> files) : files_(std::move(files)) {}
  // Writes "exports/skyhop-progress-NNN.json", the first number not taken.
  Result<std::string> Offer(const std::string& text) override;
  // Takes the one ".json" file of `imports/`; of several, the last by name.
  void Choose() override;
  std::optional<Result<ChosenProgressFile>> TakeChosen() override { return std::exchange(chosen_, std::nullopt); }

 private:
  std::shared_ptr<FileSystem> files_;
  std::optional<Result<ChosenProgressFile>> chosen_;
};

}  // namespace sky
