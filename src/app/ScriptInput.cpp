#include "app/ScriptInput.h"

#include "app/StopSignal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace sky {
namespace {
// How long one wait for input lasts before the stop flag is looked at again: below a frame.
constexpr int kWaitSliceMs = 10;
constexpr size_t kChunk = 64 * 1024;
}  // namespace

ScriptInput::ScriptInput() : fd_(STDIN_FILENO) {}
ScriptInput::ScriptInput(std::istream& in) : stream_(&in) {}

ScriptInput::~ScriptInput() {
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

bool ScriptInput::Open(const std::string& path, std::string& error) {
  // O_NONBLOCK: a FIFO's open would otherwise wait for a writer for ever, deaf to signals.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = "it is a folder";
    return false;
  }
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
  fd_ = fd;
  ownsFd_ = true;
  stream_ = nullptr;
  return true;
}

bool ScriptInput::Fill() {
  if (ended_) return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[kChunk];
  if (stream_) {
    stream_->read(chunk, sizeof chunk);
    const std::streamsize n = stream_->gcount();
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }
  for (;;) {
    if (StopSignal()) {
      stopped_ = true;
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, kWaitSliceMs);
    if (ready < 0 && errno != EINTR) {
      ended_ = true;
      return false;
    }
    if (ready <= 0) continue;
    // A FIFO that never had a writer reads as empty without being at its end: poll waits for one.
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    ended_ = true;
    return false;
  }
}

ScriptInput::Read ScriptInput::Next(std::string& line) {
  for (;;) {
    const size_t newline = buffer_.find('\n', pos_);
    if (skipping_) {
      if (newline != std::string::npos) {
        pos_ = newline + 1;
        skipping_ = false;
        continue;
      }
      pos_ = buffer_.size();  // nothing of it is kept
    } else if (newline != std::string::npos) {
      if (newline - pos_ > kMaxLineBytes) {
        pos_ = newline + 1;
        return Read::TooLong;
      }
      line.assign(buffer_, pos_, newline - pos_);
      pos_ = newline + 1;
      return Read::Line;
    } else if (buffer_.size() - pos_ > kMaxLineBytes) {
      skipping_ = true;
      pos_ = buffer_.size();
      return Read::TooLong;
    }
    if (!Fill()) {
      if (stopped_) return Read::Stopped;
      if (!skipping_ && pos_ < buffer_.size()) {  // a last line without its newline
        line.assign(buffer_, pos_, std::string::npos);
        pos_ = buffer_.size();
        return Read::Line;
      }
      return Read::End;
    }
  }
}

}  // namespace sky
