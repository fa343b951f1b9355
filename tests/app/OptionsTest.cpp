// The command line: what is refused before the game starts, with a message and status 2.
#include "app/Options.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sky {
namespace {

struct Parsed {
  // Empty when the run may go on; otherwise the status to exit with, explained by `message`.
  std::optional<int> code;
  std::string message;
  AppOptions options;
};

// `args` is taken by value because `argv` points into its strings, which have to live until
// ParseOptions returns. The program name goes in before the pointers are gathered, since an insert
// moves the strings and would leave earlier pointers stale. No null pointer ends this `argv`, so
// the count alone bounds it.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "skyhop");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  p.code = ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.message);
  return p;
}

TEST(Options, BadValuesAreRefusedWithAMessageAndStatusTwo) {
  test::TempDir dir;
  const std::string folder = dir.str();
  const std::string fifo = (dir.path() / "orders.fifo").string();
  // A FIFO exists but is neither a folder nor a regular file. Opening one for reading normally
  // blocks until a writer comes, so a parser that opened it before asking what it is would hang
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The second half of each pair is a fragment of the expected message, so later rows for an
  // option can quote just its start. 18446744073709551616 is 2^64, one past the largest seed, and
  // must be refused rather than wrap to 0.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed expects"},
      {{"--seed", "12abc"}, "--seed expects"},
      {{"--frame-dt", "nan"}, "--frame-dt expects seconds from 0.0001 to 1"},
      {{"--frame-dt", "inf"}, "--frame-dt expects"},
      {{"--frame-dt", "0"}, "--frame-dt expects"},
      {{"--quit-after", "nan"}, "--quit-after expects seconds"},
      {{"--quit-after", "-1"}, "--quit-after expects seconds"},
      {{"--script", folder}, "is a folder, not a file of commands"},
      {{"--script", folder + "/none.jsonl"}, "does not exist"},
      {{"--settings", folder}, "is a folder, not a file"},
      {{"--settings", fifo}, "is not a regular file"},
      {{"--settings", folder + "/none.json"}, "cannot be opened"},
      {{"--window", "10x10"}, "--window expects"},
      {{"--seed", ""}, "--seed expects a whole number"},
      {{"--frame-dt", ""}, "--frame-dt expects seconds"},
      {{"--quit-after", ""}, "--quit-after expects seconds"},
      {{"--scene", ""}, "--scene expects a scene's name"},
      {{"--text-size", "120"}, "--text-size expects 100, 125 or 150"},
      {{"--text-size", "150%"}, "--text-size expects 100, 125 or 150"},
      {{"--text-size", ""}, "--text-size expects 100, 125 or 150"},
      {{"--locale", ""}, "--locale expects a language tag such as en, es or es-ES"},
      {{"--locale", "es ES"}, "--locale expects a language tag"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const Parsed p = Parse(args);
    ASSERT_TRUE(p.code.has_value());
    EXPECT_EQ(*p.code, 2);
    EXPECT_NE(p.message.find(message), std::string::npos) << p.message;
  }
}

TEST(Options, GoodValuesAreTakenWhole) {
  test::TempDir dir;
  const std::string script = (dir.path() / "run.jsonl").string();
  std::ofstream(script) << "{\"cmd\":\"quit\"}\n";
  // The seed is 2^64 - 1. A double cannot hold it and would round it to 2^64, so this value also
  // shows that the number is not read through floating point.
  const Parsed p = Parse({"--headless", "--seed", "18446744073709551615", "--frame-dt", "0.02", "--quit-after", "2.5",
                          "--script", script, "--data-dir", dir.str(), "--text-size", "125"});
  ASSERT_FALSE(p.code.has_value()) << p.message;
  EXPECT_EQ(p.options.seed, 18446744073709551615ULL);
  EXPECT_FLOAT_EQ(p.options.frameDt, 0.02f);
  ASSERT_TRUE(p.options.quitAfter.has_value());
  EXPECT_DOUBLE_EQ(*p.options.quitAfter, 2.5);
  EXPECT_EQ(p.options.dataDir, dir.str());
  EXPECT_EQ(p.options.textSize, 125);
  // --locale stands for the device's language.
  const Parsed l = Parse({"--locale", "es-ES"});
  ASSERT_FALSE(l.code.has_value()) << l.message;
  EXPECT_EQ(l.options.deviceLocales, std::vector<std::string>{"es-ES"});
  // Standard input needs no file, and left out the options keep their defaults.
  const Parsed d = Parse({"--script", "-"});
  ASSERT_FALSE(d.code.has_value()) << d.message;
  // These defaults are the values a plain run depends on: seed 1 and sixty steps to a second.
  EXPECT_EQ(d.options.seed, 1u);
  EXPECT_FLOAT_EQ(d.options.frameDt, 1.0f / 60.0f);
  EXPECT_FALSE(d.options.quitAfter.has_value());
  EXPECT_FALSE(d.options.textSize.has_value()) << "the stored text size is kept";
  EXPECT_TRUE(d.options.deviceLocales.empty());
}

}  // namespace
}  // namespace sky
