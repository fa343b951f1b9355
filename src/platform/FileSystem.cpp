/*
 * Gives the game whole-file reading, replacing, deleting and listing, once against the disk
 * through POSIX calls and std::filesystem, and once against a map of path to content. Failures
 * come back as a Status or Result carrying a message ready for a log, and file system calls take
 * an error_code so that they report instead of throwing. On disk a replacement passes through a
 * temporary file: create, write, flush, close, rename, then flush the folder. That order is what
 * keeps the old content intact until the new one is complete. The two versions share the suffix
 * test used for listing.
 */
#include "platform/FileSystem.h"

#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace sky {

namespace fs = std::filesystem;

namespace {
// The size check comes first because the subtraction would wrap around for a name shorter than the
// suffix. An empty suffix matches every name.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// Reads errno, so it must run before any other call that could change it.
std::string Errno(const char* what, const std::string& path) {
  return fmt::format("{} {}: {}", what, path, std::strerror(errno));
}
}  // namespace

// "/data//" becomes "/data", while a lone "/" is kept. Callers append "/name" to the result.
LocalFileSystem::LocalFileSystem(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
}

// A folder, a missing file and a path that cannot be examined all answer false.
bool LocalFileSystem::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

Result<std::string> LocalFileSystem::ReadWholeFile(const std::string& path) const {
  // Read like the game's data files: a regular file only, opened without blocking (a FIFO would
  // hang the start in open), at most kMaxDataFileBytes (a 200 MB file is refused unread). A read
  // error comes back as an error, not as a short text that would look like a valid (or empty) file.
  Result<std::string> text = ReadDataFile(path);
  // The reason is worded to follow "it", as in "cannot read x: it is a folder".
  if (!text) return Result<std::string>::Failure(fmt::format("cannot read {}: it {}", path, text.Error()));
  return text;
}

Status LocalFileSystem::ReplaceWholeFile(const std::string& path, const std::string& content) {
  fs::path target(path);
  // A bare file name has no parent, so its temporary file goes into the working directory.
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Status::Failure(fmt::format("cannot create folder {}: {}", folder.string(), ec.message()));

  // Hidden and without the target's extension, so listings by pattern never pick it up.
  std::string hidden = ".";
  // mkstemp needs the six X at the very end and overwrites them in place, hence the writable,
  // null-terminated copy below. The file sits in the target's folder because rename cannot cross
  // file systems.
  hidden.append(target.filename().string()).append(".tmp-XXXXXX");
  std::string tmpl = (folder / hidden).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Status::Failure(Errno("cannot create a temporary file for", path));
  std::string tmp(name.data());
  // Captures fd by reference, so setting it to -1 after the close prevents a second close. The
  // message is built as the argument, before close and unlink can disturb errno.
  auto fail = [&](std::string error) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return Status::Failure(std::move(error));
  };
  ::fchmod(fd, 0644);
  size_t written = 0;
  // write may take only part of the data. If 4096 of 10000 bytes go through, the next round starts
  // at offset 4096 with 5904 left. Empty content skips the loop and yields an empty file.
  while (written < content.size()) {
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    // A signal arrived before anything was written, so the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(Errno("cannot write", path));
    written += static_cast<size_t>(n);
  }
  // Must precede the rename, or a crash could leave the new name pointing at content that never
  // reached the disk.
  if (::fsync(fd) != 0) return fail(Errno("cannot flush", path));
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail(Errno("cannot close", path));
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(Errno("cannot replace", path));
  // The rename itself is only durable once the folder is.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // By now the new content is in place, so a folder that cannot be opened does not turn the result
  // into a failure.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return Status::Ok();
}

Status LocalFileSystem::DeleteFile(const std::string& path) {
  std::error_code ec;
  // remove reports a missing file through its return value and leaves ec clear, so deleting twice
  // succeeds.
  fs::remove(path, ec);
  if (ec) return Status::Failure(fmt::format("cannot delete {}: {}", path, ec.message()));
  return Status::Ok();
}

Result<std::vector<std::string>> LocalFileSystem::ListFiles(const std::string& folder, const std::string& suffix,
                                                            bool recursive) const {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist yet lists as empty, not as an error.
  if (!fs::is_directory(folder, ec)) return out;
  auto take = [&](const fs::directory_entry& e) {
    // A separate error code, so one entry that cannot be examined is skipped without ending the
    // listing.
    std::error_code fec;
    if (e.is_regular_file(fec) && EndsWith(e.path().filename().string(), suffix)) out.push_back(e.path().string());
  };
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
      take(*it);
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) take(*it);
  }
  if (ec) return Result<std::vector<std::string>>::Failure(fmt::format("cannot list {}: {}", folder, ec.message()));
  return out;
}

Result<std::string> MemoryFileSystem::ReadWholeFile(const std::string& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return Result<std::string>::Failure("cannot open " + path + ": No such file or directory");
  return it->second;
}

Status MemoryFileSystem::ReplaceWholeFile(const std::string& path, const std::string& content) {
  // Checked before the map is touched, so a failed write keeps the old content.
  if (failWrites_) return Status::Failure("cannot write " + path + ": No space left on device");
  files_[path] = content;
  return Status::Ok();
}

Status MemoryFileSystem::DeleteFile(const std::string& path) {
  files_.erase(path);
  return Status::Ok();
}

Result<std::vector<std::string>> MemoryFileSystem::ListFiles(const std::string& folder, const std::string& suffix,
                                                             bool recursive) const {
  std::vector<std::string> out;
  // The added slash keeps "/data" from matching "/data2/a.json". An empty folder gives an empty
  // prefix, which matches every path.
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (auto& [path, content] : files_) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = path.substr(prefix.size());
    if (!recursive && rest.find('/') != std::string::npos) continue;
    // For folder "/data" and path "/data/a/b.json", rest is "a/b.json" and name is "b.json". A
    // non-recursive listing has already skipped it for its slash.
    std::string name = rest.substr(rest.rfind('/') == std::string::npos ? 0 : rest.rfind('/') + 1);
    if (EndsWith(name, suffix)) out.push_back(path);
  }
  return out;
}

std::string DefaultDataFolder() {
  // A relative XDG_DATA_HOME is passed over, as if it were unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/skyhop";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skyhop";
  return "skyhop-data";
}

}  // namespace sky
