// The built game in a window: a short run of the preview scene quits by itself with status 0,
// and a bad display gives a message that points to --headless and status 2.
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace sky {
namespace {

struct RunResult {
  // Stays -1 when popen fails or a signal ends the shell, so neither passes for a real exit code
  // (0 to 255).
  int status = -1;
  std::string output;
};

RunResult RunCommand(const std::string& command) {
  RunResult r;
  // popen captures standard output only; the redirect adds standard error, so the tests find a
  // message on either stream.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  // Reading to the end comes first, then pclose waits for the child and returns a wait status, not
  // the exit code: on Linux, exit code 2 arrives as 512 and WEXITSTATUS turns it back into 2.
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Empty when SKYHOP_BIN is unset, which the tests take as a reason to skip.
std::string Binary() {
  const char* dir = std::getenv("SKYHOP_BIN");
  return dir ? (std::filesystem::path(dir) / "skyhop").string() : std::string();
}

TEST(SkyhopBinary, PreviewWindowRunEndsWithStatusZero) {
  if (Binary().empty() || !std::filesystem::exists(Binary())) GTEST_SKIP() << "SKYHOP_BIN not set";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  test::TempDir dir;
  const RunResult r =
      RunCommand(Binary() + " --scene island-preview --no-vsync --quit-after 1 --data-dir " + dir.str());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("First frame drawn"), std::string::npos) << r.output;
}

TEST(SkyhopBinary, NoDisplayAsksForHeadlessAndExitsWithTwo) {
  if (Binary().empty() || !std::filesystem::exists(Binary())) GTEST_SKIP() << "SKYHOP_BIN not set";
  test::TempDir dir;
  // Forcing the x11 driver with an unusable DISPLAY keeps SDL from choosing another driver, so
  // this test needs no display check.
  const RunResult r = RunCommand("env -u WAYLAND_DISPLAY DISPLAY=:nowhere SDL_VIDEODRIVER=x11 " + Binary() +
                                 " --scene island-preview --quit-after 1 --data-dir " + dir.str());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sky
