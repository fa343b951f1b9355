#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"

namespace sky {
namespace {

using test::TempFolder;

TEST(LocalFileSystem, ReplacesWholeFilesAndListsBySuffix) {
  TempFolder folder;
  LocalFileSystem files(folder.Str() + "/");
  EXPECT_EQ(files.DataFolder(), folder.Str());
  std::string a = folder.Str() + "/PlanesUnlockData.json";
  ASSERT_TRUE(files.ReplaceWholeFile(a, "first, and longer than the second"));
  ASSERT_TRUE(files.ReplaceWholeFile(a, "second"));
  EXPECT_EQ(files.ReadWholeFile(a).Value(), "second");
  ASSERT_TRUE(files.ReplaceWholeFile(folder.Str() + "/sub/deeper/b.json", "{}"));
  ASSERT_TRUE(files.ReplaceWholeFile(folder.Str() + "/notes.txt", "x"));

  auto top = files.ListFiles(folder.Str(), ".json", false);
  ASSERT_TRUE(top);
  EXPECT_EQ(top.Value(), std::vector<std::string>{a});
  auto all = files.ListFiles(folder.Str(), ".json", true);
  ASSERT_TRUE(all);
  EXPECT_EQ(all.Value().size(), 2u);
  // No temporary file is left behind beside the targets.
  for (auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

  EXPECT_TRUE(files.DeleteFile(a));
  EXPECT_FALSE(files.Exists(a));
  EXPECT_TRUE(files.DeleteFile(a));  // already gone: not an error
  EXPECT_FALSE(files.ReadWholeFile(a));
}

// The disk "fills up" part-way through the write (a file-size limit makes write() fail after a
// few bytes): the old file must still be there, whole, and no partial file may be left.
TEST(LocalFileSystem, InterruptedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  LocalFileSystem files(folder.Str());
  std::string path = folder.Str() + "/PlanesUnlockData.json";
  const std::string old = R"({"Items":[{"planeName":"Plane1","isUnlock":true}]})";
  ASSERT_TRUE(files.ReplaceWholeFile(path, old));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Status s = files.ReplaceWholeFile(path, std::string(4096, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(s);
  EXPECT_NE(s.Error().find("cannot write"), std::string::npos) << s.Error();
  EXPECT_EQ(TempFolder::Read(path), old);
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(LocalFileSystem, UnusableFolderIsAnErrorNotACrash) {
  TempFolder folder;
  TempFolder::Write(folder / "data", "a file, not a folder");
  LocalFileSystem files((folder / "data").string());
  Status s = files.ReplaceWholeFile((folder / "data" / "a.json").string(), "{}");
  EXPECT_FALSE(s);
  EXPECT_NE(s.Error().find("cannot create folder"), std::string::npos) << s.Error();
  EXPECT_FALSE(files.ReadWholeFile((folder / "data" / "a.json").string()));
  EXPECT_TRUE(files.ListFiles((folder / "data").string(), ".json", true).Value().empty());
}

TEST(MemoryFileSystem, ListsLikeTheDisk) {
  MemoryFileSystem files("/data");
  files.ReplaceWholeFile("/data/a.json", "1");
  files.ReplaceWholeFile("/data/sub/b.json", "2");
  files.ReplaceWholeFile("/data/c.jsonx", "3");
  files.ReplaceWholeFile("/other/d.json", "4");
  EXPECT_EQ(files.ListFiles("/data", ".json", false).Value(), std::vector<std::string>{"/data/a.json"});
  EXPECT_EQ(files.ListFiles("/data", ".json", true).Value(),
            (std::vector<std::string>{"/data/a.json", "/data/sub/b.json"}));
  files.FailWrites(true);
  EXPECT_FALSE(files.ReplaceWholeFile("/data/a.json", "new"));
  EXPECT_EQ(files.ReadWholeFile("/data/a.json").Value(), "1");
}

}  // namespace
}  // namespace sky
