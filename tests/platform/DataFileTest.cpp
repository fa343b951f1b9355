// Reading data files strictly: only regular files of a sane size, bounded nesting, and error
// excerpts that stay short and valid whatever the value.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/DataFile.h"

namespace sky {
namespace {

using test::TempFolder;

TEST(DataFile, ReadsOnlyRegularFilesOfASaneSize) {
  TempFolder folder;
  TempFolder::Write(folder / "ok.json", "{}");
  EXPECT_EQ(ReadDataFile(folder / "ok.json").Value(), "{}");
  TempFolder::Write(folder / "empty.json", "");
  EXPECT_EQ(ReadDataFile(folder / "empty.json").Value(), "");
  TempFolder::Write(folder / "big.json", std::string(2048, ' '));
  const std::pair<std::filesystem::path, const char*> refused[] = {
      {folder / "none.json", "cannot be opened"},
      {folder.Path(), "is a folder, not a file"},
      {"/dev/zero", "is not a regular file"},
  };
  for (const auto& [file, message] : refused) {
    SCOPED_TRACE(file.string());
    auto r = ReadDataFile(file);
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find(message), std::string::npos) << r.Error();
  }
  auto big = ReadDataFile(folder / "big.json", 1024);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.Error(), "is 2048 bytes, more than the 1024 a data file may have");
}

TEST(DataFile, NestingIsBoundedBeforeParsing) {
  nlohmann::json out;
  std::string error;
  EXPECT_TRUE(ParseDataJson(std::string(64, '[') + std::string(64, ']'), "a.json", out, error)) << error;
  EXPECT_FALSE(ParseDataJson("{\"x\":\n" + std::string(65, '[') + std::string(65, ']') + "}", "a.json", out, error));
  EXPECT_EQ(error, "a.json: lists and objects nest deeper than 64 at line 2 (byte 70)");
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(ParseDataJson("{\"x\":\"" + std::string(1000, '[') + "\"}", "a.json", out, error)) << error;
  EXPECT_FALSE(ParseDataJson("{\"x\":", "a.json", out, error));
  EXPECT_EQ(error.rfind("a.json: not valid JSON (", 0), 0u) << error;
}

TEST(DataFile, ExcerptsStayShortAndValid) {
  EXPECT_EQ(JsonExcerpt(nlohmann::json(5)), "5");
  EXPECT_EQ(JsonExcerpt(nlohmann::json("Fish")), "\"Fish\"");
  const std::string longText = JsonExcerpt(nlohmann::json(std::string(4 << 20, 'x')));
  EXPECT_LT(longText.size(), 100u);
  EXPECT_NE(longText.find("..."), std::string::npos);
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 100; ++i) deep = nlohmann::json::array({deep});  // deeper than an excerpt walks
  EXPECT_EQ(JsonExcerpt(deep), "a list of 1 (too large or deep to show)");
  nlohmann::json wide = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  EXPECT_EQ(JsonExcerpt(wide), "a list of 100000 (too large or deep to show)");
  // A character cut at the end, or bytes that are not UTF-8, never make the message invalid.
  EXPECT_EQ(TextExcerpt("ab\xC3\xA9", 3), "ab\xEF\xBF\xBD...");
  EXPECT_EQ(TextExcerpt("\xff"
                        "ok"),
            "\xEF\xBF\xBDok");
}

}  // namespace
}  // namespace sky
