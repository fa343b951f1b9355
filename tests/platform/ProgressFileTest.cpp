// The progress file: what the store holds goes out and comes back exactly, a file that is not
// exactly such a file is refused with a reason and leaves the store as it was, and the folders
// that carry it on a computer.
#include "platform/ProgressFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/ProgressTransfer.h"
#include "platform/SqliteKeyValueStore.h"

namespace sky {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// Every kind, the edges of each, and texts a naive writer would break.
StoredEntries Sample() {
  return {{"CashAmount", StoredValue{1234567890.125}},
          {"CurrentDayIndex", StoredValue{3}},
          {"Lowest", StoredValue{std::numeric_limits<int>::min()}},
          {"Highest", StoredValue{std::numeric_limits<int>::max()}},
          {"Tiny", StoredValue{5e-324}},
          {"Whole", StoredValue{100.0}},
          {"Far", StoredValue{std::numeric_limits<double>::infinity()}},
          {"NearFar", StoredValue{-std::numeric_limits<double>::infinity()}},
          {"PlaneName", StoredValue{std::string("Ünïcode \"quoted\"\n\\ 飛行機")}},
          {"Empty", StoredValue{std::string()}},
          {"key with spaces & = signs", StoredValue{1}}};
}

TEST(ProgressFile, TheSqliteStoreGoesOutAndComesBackExactly) {
  TempFolder from, to;
  std::string text;
  {
    SqliteKeyValueStore store(from / "prefs.sqlite");
    for (const auto& [k, v] : Sample()) store.Put(k, v);
    Result<std::string> out = ProgressFile::Export(store);
    ASSERT_TRUE(out) << out.Error();
    text = out.Value();
  }
  {
    SqliteKeyValueStore store(to / "prefs.sqlite");
    store.SetInt("OnlyHere", 5);    // an entry the file does not have goes
    store.SetInt("CashAmount", 1);  // one it has is replaced
    ASSERT_TRUE(ProgressFile::Import(store, text));
    EXPECT_FALSE(store.HasKey("OnlyHere"));
    EXPECT_FALSE(store.HasUncommittedWrites()) << "the rows are written by the import itself";
  }
  SqliteKeyValueStore reopened(to / "prefs.sqlite");
  std::optional<StoredEntries> got = reopened.Entries();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, Sample());
  // Written again, the same entries give the same file.
  EXPECT_EQ(ProgressFile::Write(*reopened.Entries()), text);
}

// The SQLite file keeps no NaN (it reads back as nothing), but a file carries one.
TEST(ProgressFile, ANotANumberIsCarried) {
  Result<StoredEntries> back = ProgressFile::Read(ProgressFile::Write({{"Odd", StoredValue{std::nan("")}}}));
  ASSERT_TRUE(back) << back.Error();
  EXPECT_TRUE(std::isnan(std::get<double>(back.Value().at("Odd"))));
}

TEST(ProgressFile, AnEmptyStoreMakesAFileThatEmptiesOne) {
  MemoryKeyValueStore empty, full;
  for (const auto& [k, v] : Sample()) full.Put(k, v);
  ASSERT_TRUE(ProgressFile::Import(full, ProgressFile::Export(empty).Value()));
  EXPECT_TRUE(full.Entries()->empty());
}

struct RefusedCase {
  const char* name;
  std::string text;
  const char* says;  // a part of the reason
};

std::vector<RefusedCase> RefusedFiles() {
  using nlohmann::json;
  const std::string good = ProgressFile::Write(
      {{"CashAmount", StoredValue{250.5}}, {"Day", StoredValue{2}}, {"PlaneName", StoredValue{std::string("Hopper")}}});
  // The good file with one change to its JSON; entries are in key order: CashAmount, Day,
  // PlaneName.
  auto edited = [&](auto change) {
    json j = json::parse(good);
    change(j);
    return j.dump(1);
  };
  return {
      {"Empty", "", "not JSON"},
      {"NotJson", "CashAmount=250.5\n", "not JSON"},
      {"CutShort", good.substr(0, good.size() / 2), "not JSON"},
      {"NestedDeep", std::string(100000, '['), "not JSON"},
      {"NotAnObject", "[1, 2, 3]", "not a JSON object"},
      {"NoMarker", edited([](json& j) { j.erase("format"); }), "format marker"},
      {"ForeignMarker", edited([](json& j) { j["format"] = "other-game-save"; }), "format marker"},
      {"NewerVersion", edited([](json& j) { j["version"] = 2; }), "version 2"},
      {"VersionAsText", edited([](json& j) { j["version"] = "1"; }), "no whole-number version"},
      {"ValueChanged", edited([](json& j) { j["entries"][0]["value"] = 999999.5; }), "checksum does not match"},
      {"EntryLost", edited([](json& j) { j["entries"].erase(1); }), "checksum does not match"},
      {"EntryAdded", edited([](json& j) {
         j["entries"].push_back({{"key", "X"}, {"kind", "int"}, {"value", 1}});
       }),
       "checksum does not match"},
      {"ChecksumMissing", edited([](json& j) { j.erase("checksum"); }), "checksum is missing"},
      {"UnknownField", edited([](json& j) { j["cheat"] = true; }), "unknown field \"cheat\""},
      {"EntriesNotAList", edited([](json& j) { j["entries"] = json::object(); }), "list of entries is missing"},
      {"EntryNotAnObject", edited([](json& j) { j["entries"][1] = 2; }), "entry 2 cannot be read"},
      {"IntAsText", edited([](json& j) { j["entries"][1]["value"] = "2"; }), "not a whole number"},
      {"IntWithDecimals", edited([](json& j) { j["entries"][1]["value"] = 2.5; }), "not a whole number"},
      {"IntBeyond32Bits", edited([](json& j) { j["entries"][1]["value"] = 4294967296ll; }), "beyond 32 bits"},
      {"NumberAsBool", edited([](json& j) { j["entries"][0]["value"] = true; }), "not a number"},
      {"NumberAsOtherText", edited([](json& j) { j["entries"][0]["value"] = "lots"; }), "not a number"},
      {"TextAsNumber", edited([](json& j) { j["entries"][2]["value"] = 7; }), "not a text"},
      {"ValueMissing", edited([](json& j) { j["entries"][2].erase("value"); }), "value is missing"},
      {"UnknownKind", edited([](json& j) { j["entries"][1]["kind"] = "bool"; }), "none of int, number and text"},
      {"KeyMissing", edited([](json& j) { j["entries"][1].erase("key"); }), "key is missing"},
      {"EmptyKey", edited([](json& j) { j["entries"][1]["key"] = ""; }), "key is missing"},
      {"KeyTwice", edited([](json& j) { j["entries"][1]["key"] = "CashAmount"; }), "there twice"},
      {"TooBig", good + std::string(ProgressFile::kMaxBytes, ' '), "too big"},
  };
}

class RefusedFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, IsRefusedWithItsReasonAndChangesNothing) {
  const RefusedCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  {
    SqliteKeyValueStore store(file);
    store.SetInt("CurrentDayIndex", 4);
    store.SetString("PlaneName", "Hopper");
    store.SetInt("Unsaved", 1);  // a write not yet committed stays too
    ASSERT_TRUE(store.Flush());
    store.SetInt("Unsaved", 2);
    const Status s = ProgressFile::Import(store, c.text);
    ASSERT_FALSE(s) << "accepted: " << c.text.substr(0, 300);
    EXPECT_NE(s.Error().find(c.says), std::string::npos) << s.Error();
    EXPECT_EQ(s.Error().rfind("This ", 0), 0u) << "in the player's words: " << s.Error();
    EXPECT_EQ(store.GetInt("Unsaved"), 2);
  }
  SqliteKeyValueStore reopened(file);
  EXPECT_EQ(*reopened.Entries(), (StoredEntries{{"CurrentDayIndex", StoredValue{4}},
                                                {"PlaneName", StoredValue{std::string("Hopper")}},
                                                {"Unsaved", StoredValue{2}}}));
}

INSTANTIATE_TEST_SUITE_P(ProgressFile, RefusedFile, ::testing::ValuesIn(RefusedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A store that is locked by another writer takes no import; what it held stays, on disk too.
TEST(ProgressFile, AStoreThatCannotWriteKeepsWhatItHeld) {
  TempFolder folder;
  const fs::path file = folder / "prefs.sqlite";
  const std::string text = ProgressFile::Write({{"CurrentDayIndex", StoredValue{6}}});
  {
    SqliteKeyValueStore store(file, SqliteKeyValueStore::Options{2.0, {}, std::chrono::milliseconds(50)});
    store.SetInt("CurrentDayIndex", 4);
    ASSERT_TRUE(store.Flush());
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    const Status s = ProgressFile::Import(store, text);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(s);
    EXPECT_NE(s.Error().find("could not be loaded"), std::string::npos) << s.Error();
    EXPECT_EQ(store.GetInt("CurrentDayIndex"), 4);
  }
  EXPECT_EQ(SqliteKeyValueStore(file).GetInt("CurrentDayIndex"), 4);
}

TEST(FolderProgressTransfer, WritesNumberedFilesAndTakesTheLastFileOfImports) {
  auto files = std::make_shared<MemoryFileSystem>("/data");
  FolderProgressTransfer transfer(files);
  EXPECT_EQ(transfer.Offer("one").Value(), "Progress saved to /data/exports/skyhop-progress-001.json");
  EXPECT_EQ(transfer.Offer("two").Value(), "Progress saved to /data/exports/skyhop-progress-002.json");
  EXPECT_EQ(files->ReadWholeFile("/data/exports/skyhop-progress-001.json").Value(), "one");

  EXPECT_FALSE(transfer.TakeChosen()) << "nothing asked";
  transfer.Choose();
  std::optional<Result<ChosenProgressFile>> none = transfer.TakeChosen();
  ASSERT_TRUE(none);
  ASSERT_FALSE(*none);
  EXPECT_EQ(none->Error(), "No progress file to load: put one (a .json file) in /data/imports");

  ASSERT_TRUE(files->ReplaceWholeFile("/data/imports/a.json", "first"));
  ASSERT_TRUE(files->ReplaceWholeFile("/data/imports/b.json", "second"));
  ASSERT_TRUE(files->ReplaceWholeFile("/data/imports/notes.txt", "not this"));
  transfer.Choose();
  std::optional<Result<ChosenProgressFile>> chosen = transfer.TakeChosen();
  ASSERT_TRUE(chosen && *chosen);
  EXPECT_EQ(chosen->Value().name, "/data/imports/b.json");
  EXPECT_EQ(chosen->Value().text, "second");
  EXPECT_FALSE(transfer.TakeChosen()) << "taken once";
}

}  // namespace
}  // namespace sky
