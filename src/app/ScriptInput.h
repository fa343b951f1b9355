#pragma once
// Where the automation driver's lines come from: standard input, a file or a FIFO. Reading
// waits in short slices, so a SIGTERM or SIGINT is answered within a frame even while no line
// comes; a FIFO is opened without waiting for its writer; a line may be at most kMaxLineBytes
// long, and a longer one is reported as soon as it passes the limit, ended or not (the rest of
// it is skipped unread), so endless input such as /dev/zero never grows the game's memory.
#include <iosfwd>
#include <string>
#include <string_view>

namespace sky {

class ScriptInput {
 public:
  static constexpr size_t kMaxLineBytes = 8u << 20;

  enum class Read {
    Line,     // `line` holds the next line, without its newline
    TooLong,  // a line passed kMaxLineBytes; it is skipped up to its newline
    End,      // no more lines (the end of the file, the FIFO's writer closed)
    Stopped,  // a stop signal arrived while waiting
  };

  // Reads standard input.
  ScriptInput();
  // Reads a stream (tests, callers with text in memory); waiting on it cannot be cut short.
  explicit ScriptInput(std::istream& in);
  ~ScriptInput();
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;

  // Opens a file or a FIFO for reading, without blocking on a FIFO that has no writer yet.
  // False, with why in `error`, when it cannot be read.
  bool Open(const std::string& path, std::string& error);

  Read Next(std::string& line);

 private:
  // Fills the buffer; false at the end of input, or when stopped (stopped_ set).
  bool Fill();

  int fd_ = -1;
  bool ownsFd_ = false;
  std::istream* stream_ = nullptr;
  std::string buffer_;
  size_t pos_ = 0;
  bool skipping_ = false;  // inside a line already reported as too long
  bool ended_ = false;
  bool stopped_ = false;
};

}  // namespace sky
