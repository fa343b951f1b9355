/*
 * Checks the JSON text that FileHandler writes and reads, first on a file system in memory and at
 * the end on the real disk. A list is wrapped in an object with one "Items" member, while a single
 * record is written bare. FileHandler takes names relative to the data folder and adds the .json
 * ending itself, whereas texts planted directly in the file system need the full path. Failures
 * come back as results, so a test checks the result before it relies on the value.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/economy/FileHandler.h"
#include "game/economy/PlaneUnlockData.h"
#include "platform/FileSystem.h"

namespace sky {
namespace {

// A record with one member of every kind the save files may hold.
struct Sample {
  std::string name;
  int count = 0;
  float ratio = 0;
  bool on = false;
  std::vector<int> ids;
  // The table pairs each JSON name with a member pointer, and its order is the order of the
  // written text. A member left out of it would be neither saved nor read.
  static constexpr auto JsonFields() {
    return std::make_tuple(Field("name", &Sample::name), Field("count", &Sample::count), Field("ratio", &Sample::ratio),
                           Field("on", &Sample::on), Field("ids", &Sample::ids));
  }
};

class FileHandlerFixture : public ::testing::Test {
 protected:
  // Reads the raw text without going through FileHandler, so a mistake shared by its writer and
  // reader cannot hide. The file has to exist, as the result is not checked.
  std::string Text(const std::string& name) { return files_.ReadWholeFile("/data/" + name + ".json").Value(); }
  // The test framework builds a new fixture for each test, so no file carries over from one to the
  // next.
  MemoryFileSystem files_{"/data"};
};

TEST_F(FileHandlerFixture, WritesTheCompactWrapperInDeclarationOrder) {
  // The quotes inside the second name must be escaped in the text and come back unchanged.
  std::vector<PlaneUnlockData> planes{{"Plane1", true}, {"Sky \"Hopper\"", false}};
  ASSERT_TRUE(FileHandler::SaveToJSON(files_, planes, "PlanesUnlockData"));
  EXPECT_EQ(Text("PlanesUnlockData"),
            R"({"Items":[{"planeName":"Plane1","isUnlock":true},{"planeName":"Sky \"Hopper\"","isUnlock":false}]})");
  auto back = FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData");
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back.Value(), planes);

  // An empty list still writes the wrapper and replaces the two planes saved before.
  ASSERT_TRUE(FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{}, "PlanesUnlockData"));
  EXPECT_EQ(Text("PlanesUnlockData"), R"({"Items":[]})");
  EXPECT_TRUE(FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData").Value().empty());
}

TEST_F(FileHandlerFixture, SecondSaveReplacesTheFirstWhole) {
  FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{{"Plane1", true}, {"Plane2", true}, {"Plane3", true}},
                          "PlanesUnlockData");
  // The second text is shorter than the first, so any tail of the old content left behind would
  // show.
  FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{{"P", false}}, "PlanesUnlockData");
  EXPECT_EQ(Text("PlanesUnlockData"), R"({"Items":[{"planeName":"P","isUnlock":false}]})");
}

TEST_F(FileHandlerFixture, MissingEmptyAndBraceFilesReadAsNothing) {
  // No file exists yet at this point, and that reads as an empty list rather than an error.
  EXPECT_TRUE(FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData").Value().empty());
  // An empty file and the exact text "{}" both mean that nothing was saved. With a space inside
  // the braces the text is an ordinary object without "Items", which the next test expects to
  // fail.
  for (const char* text : {"", "{}"}) {
    files_.ReplaceWholeFile("/data/PlanesUnlockData.json", text);
    auto list = FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData");
    ASSERT_TRUE(list) << text;
    EXPECT_TRUE(list.Value().empty());
    auto one = FileHandler::ReadFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData");
    ASSERT_TRUE(one);
    // For a single record, nothing saved means a default-built one.
    EXPECT_EQ(one.Value(), PlaneUnlockData{});
  }
}

TEST_F(FileHandlerFixture, BadTextOrShapeIsAnErrorResult) {
  // Each text breaks one rule, going from broken syntax inward to the type of a single member. The
  // message names the place by its path, such as Items[0].isUnlock, and the type found there.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"Items\":[", "the text is not valid JSON"},
      {"[]", "the text is not a JSON object"},
      {"{ }", "the text has no \"Items\" list"},
      {R"({"Items":{}})", "the file.Items should be a list but is object"},
      {R"({"Items":[1]})", "the file.Items[0] is not a JSON object"},
      {R"({"Items":[{"planeName":"A","isUnlock":1}]})",
       "the file.Items[0].isUnlock should be true or false but is number"},
      {R"({"Items":[{"planeName":7}]})", "the file.Items[0].planeName should be a text but is number"},
  };
  for (auto& c : cases) {
    files_.ReplaceWholeFile("/data/PlanesUnlockData.json", c.text);
    auto list = FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData");
    ASSERT_FALSE(list) << c.text;
    // The full path of the file comes first, so the message tells which save is broken.
    EXPECT_EQ(list.Error(), std::string("/data/PlanesUnlockData.json: ") + c.error) << c.text;
  }
}

TEST_F(FileHandlerFixture, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  files_.ReplaceWholeFile("/data/PlanesUnlockData.json",
                          R"({"Items":[{"planeName":"A"},{"isUnlock":true,"extra":[1]}],"v":2})");
  auto list = FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, "PlanesUnlockData");
  ASSERT_TRUE(list) << list.Error();
  // The first plane lacks its flag and the second its name, so false and the empty name stay. The
  // members "extra" and "v" are skipped, both inside an item and beside the list.
  EXPECT_EQ(list.Value(), (std::vector<PlaneUnlockData>{{"A", false}, {"", true}}));
}

TEST_F(FileHandlerFixture, SingleRecordHasNoWrapper) {
  // The ratio has to come out as 0.1; widening the float to double before printing would give
  // 0.10000000149 and more digits.
  Sample s{"cargo", -3, 0.1f, true, {4, 5}};
  ASSERT_TRUE(FileHandler::SaveToJSON(files_, s, "sample"));
  EXPECT_EQ(Text("sample"), R"({"name":"cargo","count":-3,"ratio":0.1,"on":true,"ids":[4,5]})");
  auto back = FileHandler::ReadFromJSON<Sample>(files_, "sample");
  ASSERT_TRUE(back) << back.Error();
  // Compared exactly on purpose: the short text must read back to the very same float.
  EXPECT_EQ(back.Value().ratio, 0.1f);
  EXPECT_EQ(back.Value().ids, (std::vector<int>{4, 5}));
  // This is 2 to the power 32, one step beyond what 32 bits can hold. Cutting it down would
  // quietly give 0, so the read has to fail.
  files_.ReplaceWholeFile("/data/sample.json", R"({"count":4294967296})");
  EXPECT_FALSE(FileHandler::ReadFromJSON<Sample>(files_, "sample"));
}

TEST_F(FileHandlerFixture, PrettyPrintIndents) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<PlaneUnlockData>{{"A", true}}, true),
            "{\n    \"Items\": [\n        {\n            \"planeName\": \"A\",\n            \"isUnlock\": true\n       "
            " }\n    ]\n}");
  // Leaving out the second argument means compact text, the form the save files use.
  EXPECT_EQ(JsonHelper::ToJson(std::vector<PlaneUnlockData>{{"A", true}}),
            JsonHelper::ToJson(std::vector<PlaneUnlockData>{{"A", true}}, false));
}

TEST_F(FileHandlerFixture, PathsAndDeletion) {
  // The path comes back without the .json ending.
  EXPECT_EQ(FileHandler::GetPat1h(files_, "PlanesUnlockData"), "/data/PlanesUnlockData");
  files_.ReplaceWholeFile("/data/PlanesUnlockData.json", "{}");
  files_.ReplaceWholeFile("/data/a/b/deep.json", "{}");
  files_.ReplaceWholeFile("/data/keep.txt", "x");
  ASSERT_TRUE(FileHandler::Deletejson(files_, "PlanesUnlockData"));
  EXPECT_FALSE(files_.Exists("/data/PlanesUnlockData.json"));
  // Puts the file back, so that deleting everything has one file at the top and one two folders
  // down to find. Of the three files, keep.txt alone remains.
  files_.ReplaceWholeFile("/data/PlanesUnlockData.json", "{}");
  ASSERT_TRUE(FileHandler::DeleteAllJSON(files_));
  EXPECT_EQ(files_.Files().size(), 1u);
  EXPECT_TRUE(files_.Exists("/data/keep.txt"));
}

TEST_F(FileHandlerFixture, AFailedWriteIsReportedAndKeepsTheOldFile) {
  FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{{"Plane1", true}}, "PlanesUnlockData");
  // Writes start failing after the first save, so there is an old file to keep. The second save
  // differs in its flag, which would show if any of it got through.
  files_.FailWrites(true);
  Status s = FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{{"Plane1", false}}, "PlanesUnlockData");
  EXPECT_FALSE(s);
  EXPECT_EQ(Text("PlanesUnlockData"), R"({"Items":[{"planeName":"Plane1","isUnlock":true}]})");
}

TEST_F(FileHandlerFixture, NamesThatLeaveTheDataFolderAreRefused) {
  // This is where "../secret" would lead from /data once the ending is added, so a save or delete
  // that got out of the folder would change it.
  files_.ReplaceWholeFile("/secret.json", "{}");
  // The names climb out with "..", start at the root, are empty, have an empty or "." part, use a
  // backslash or end in a slash. Each is refused by all five calls, not just by saving.
  for (const char* name : {"../secret", "a/../../secret", "/etc/passwd", "", "a//b", "./x", "a\\b", "sub/"}) {
    Status saved = FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{}, name);
    ASSERT_FALSE(saved) << name;
    EXPECT_EQ(saved.Error(), "\"" + std::string(name) + "\" is not a file name inside the data folder");
    EXPECT_FALSE(FileHandler::SaveToJSON(files_, PlaneUnlockData{}, name)) << name;
    EXPECT_FALSE(FileHandler::ReadListFromJSON<PlaneUnlockData>(files_, name)) << name;
    EXPECT_FALSE(FileHandler::ReadFromJSON<PlaneUnlockData>(files_, name)) << name;
    EXPECT_FALSE(FileHandler::Deletejson(files_, name)) << name;
  }
  EXPECT_EQ(files_.Files().size(), 1u);  // nothing written anywhere
  EXPECT_TRUE(files_.Exists("/secret.json"));
  // A name in a subfolder of the data folder is fine.
  ASSERT_TRUE(FileHandler::SaveToJSON(files_, std::vector<PlaneUnlockData>{}, "slots/one"));
  EXPECT_TRUE(files_.Exists("/data/slots/one.json"));
}

// The same texts on the real disk: exact bytes (no byte-order mark, no newline), the atomic
// replace leaves nothing beside the file, and DeleteAllJSON reaches into subfolders.
TEST(FileHandlerOnDisk, WritesExactBytesAndDeletesThroughSubfolders) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // below clears anything left by an earlier run with the same id.
  fs::path folder = fs::temp_directory_path() / ("skyhop-filehandler-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  LocalFileSystem files(folder.string());
  // Binary mode keeps the stream from translating line ends, so the comparison is byte for byte.
  auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<PlaneUnlockData> planes{{"Plane1", false}, {"Plane2", true}};
  ASSERT_TRUE(FileHandler::SaveToJSON(files, planes, "PlanesUnlockData"));
  ASSERT_TRUE(FileHandler::SaveToJSON(files, std::vector<PlaneUnlockData>{{"Plane1", true}}, "PlanesUnlockData"));
  EXPECT_EQ(bytes(folder / "PlanesUnlockData.json"), R"({"Items":[{"planeName":"Plane1","isUnlock":true}]})");
  EXPECT_EQ(FileHandler::ReadListFromJSON<PlaneUnlockData>(files, "PlanesUnlockData").Value(),
            (std::vector<PlaneUnlockData>{{"Plane1", true}}));

  // The save has to create the folders a and b on the way.
  ASSERT_TRUE(FileHandler::SaveToJSON(files, PlaneUnlockData{"deep", true}, "a/b/record"));
  EXPECT_EQ(bytes(folder / "a" / "b" / "record.json"), R"({"planeName":"deep","isUnlock":true})");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // folder is walked.
  std::ofstream(folder / "notes.txt") << "kept";
  std::ofstream(folder / "a" / "other.json") << "{}";
  size_t entries = 0;
  // The walk counts folders as well: a, a/b, the plane list, record.json, notes.txt and
  // other.json.
  for ([[maybe_unused]] auto& e : fs::recursive_directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 6u);  // 2 folders, 4 files: no temporary left over

  ASSERT_TRUE(FileHandler::DeleteAllJSON(files));
  std::vector<std::string> left;
  for (auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
  EXPECT_TRUE(FileHandler::ReadListFromJSON<PlaneUnlockData>(files, "PlanesUnlockData").Value().empty());

  // A folder where the file should be is an error for the caller, not a crash or an empty list.
  fs::create_directories(folder / "PlanesUnlockData.json");
  EXPECT_FALSE(FileHandler::SaveToJSON(files, planes, "PlanesUnlockData"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sky
