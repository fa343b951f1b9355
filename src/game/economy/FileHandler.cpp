#include "game/economy/FileHandler.h"

namespace sky {

std::string FileHandler::GetPath(const FileSystem& files) { return files.DataFolder(); }

std::string FileHandler::GetPath(const FileSystem& files, std::string_view filename) {
  return GetPath(files) + "/" + std::string(filename) + ".json";
}

std::string FileHandler::GetPat1h(const FileSystem& files, std::string_view filename) {
  return GetPath(files) + "/" + std::string(filename);
}

Status FileHandler::Deletejson(FileSystem& files, std::string_view filename) {
  return files.DeleteFile(GetPath(files, filename));
}

Status FileHandler::DeleteAllJSON(FileSystem& files) {
  auto list = files.ListFiles(GetPath(files), ".json", true);
  if (!list) return Status::Failure(list.Error());
  Status first = Status::Ok();
  for (const auto& path : list.Value()) {
    Status s = files.DeleteFile(path);
    if (!s && first) first = s;  // keep deleting the rest
  }
  return first;
}

// Written whole through a temporary file and a rename, so a crash or a full disk leaves the
// previous file intact instead of a truncated one.
Status FileHandler::WriteFile(FileSystem& files, const std::string& path, const std::string& content) {
  return files.ReplaceWholeFile(path, content);
}

Result<std::string> FileHandler::ReadFile(const FileSystem& files, const std::string& path) {
  if (!files.Exists(path)) return std::string();
  return files.ReadWholeFile(path);
}

}  // namespace sky
