/*
 * Writes log lines to standard error through one spdlog logger and hands the same text to each
 * live LogCapture. Log::Write escapes control bytes first, and the console level filters only what
 * is printed. Captures add and remove themselves in a shared list under one mutex, and each guards
 * its own lines with another. Write takes the list's lock before a capture's, and new code must
 * keep that order to avoid deadlock.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace sky {
namespace {

// A reference, not a shared pointer: no temporaries (and no reference counting) per line.
spdlog::logger& ConsoleLogger() {
  static const std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("skyhop", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}
// Callers must hold CaptureMutex while they use the list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}

// One log line stays one line: text from outside (notification data, file contents, server
// answers) may hold newlines or terminal escapes, and written raw it could forge lines of its
// own or steer the reader's terminal. Control bytes are written as C escapes.
bool NeedsEscape(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, UTF-8 bytes such as 0xc3 would be negative and pass as below 0x20; the
    // cast keeps them unescaped.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20 || u == 0x7f)
          out += fmt::format("\\x{:02x}", u);
        else
          out += c;
    }
  }
  return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
  std::string escaped;
  if (NeedsEscape(raw)) escaped = Escaped(raw);
  // Escaping never yields an empty string here, since it runs only when a control byte was found;
  // empty therefore means raw can be used without a copy.
  const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
  switch (level) {
    case LogLevel::Info:
      // Passed as an argument, not as the format, so braces in the text print as they are.
      ConsoleLogger().info("{}", text);
      break;
    case LogLevel::Warning:
      ConsoleLogger().warn("{}", text);
      break;
    case LogLevel::Error:
      ConsoleLogger().error("{}", text);
      break;
  }
  // Held through the pushes, so a capture's destructor waits and cannot remove it halfway.
  std::lock_guard lock(CaptureMutex());
  for (LogCapture* c : Captures()) c->Push(level, text);
}

void Log::SetConsoleLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      ConsoleLogger().set_level(spdlog::level::info);
      break;
    case LogLevel::Warning:
      ConsoleLogger().set_level(spdlog::level::warn);
      break;
    case LogLevel::Error:
      ConsoleLogger().set_level(spdlog::level::err);
      break;
  }
}

LogCapture::LogCapture() {
  std::lock_guard lock(CaptureMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(CaptureMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::Push(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  // Copies the text, because the view may point into a string local to Write.
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock itself: Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

// Matches whole lines in their escaped form, so a logged tab must be looked for as a backslash and
// a t.
size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace sky
