/*
 * Moves progress files through two subfolders of the data folder: offering writes the text under
 * the first free number, and choosing reads one file from the import folder and leaves either its
 * path and text or a player-readable failure in chosen_.
 */
#include "platform/ProgressTransfer.h"

#include <algorithm>

#include <fmt/format.h>

namespace sky {

Result<std::string> FolderProgressTransfer::Offer(const std::string& text) {
  const std::string folder = files_->DataFolder() + "/" + kExports;
  // Numbered rather than dated: the game keeps no wall clock, and the numbers sort in order.
  for (int n = 1; n <= 999; ++n) {
    const std::string path = fmt::format("{}/skyhop-progress-{:03}.json", folder, n);
    // The lowest free number wins: with 001 and 003 present, the next file is 002.
    if (files_->Exists(path)) continue;
    if (Status s = files_->ReplaceWholeFile(path, text); !s)
      return Result<std::string>::Failure("The progress file could not be written: " + s.Error());
    return "Progress saved to " + path;
  }
  return Result<std::string>::Failure("The progress file could not be written: " + folder +
                                      " already holds 999 of them");
}

void FolderProgressTransfer::Choose() {
  using R = Result<ChosenProgressFile>;
  const std::string folder = files_->DataFolder() + "/" + kImports;
  Result<std::vector<std::string>> list = files_->ListFiles(folder, ".json", false);
  if (!list) {
    chosen_ = R::Failure("The folder " + folder + " cannot be read: " + list.Error());
    return;
  }
  std::vector<std::string> names = list.Value();
  // Also guards the max_element below, whose result could not be dereferenced for an empty list.
  if (names.empty()) {
    chosen_ = R::Failure("No progress file to load: put one (a .json file) in " + folder);
    return;
  }
  // The greatest name in string order is taken, whatever the file dates: of 009 and 010, 010.
  const std::string path = *std::max_element(names.begin(), names.end());
  Result<std::string> text = files_->ReadWholeFile(path);
  if (!text) {
    chosen_ = R::Failure("The file " + path + " cannot be read: " + text.Error());
    return;
  }
  chosen_ = ChosenProgressFile{path, std::move(text).Value()};
}

}  // namespace sky
