#pragma once
// Reads and writes the JSON save files in the persistent data folder: "<folder>/<name>.json".
// Static operations without state; the folder and the disk come from the FileSystem service
// handed in. File errors and text that is not JSON of the expected shape come back as an
// error result, for the caller to log.
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/JsonHelper.h"
#include "platform/FileSystem.h"
#include "platform/Result.h"

namespace sky {

class FileHandler {
 public:
  // A name is a path below the data folder without the extension: "PlanesUnlockData", or
  // "slots/one". Names that could leave the folder ("..", an absolute path) are refused.
  template <JsonRecord T>
  static Status SaveToJSON(FileSystem& files, const std::vector<T>& toSave, std::string_view filename) {
    if (Status bad = CheckName(filename); !bad) return bad;
    return WriteFile(files, GetPath(files, filename), JsonHelper::ToJson(toSave));
  }

  template <JsonRecord T>
  static Status SaveToJSON(FileSystem& files, const T& toSave, std::string_view filename) {
    if (Status bad = CheckName(filename); !bad) return bad;
    return WriteFile(files, GetPath(files, filename), JsonHelper::RecordToJson(toSave));
  }

  // A missing file, an empty one or one holding exactly "{}" reads as an empty list.
  template <JsonRecord T>
  static Result<std::vector<T>> ReadListFromJSON(const FileSystem& files, std::string_view filename) {
    if (Status bad = CheckName(filename); !bad) return Result<std::vector<T>>::Failure(bad.Error());
    std::string path = GetPath(files, filename);
    auto text = ReadFile(files, path);
    if (!text) return Result<std::vector<T>>::Failure(text.Error());
    if (IsEmptyContent(text.Value())) return std::vector<T>{};
    auto items = JsonHelper::FromJson<T>(text.Value());
    if (!items) return Result<std::vector<T>>::Failure(path + ": " + items.Error());
    return items;
  }

  // A missing, empty or "{}" file reads as the record's default value.
  template <JsonRecord T>
  static Result<T> ReadFromJSON(const FileSystem& files, std::string_view filename) {
    if (Status bad = CheckName(filename); !bad) return Result<T>::Failure(bad.Error());
    std::string path = GetPath(files, filename);
    auto text = ReadFile(files, path);
    if (!text) return Result<T>::Failure(text.Error());
    if (IsEmptyContent(text.Value())) return T{};
    auto record = JsonHelper::RecordFromJson<T>(text.Value());
    if (!record) return Result<T>::Failure(path + ": " + record.Error());
    return record;
  }

  static Status Deletejson(FileSystem& files, std::string_view filename);
  // Every "*.json" file in the data folder and all of its subfolders.
  static Status DeleteAllJSON(FileSystem& files);
  // The folder, "/" and the name, with no extension added.
  static std::string GetPat1h(const FileSystem& files, std::string_view filename);

 private:
  static std::string GetPath(const FileSystem& files);
  static std::string GetPath(const FileSystem& files, std::string_view filename);
  static Status WriteFile(FileSystem& files, const std::string& path, const std::string& content);
  static Result<std::string> ReadFile(const FileSystem& files, const std::string& path);
  static bool IsEmptyContent(const std::string& text) { return text.empty() || text == "{}"; }
  static Status CheckName(std::string_view filename);
};

}  // namespace sky
