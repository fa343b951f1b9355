#pragma once
// Reading the game's data files (assets/data/*.json, settings, schedules) strictly and safely:
// only a regular file of a sane size is read (a pipe would hang the start, a folder reads as
// nothing), JSON nested beyond a bound is refused before anything walks it (the JSON library
// copies, writes and compares values by recursion), and an error message quotes at most a
// short excerpt of the value it complains about.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace sky {

inline constexpr size_t kMaxDataFileBytes = 16u << 20;
inline constexpr size_t kMaxJsonNesting = 64;

// The whole file, or why it cannot be read ("is a folder", "is not a regular file", ...).
Result<std::string> ReadDataFile(const std::filesystem::path& file, size_t maxBytes = kMaxDataFileBytes);
// The same for loaders that stop the start: false with "<file>: <reason>" in `error`.
bool ReadDataFile(const std::filesystem::path& file, std::string& text, std::string& error);

// How deep lists and objects nest in JSON text, counted outside strings; stops counting once
// past `stopAt` and answers the byte offset where the nesting went past it in `where`.
size_t JsonNestingDepth(std::string_view text, size_t stopAt = static_cast<size_t>(-1), size_t* where = nullptr);

// Parses JSON text of a data file: false with "<file>: <reason>" when it is not JSON or nests
// deeper than kMaxJsonNesting.
bool ParseDataJson(std::string_view text, std::string_view fileName, nlohmann::json& out, std::string& error);

// A value for an error message: at most `maxChars` characters of its JSON text, always valid
// UTF-8, and never a deep walk ("a list nested 100000 deep" stands in for such a value).
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 80);
// The same for raw text (a line that is not JSON, a file's first bytes).
std::string TextExcerpt(std::string_view text, size_t maxChars = 80);

}  // namespace sky
