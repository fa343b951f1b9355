// The settings panel's progress file played as a player would on a computer: saved to the data
// folder's exports/, a damaged copy in imports/ refused on the status line with nothing changed,
// and the good copy loaded back, the game starting again on it.
#include "DrivenRun.h"
#include "platform/ProgressFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sky {
namespace {

// Binary mode hands over the bytes as they lie on disk, so the export can be written back
// unchanged later. A file that does not open reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder is made first because an ofstream creates no directories. The unnamed stream closes
// at the end of its statement, so the file is complete before the next button press.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

constexpr const char* kFace = "FrontCanvas/Settings/Panel/Face/";

TEST(ProgressFileScenario, SavedToAFileARefusedCopyChangesNothingAndTheGoodOneStartsTheGameOnIt) {
  test::ResetClassWideState();
  test::DrivenRun run;
  run.LeaveTheFirstRun();
  // The probe is 7 when saved, 8 after playing on and 9 in the edited copy, so its value later
  // tells which of the three the game is running on.
  run.Do(R"({"cmd":"prefs_set","key":"ProbeValue","int":7})");

  run.Press("open settings", "Canvas/Flight/SettingsBtn");
  run.Advance("settings grow in", 0.8);
  run.Press("save to file", std::string(kFace) + "SaveFileBtn");
  const std::filesystem::path exported = run.data.path() / "exports" / "skyhop-progress-001.json";
  EXPECT_EQ(run.Get("status after saving", "ProgressFileButtons.statusText.text"),
            "Progress saved to " + exported.string());
  const std::string good = ReadText(exported);
  // Parsed here straight from the exported text, so the save is checked without relying on the
  // load button.
  Result<StoredEntries> entries = ProgressFile::Read(good);
  ASSERT_TRUE(entries) << entries.Error();
  EXPECT_EQ(entries.Value().at("ProbeValue"), StoredValue{7});
  EXPECT_EQ(entries.Value().at("TutorialCompleted"), StoredValue{1});
  run.Press("close settings", std::string(kFace) + "CancelBtn");
  run.Advance("closed", 0.5);

  // Played on after saving.
  run.Do(R"({"cmd":"prefs_set","key":"ProbeValue","int":8})");
  // This key is set after the save and so is missing from the file; it tells a replaced store from
  // a merged one.
  run.Do(R"({"cmd":"prefs_set","key":"AddedLater","int":1})");

  // A copy edited by hand: its checksum no longer matches.
  std::string edited = good;
  // The search text is ten characters long, and so is its replacement: one digit changes, the JSON
  // stays well formed, and the checksum is what gives the edit away.
  const size_t at = edited.find("\"value\": 7");
  ASSERT_NE(at, std::string::npos) << good;
  edited.replace(at, 10, "\"value\": 9");
  WriteText(run.data.path() / "imports" / "edited.json", edited);
  run.Press("open settings again", "Canvas/Flight/SettingsBtn");
  run.Advance("settings grow in again", 0.8);
  // A restart sets the frame count back, so a count that has risen after the press shows the same
  // run still going.
  const int framesAtRefusal = run.Do(R"({"cmd":"state"})").value("frame", 0);
  run.Press("load the edited copy", std::string(kFace) + "LoadFileBtn");
  run.Frames("after the refusal", 3);
  EXPECT_EQ(run.Get("refusal", "ProgressFileButtons.statusText.text"),
            "This progress file is damaged: its checksum does not match its entries");
  EXPECT_EQ(run.Pref("unchanged", "ProbeValue"), 8);
  EXPECT_EQ(run.Pref("unchanged", "AddedLater"), 1);
  EXPECT_GT(run.Do(R"({"cmd":"state"})").value("frame", 0), framesAtRefusal) << "no restart after a refusal";

  // Taken away so that the good copy is the one file this test leaves in imports/.
  std::filesystem::remove(run.data.path() / "imports" / "edited.json");
  WriteText(run.data.path() / "imports" / "kept.json", good);
  const int framesBefore = run.Do(R"({"cmd":"state"})").value("frame", 0);
  run.Press("load the good copy", std::string(kFace) + "LoadFileBtn");
  run.Frames("the game starts again", 3);
  EXPECT_EQ(run.Pref("loaded", "ProbeValue"), 7);
  EXPECT_TRUE(run.Pref("loaded", "AddedLater").is_null()) << "the file replaces the store, not merges into it";
  EXPECT_EQ(run.Pref("loaded", "TutorialCompleted"), 1);
  // The fallback is huge so that an answer without a frame fails the comparison instead of passing
  // as a fresh run.
  EXPECT_LT(run.Do(R"({"cmd":"state"})").value("frame", 1 << 30), framesBefore) << "a new run, from its first frame";
}

}  // namespace
}  // namespace sky
