/*
 * Turns hangar layout text into a HangarData and holds it to rules that single field types cannot
 * express, such as list lengths, number ranges and distinct part kinds. Parse takes text already
 * in memory and Load takes a path; both pass the same Check, so a new rule added there covers
 * both.
 */
#include "game/scene/HangarData.h"

#include <set>

namespace sky {
namespace {

// Stops at the first broken rule and returns it as place and reason; an empty string means every
// rule held.
std::string Check(const HangarData& h) {
  std::set<PartName> seen;
  for (size_t i = 0; i < h.kinds.size(); ++i) {
    if (h.kinds[i].kind == PartName::none) return "kinds[" + std::to_string(i) + "].kind: \"none\" is not a part kind";
    if (!seen.insert(h.kinds[i].kind).second) return "kinds[" + std::to_string(i) + "].kind: appears twice";
  }
  // Repeats and "none" have already returned, so the set size equals the number of buttons: five
  // distinct kinds give 5 and are refused.
  if (seen.size() != 6) return "kinds: every one of the six part kinds needs its button";
  // Written as a negated comparison so that a NaN size is refused too.
  if (!(h.kindButton.x >= 48.0f && h.kindButton.y >= 48.0f)) return "kindButton: a touch target is at least 48 by 48";
  if (!(h.tile.x >= 48.0f && h.tile.y >= 48.0f)) return "tile: a touch target is at least 48 by 48";
  if (!(h.kindStep > 0.0f) || !(h.rosterStep > 0.0f) || !(h.tileSpacing >= 0.0f))
    return "kindStep, rosterStep, tileSpacing: must be positive";
  if (h.kindFont < 8 || h.kindFont > 80) return "kindFont: must be between 8 and 80";
  if (h.tileParts.priceFont < 8 || h.tileParts.priceFont > 80 || h.tileParts.lockedFont < 8 ||
      h.tileParts.lockedFont > 80)
    return "tileParts.priceFont, tileParts.lockedFont: must be between 8 and 80";
  if (h.cameras.orbits.size() != 3) return "cameras.orbits: the edit orbit has three rings (top, middle, bottom)";
  if (h.room.toolBoxes.empty()) return "room.toolBoxes: the racks need at least one box colour";
  if (h.room.doorRibs < 0 || h.room.doorRibs > 50) return "room.doorRibs: must be 0 to 50";
  const RoomRackData& racks = h.room.racks;
  // Each count is capped alone; together they still allow 20 * 20 * 20 = 8000 tool boxes per wall.
  for (int n : {racks.units, racks.shelves, racks.boxes})
    if (n < 0 || n > 20) return "room.racks.units, shelves, boxes: must be 0 to 20";
  if (h.room.turntableShape.sides < 3 || h.room.turntableShape.sides > 256)
    return "room.turntableShape.sides: must be 3 to 256";
  return {};
}

}  // namespace

bool HangarData::Parse(std::string_view text, std::string_view fileName, HangarData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error, Check);
}

bool HangarData::Load(const std::filesystem::path& file, HangarData& out, std::string& error) {
  return LoadDataFile(file, out, error, Check);
}

}  // namespace sky
