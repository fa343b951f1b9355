#include "platform/SqlitePageReader.h"

#include <cstring>
#include <set>

namespace sky {
namespace {

uint32_t Be(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// A SQLite varint at `at` within [at, end): false when it runs past the end.
bool Varint(std::string_view b, size_t& at, size_t end, uint64_t& out) {
  out = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return false;
    const auto c = static_cast<unsigned char>(b[at++]);
    if (i == 8) {
      out = (out << 8) | c;
      return true;
    }
    out = (out << 7) | (c & 0x7f);
    if (!(c & 0x80)) return true;
  }
  return true;
}

// One value of a record of serial type `type` at `at`; false when it runs past the end.
bool Value(std::string_view b, size_t& at, size_t end, uint64_t type, RawValue& out) {
  auto need = [&](size_t n) { return at + n <= end; };
  if (type == 0) {
    out = std::monostate{};
    return true;
  }
  if (type >= 1 && type <= 6) {
    static const size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8};
    const size_t n = kSizes[type];
    if (!need(n)) return false;
    uint64_t u = 0;
    for (size_t i = 0; i < n; ++i) u = (u << 8) | static_cast<unsigned char>(b[at + i]);
    // Sign-extend from n bytes.
    if (n < 8 && (u >> (n * 8 - 1)) & 1) u |= ~0ull << (n * 8);
    at += n;
    out = static_cast<long long>(u);
    return true;
  }
  if (type == 7) {
    if (!need(8)) return false;
    uint64_t u = 0;
    for (size_t i = 0; i < 8; ++i) u = (u << 8) | static_cast<unsigned char>(b[at + i]);
    double d;
    std::memcpy(&d, &u, sizeof d);
    at += 8;
    out = d;
    return true;
  }
  if (type == 8 || type == 9) {
    out = static_cast<long long>(type - 8);
    return true;
  }
  if (type >= 12) {
    const size_t n = static_cast<size_t>((type - (type % 2 ? 13 : 12)) / 2);
    if (!need(n)) return false;
    out = std::string(b.substr(at, n));
    at += n;
    return true;
  }
  return false;  // 10 and 11 are reserved
}

}  // namespace

RawPageScan ReadTableLeafRows(std::string_view file, size_t columns) {
  RawPageScan scan;
  if (file.size() < 100 || file.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) return scan;
  size_t pageSize = Be(file, 16, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return scan;
  const size_t usable = pageSize - static_cast<unsigned char>(file[20]);
  const size_t pages = file.size() / pageSize;

  // Free pages: trunk pages list the leaves; both hold what was deleted.
  std::set<uint32_t> free;
  for (uint32_t trunk = Be(file, 32, 4); trunk >= 1 && trunk <= pages && !free.count(trunk);) {
    free.insert(trunk);
    const size_t at = static_cast<size_t>(trunk - 1) * pageSize;
    const uint32_t leaves = Be(file, at + 4, 4);
    for (uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= usable; ++i) free.insert(Be(file, at + 8 + 4 * i, 4));
    trunk = Be(file, at, 4);
  }

  const size_t maxLocal = usable - 35;
  for (uint32_t page = 1; page <= pages; ++page) {
    if (free.count(page)) continue;
    const size_t base = static_cast<size_t>(page - 1) * pageSize;
    const size_t header = base + (page == 1 ? 100 : 0);
    const size_t end = base + usable;
    if (static_cast<unsigned char>(file[header]) != 0x0D) continue;  // table leaf pages only
    const uint32_t cells = Be(file, header + 3, 2);
    if (header + 8 + 2 * static_cast<size_t>(cells) > end) continue;
    // A damaged page may begin with a leaf's type byte by chance: its cells count as lost only
    // when some cell of it reads as one of the table's rows.
    const size_t rowsBefore = scan.rows.size();
    int unreadableHere = 0;
    for (uint32_t c = 0; c < cells; ++c) {
      size_t at = base + Be(file, header + 8 + 2 * c, 2);
      uint64_t payload = 0, rowid = 0;
      if (at < header + 8 || at >= end || !Varint(file, at, end, payload) || !Varint(file, at, end, rowid) ||
          payload > maxLocal || at + payload > end) {
        ++unreadableHere;
        continue;
      }
      const size_t recordEnd = at + static_cast<size_t>(payload);
      size_t headerAt = at;
      uint64_t headerSize = 0;
      if (!Varint(file, headerAt, recordEnd, headerSize) || at + headerSize > recordEnd) {
        ++unreadableHere;
        continue;
      }
      std::vector<uint64_t> types;
      const size_t headerEnd = at + static_cast<size_t>(headerSize);
      bool ok = true;
      while (ok && headerAt < headerEnd) {
        uint64_t t = 0;
        ok = Varint(file, headerAt, headerEnd, t);
        types.push_back(t);
      }
      if (!ok || types.size() != columns) {
        if (!ok) ++unreadableHere;
        continue;  // another table's row (the schema on page 1), not one of ours
      }
      RawRow row{static_cast<long long>(rowid), page, {}};
      size_t valueAt = headerEnd;
      for (uint64_t t : types) {
        RawValue v;
        if (!(ok = Value(file, valueAt, recordEnd, t, v))) break;
        row.columns.push_back(std::move(v));
      }
      if (!ok) {
        ++unreadableHere;
        continue;
      }
      scan.rows.push_back(std::move(row));
    }
    if (scan.rows.size() > rowsBefore) scan.unreadableCells += unreadableHere;
  }
  return scan;
}

}  // namespace sky
