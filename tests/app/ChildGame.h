#pragma once
// The game run headless in a child process, as a player's device runs it: its answers and log
// come back over pipes, and the test may signal or kill it as the system would. For what only a
// whole process shows (a kill without a last save, a stop signal's exit status).
#include "app/Game.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace sky::test {

class ChildGame {
 public:
  // Starts `scene` on `script` with `dataDir` as the player's folder.
  ChildGame(const std::string& scene, const std::string& dataDir, const std::string& script) {
    if (pipe(out_) != 0 || pipe(err_) != 0) return;
    fflush(nullptr);  // nothing buffered here may come out of the child too
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out_[1], STDOUT_FILENO);
      dup2(err_[1], STDERR_FILENO);
      close(out_[0]);
      close(err_[0]);
      AppOptions o;
      o.headless = true;
      o.sceneName = scene;
      o.dataDir = dataDir;
      o.script = script;
      _exit(RunGame(o));
    }
    close(out_[1]);
    close(err_[1]);
  }
  ~ChildGame() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait(std::chrono::seconds(5));
    }
    for (int fd : {out_[0], err_[0]})
      if (fd >= 0) close(fd);
  }
  ChildGame(const ChildGame&) = delete;
  ChildGame& operator=(const ChildGame&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& out() const { return out_text_; }
  const std::string& err() const { return err_text_; }
  int Lines() const { return static_cast<int>(std::count(out_text_.begin(), out_text_.end(), '\n')); }

  // Reads what the child wrote within `timeoutMs`, from its answers and its log alike (a full
  // log pipe would stall it); false when nothing came.
  bool ReadSome(int timeoutMs) {
    pollfd p[2] = {{out_[0], POLLIN, 0}, {err_[0], POLLIN, 0}};
    if (poll(p, 2, timeoutMs) <= 0) return false;
    bool any = false;
    if (p[0].revents) any = ReadFrom(out_[0], out_text_) || any;
    if (p[1].revents) any = ReadFrom(err_[0], err_text_) || any;
    return any;
  }
  // Reads until the child has written `lines` answers or `limit` has passed.
  void ReadUntilLines(int lines, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Lines() < lines && std::chrono::steady_clock::now() < deadline && !ended_) ReadSome(100);
  }
  void Signal(int signal) { kill(pid_, signal); }
  // Waits for the child to end, reading what it writes meanwhile; past `limit` it is killed.
  // The exit status, or -1 when it did not exit by itself.
  int Wait(std::chrono::seconds limit) {
    if (status_ >= 0 || pid_ <= 0) return Exit();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      ReadSome(10);
    }
    while (ReadSome(0)) {}
    status_ = status;
    return Exit();
  }
  // Every line of its answers, parsed (a line that is not JSON is a discarded value).
  std::vector<nlohmann::json> Answers() const {
    std::vector<nlohmann::json> answers;
    size_t start = 0;
    for (size_t end; (end = out_text_.find('\n', start)) != std::string::npos; start = end + 1)
      answers.push_back(nlohmann::json::parse(out_text_.substr(start, end - start), nullptr, false));
    return answers;
  }

 private:
  int Exit() const { return status_ >= 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  bool ReadFrom(int& fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {  // that end is closed: poll skips it from now on
      ended_ = ended_ || &fd == &out_[0];
      close(fd);
      fd = -1;
      return false;
    }
    into.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int out_[2] = {-1, -1};
  int err_[2] = {-1, -1};
  pid_t pid_ = -1;
  int status_ = -1;
  bool ended_ = false;  // the child closed its answers
  std::string out_text_, err_text_;
};

}  // namespace sky::test
