#pragma once
// Reads table rows straight from the pages of a SQLite file, for salvaging a damaged one: every
// leaf page of a table whose cells still parse gives its rows, even when the pages above it
// (which SQLite needs to find them) are destroyed. Free pages are skipped (they hold rows that
// were deleted or replaced); a row that spills onto overflow pages is counted as lost.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sky {

using RawValue = std::variant<std::monostate, long long, double, std::string>;  // NULL, int, real, text or blob

struct RawRow {
  long long rowid = 0;
  uint32_t page = 0;
  std::vector<RawValue> columns;
};

struct RawPageScan {
  std::vector<RawRow> rows;  // of exactly `columns` columns
  int unreadableCells = 0;   // cells on leaf pages that could not be parsed or spill over
};

// The rows of `columns` columns on the table leaf pages of the file's bytes.
RawPageScan ReadTableLeafRows(std::string_view file, size_t columns);

}  // namespace sky
