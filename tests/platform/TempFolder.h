/*
 * Gives a test a scratch directory tied to one object's lifetime, with static helpers that write
 * and read whole files at whatever path they are given.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace sky::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    // The two random numbers keep runs apart: create_directories also accepts a folder that
    // already exists.
    path_ = std::filesystem::temp_directory_path() / ("skyhop-platform-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // Deleting entries needs write permission on their folder, so the owner's rights are added
    // back first, to this folder only. Errors go to ec because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    // Replaces earlier contents; the temporary stream closes at the end of the statement, so Read
    // sees the text at once.
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, just as an empty one does.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sky::test
