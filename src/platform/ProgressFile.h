#pragma once
// The player's progress as a file of its own: every entry of the settings store in versioned
// JSON, with a format marker and a checksum over the entries, so that a copy can be kept and
// loaded back. Reading is strict: anything that is not exactly such a file is refused with
// words a player understands, and a refused file changes nothing.
//
//   {"format": "skyhop-progress", "version": 1,
//    "entries": [{"key": "cash", "kind": "number", "value": 250.5}, ...],
//    "checksum": "fnv1a64:0123456789abcdef"}
//
// Kinds are "int" (a 32-bit whole number), "number" (a double; "Infinity", "-Infinity" and
// "NaN" stand for the values JSON has no number for) and "text".
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/Result.h"

namespace sky::ProgressFile {

inline constexpr std::string_view kFormat = "skyhop-progress";
inline constexpr int kVersion = 1;
// Far above any real progress (a few kilobytes), low enough that a wrong file picked by mistake
// (a photo, a video) is refused before it is read into the game.
inline constexpr size_t kMaxBytes = 4u << 20;

std::string Write(const StoredEntries& entries);
// The entries of a progress file, or why the file is refused.
Result<StoredEntries> Read(std::string_view text);

// The store's entries as a file; fails for a store that cannot list them.
Result<std::string> Export(const KeyValueStore& store);
// Reads the file and puts its entries in place of the store's, or changes nothing and says why.
Status Import(KeyValueStore& store, std::string_view text);

}  // namespace sky::ProgressFile
