/*
 * Data files are read whole under a size limit and parsed as JSON under a nesting limit, with
 * failures returned as text for a message. Both limits are checked before the costly work: size
 * before the buffer is reserved, depth before the parser runs. The excerpt functions shorten
 * foreign text and JSON values so that they fit in such messages and are valid UTF-8.
 */
#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sky {

namespace fs = std::filesystem;

// The messages lack the file name; the overload below puts it in front.
Result<std::string> ReadDataFile(const fs::path& file, size_t maxBytes) {
  std::error_code ec;
  // This follows symbolic links, so a link to a regular file is accepted.
  const fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return Result<std::string>::Failure("cannot be opened");
  if (fs::is_directory(st)) return Result<std::string>::Failure("is a folder, not a file");
  if (!fs::is_regular_file(st)) return Result<std::string>::Failure("is not a regular file (a pipe, socket or device)");
  // Opened without blocking and checked again on the descriptor: the path may change between.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Result<std::string>::Failure(std::string("cannot be opened (") + std::strerror(errno) + ")");
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Result<std::string>::Failure("is not a regular file (a pipe, socket or device)");
  }
  // Refused before reserve, so an oversized file costs no memory.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return Result<std::string>::Failure("is " + std::to_string(info.st_size) + " bytes, more than the " +
                                        std::to_string(maxBytes) + " a data file may have");
  }
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      const int err = errno;
      ::close(fd);
      return Result<std::string>::Failure(std::string("cannot be read (") + std::strerror(err) + ")");
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // The size from fstat is only a snapshot. A file still being written can deliver more, so the
    // limit is applied again to what was really read.
    if (text.size() > maxBytes) {
      ::close(fd);
      return Result<std::string>::Failure("grew past the " + std::to_string(maxBytes) + " bytes a data file may have");
    }
  }
  ::close(fd);
  return text;
}

// On failure text keeps its old value; on success error is left alone.
bool ReadDataFile(const fs::path& file, std::string& text, std::string& error) {
  Result<std::string> read = ReadDataFile(file);
  if (!read) {
    error = file.string() + ": " + read.Error();
    return false;
  }
  text = std::move(read.Value());
  return true;
}

// Scans without recursion, so the depth of the input costs no stack. Brackets inside strings are
// skipped: [{"a":"[["}] has depth 2. It stops at the first bracket past stopAt, returning stopAt +
// 1 and its offset; otherwise where is not written. Whether brackets match is left to the parser.
size_t JsonNestingDepth(std::string_view text, size_t stopAt, size_t* where) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > stopAt) {
        if (where) *where = i;
        return deepest;
      }
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      // A stray closing bracket is ignored, since the unsigned depth would wrap around below zero.
      --depth;
    }
  }
  return deepest;
}

bool ParseDataJson(std::string_view text, std::string_view fileName, nlohmann::json& out, std::string& error) {
  const std::string file(fileName);
  size_t at = 0;
  if (JsonNestingDepth(text, kMaxJsonNesting, &at) > kMaxJsonNesting) {
    size_t line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
    error = file + ": lists and objects nest deeper than " + std::to_string(kMaxJsonNesting) + " at line " +
            std::to_string(line) + " (byte " + std::to_string(at + 1) + ")";
    return false;
  }
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    // Parse again with exceptions only to learn where the text breaks.
    try {
      nlohmann::json again = nlohmann::json::parse(text);
      (void)again;
    } catch (const nlohmann::json::parse_error& e) {
      error = file + ": not valid JSON (" + TextExcerpt(e.what(), 200) + ")";
      return false;
    }
    // Covers the case that the second parse does not throw, so a discarded value still ends in
    // failure.
    error = file + ": not valid JSON";
    return false;
  }
  // Assigned only here, so a failed parse leaves the caller's value as it was.
  out = std::move(root);
  return true;
}

// The limit counts bytes of the input, not characters. The result can be longer, through the added
// dots and because a replaced byte becomes a three-byte character.
std::string TextExcerpt(std::string_view text, size_t maxChars) {
  const bool cut = text.size() > maxChars;
  const std::string part(text.substr(0, cut ? maxChars : text.size()));
  // Bytes that are not UTF-8 (or a character cut at the end) become U+FFFD.
  std::string clean =
      nlohmann::json::parse(nlohmann::json(part).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
          .get<std::string>();
  return cut ? clean + "..." : clean;
}

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
  // Depth and breadth are checked before dumping: writing out a value nested without limit
  // would exhaust the stack, and one with a million members costs a million steps for 80 bytes.
  size_t budget = 4 * maxChars;
  // The lambda receives itself as a parameter because it cannot refer to its own name while being
  // initialised.
  auto shallow = [&](const nlohmann::json& j, size_t depth, const auto& self) -> bool {
    if (budget == 0) return false;
    --budget;
    if (!j.is_structured()) return true;
    // Containers pass at depths 0 to 7, so eight may be nested in one another and a ninth is
    // refused, even if empty.
    if (depth >= 8) return false;
    for (const nlohmann::json& e : j)
      if (!self(e, depth + 1, self)) return false;
    return true;
  };
  if (!shallow(value, 0, shallow)) {
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " (too large or deep to show)";
    if (value.is_object())
      return "an object of " + std::to_string(value.size()) + " members (too large or deep to show)";
  }
  // A long string is cut before it is written out, so the cost stays small and the closing quote
  // survives.
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() > maxChars)
      return nlohmann::json(TextExcerpt(s, maxChars)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Here the finished text is cut, so closing brackets may go: [1,2,3,4] with a limit of 4 shows
  // as [1,2...
  return TextExcerpt(text, maxChars);
}

}  // namespace sky
