#pragma once
// Whole-file access to the application's persistent data folder. Paths are plain texts
// ("folder/name.json"), as the data-file helpers build them.
#include <map>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace sky {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The persistent data folder, without a trailing "/".
  virtual std::string DataFolder() const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  virtual Result<std::string> ReadWholeFile(const std::string& path) const = 0;
  // Replaces the file as one step: readers see the old text or the new one, never a part.
  virtual Status ReplaceWholeFile(const std::string& path, const std::string& content) = 0;
  // A missing file is not an error.
  virtual Status DeleteFile(const std::string& path) = 0;
  // Files under `folder` (and its subfolders when `recursive`) whose name ends with `suffix`.
  virtual Result<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& suffix,
                                                     bool recursive) const = 0;
};

// The real disk. ReadWholeFile reads only a regular file of at most kMaxDataFileBytes, without
// ever blocking on a FIFO. ReplaceWholeFile writes a temporary file beside the target, forces it to
// disk and renames it over the old one, so a crash or a full disk mid-write leaves the old
// file whole.
class LocalFileSystem final : public FileSystem {
 public:
  explicit LocalFileSystem(std::string dataFolder);
  std::string DataFolder() const override { return dataFolder_; }
  bool Exists(const std::string& path) const override;
  Result<std::string> ReadWholeFile(const std::string& path) const override;
  Status ReplaceWholeFile(const std::string& path, const std::string& content) override;
  Status DeleteFile(const std::string& path) override;
  Result<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& suffix,
                                             bool recursive) const override;

 private:
  std::string dataFolder_;
};

// Files in memory; the double for game tests. `FailWrites` makes every write fail like a full disk.
class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(std::string dataFolder = "/data") : dataFolder_(std::move(dataFolder)) {}
  std::string DataFolder() const override { return dataFolder_; }
  bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
  Result<std::string> ReadWholeFile(const std::string& path) const override;
  Status ReplaceWholeFile(const std::string& path, const std::string& content) override;
  Status DeleteFile(const std::string& path) override;
  Result<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& suffix,
                                             bool recursive) const override;

  void FailWrites(bool fail) { failWrites_ = fail; }
  const std::map<std::string, std::string>& Files() const { return files_; }

 private:
  std::string dataFolder_;
  std::map<std::string, std::string> files_;
  bool failWrites_ = false;
};

// The user's data folder for the game: $XDG_DATA_HOME/skyhop, else ~/.local/share/skyhop,
// else a "skyhop-data" folder in the working directory. Not created here.
std::string DefaultDataFolder();

}  // namespace sky
