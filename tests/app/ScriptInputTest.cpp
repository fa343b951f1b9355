// The driver's input: lines up to the limit come whole, a longer one is refused as soon as it
// passes the limit, whether or not it ever ends, and what follows it still runs.
#include "HeadlessRun.h"
#include "app/HeadlessHost.h"
#include "app/ScriptInput.h"
#include "app/automation/ScriptDriver.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace sky {
namespace {

constexpr size_t kMax = ScriptInput::kMaxLineBytes;

struct LineCase {
  const char* name;
  std::string text;
  std::vector<ScriptInput::Read> reads;  // until the end
  std::vector<size_t> lineSizes;         // of the lines read whole
};

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, ComeWholeUpToTheLimitAndLongerOnesAreSkipped) {
  const LineCase& c = GetParam();
  std::istringstream in(c.text);
  ScriptInput input(in);
  std::vector<ScriptInput::Read> reads;
  std::vector<size_t> sizes;
  std::string line;
  for (ScriptInput::Read r; (r = input.Next(line)) != ScriptInput::Read::End && reads.size() < 10;) {
    reads.push_back(r);
    if (r == ScriptInput::Read::Line) sizes.push_back(line.size());
  }
  EXPECT_EQ(reads, c.reads);
  EXPECT_EQ(sizes, c.lineSizes);
}

using R = ScriptInput::Read;
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    ::testing::Values(LineCase{"AtTheLimit", std::string(kMax, 'x') + "\nab\n", {R::Line, R::Line}, {kMax, 2}},
                      LineCase{"OneByteOver", std::string(kMax + 1, 'x') + "\nab\n", {R::TooLong, R::Line}, {2}},
                      LineCase{"FarOverThenALine", std::string(3 * kMax, 'x') + "\nab", {R::TooLong, R::Line}, {2}},
                      LineCase{"OverWithoutAnEnd", std::string(kMax + 5, 'x'), {R::TooLong}, {}},
                      LineCase{"LastLineWithoutNewline", "ab\ncd", {R::Line, R::Line}, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// /dev/zero never sends a newline: the line is refused once it passes the limit (it used to
// grow until memory ran out, 7.9 GB in 6 s).
TEST(ScriptInput, AnEndlessLineIsRefusedWithoutWaitingForItsEnd) {
  ScriptInput input;
  std::string error;
  ASSERT_TRUE(input.Open("/dev/zero", error)) << error;
  std::string line;
  EXPECT_EQ(input.Next(line), ScriptInput::Read::TooLong);
  EXPECT_TRUE(line.empty());
}

TEST(ScriptInput, AFolderIsNotAScript) {
  test::TempDir dir;
  ScriptInput input;
  std::string error;
  EXPECT_FALSE(input.Open(dir.str(), error));
  EXPECT_EQ(error, "it is a folder");
}

TEST(ScriptInput, TheDriverAnswersATooLongLineWithAnErrorAndGoesOn) {
  test::HeadlessRun run;
  ASSERT_TRUE(run.Start("empty"));
  ScriptDriver& driver = *run.driver;
  std::istringstream in(std::string(kMax + 10, ' ') + "\n{\"cmd\":\"frames\",\"n\":1}\n");
  std::ostringstream out;
  EXPECT_EQ(driver.Run(in, out), 1);
  const std::string text = out.str();
  const size_t newline = text.find('\n');
  ASSERT_NE(newline, std::string::npos);
  const Json first = Json::parse(text.substr(0, newline));
  EXPECT_FALSE(first["ok"].get<bool>());
  EXPECT_NE(first["error"].get<std::string>().find("a command line may be at most 8388608 bytes"), std::string::npos);
  EXPECT_TRUE(Json::parse(text.substr(newline + 1))["ok"].get<bool>());
  run.session->Shutdown();
}

}  // namespace
}  // namespace sky
