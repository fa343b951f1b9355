// Under a file-size limit (ulimit -f) a write past it fails like one on a full disk: the game
// says so and goes on, instead of being killed by SIGXFSZ with nothing in the log.
#include "app/Game.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace sky {
namespace {

TEST(FileSizeLimit, AWritePastItIsLikeAFullDisk) {
  test::TempDir dir;
  const std::string script = (dir.path() / "big.jsonl").string();
  const std::string answers = (dir.path() / "answers.txt").string();
  std::ofstream(script) << R"({"cmd":"prefs_set","key":"Big","string":")" << std::string(200000, 'x') << "\"}\n"
                        << R"({"cmd":"state"})"
                           "\n";
  const std::string data = (dir.path() / "data").string();
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen(answers.c_str(), "w", stdout)) _exit(90);
    rlimit limit{64 * 1024, 64 * 1024};  // the answers file stays far below it
    setrlimit(RLIMIT_FSIZE, &limit);
    AppOptions o;
    o.headless = true;
    o.sceneName = "empty";
    o.dataDir = data;
    o.script = script;
    const int status = RunGame(o);
    fflush(stdout);
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the flush failed, the run went on";
  std::ifstream in(answers);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("file-size limit"), std::string::npos) << text;
  EXPECT_NE(text.find("as good as a full disk"), std::string::npos) << text;
  EXPECT_NE(text.find("\"saving\":false"), std::string::npos) << text;
}

}  // namespace
}  // namespace sky
