/*
 * Turns save names into paths below the data folder and carries out the reads, writes and
 * deletions behind the JSON templates in the header. Those templates and Deletejson pass a name
 * through CheckName before building a path from it.
 */
#include "game/economy/FileHandler.h"

#include <fmt/format.h>

namespace sky {

std::string FileHandler::GetPath(const FileSystem& files) { return files.DataFolder(); }

std::string FileHandler::GetPath(const FileSystem& files, std::string_view filename) {
  return GetPath(files) + "/" + std::string(filename) + ".json";
}

std::string FileHandler::GetPat1h(const FileSystem& files, std::string_view filename) {
  return GetPath(files) + "/" + std::string(filename);
}

// Checks each part between slashes. "slots/one" passes; "../x", "a//b" and "slots/" are refused,
// the last because its final part is empty.
Status FileHandler::CheckName(std::string_view filename) {
  auto refuse = [&] {
    return Status::Failure(fmt::format("\"{}\" is not a file name inside the data folder", filename));
  };
  // The explicit length of 2 keeps the NUL in the search set; a plain literal would end before it.
  if (filename.empty() || filename.front() == '/' ||
      filename.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
    return refuse();
  size_t start = 0;
  for (;;) {
    size_t slash = filename.find('/', start);
    std::string_view part =
        filename.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return refuse();
    if (slash == std::string_view::npos) return Status::Ok();
    start = slash + 1;
  }
}

Status FileHandler::Deletejson(FileSystem& files, std::string_view filename) {
  if (Status bad = CheckName(filename); !bad) return bad;
  return files.DeleteFile(GetPath(files, filename));
}

// One failed deletion does not stop the others; the first failure is what the caller gets back.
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

// A missing file reads as empty text, which the callers turn into an empty list or a default
// record, so a first run is not an error.
Result<std::string> FileHandler::ReadFile(const FileSystem& files, const std::string& path) {
  if (!files.Exists(path)) return std::string();
  return files.ReadWholeFile(path);
}

}  // namespace sky
