#pragma once
// The game's one logger: three levels, to standard error, plus a capture sink that
// tests use to assert on exact log lines.
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view text);

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Minimum level printed to standard error (captures see every line regardless).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives. Safe to use from worker threads.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view text) const;  // an exact line
  bool ContainsPart(std::string_view part) const;
  size_t Count(std::string_view text) const;
  void Clear();

  void Push(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace sky
