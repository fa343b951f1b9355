/*
 * Reads the layout of the islands' screen and refuses values the panels could not use. Parse and
 * Load differ only in where the text comes from: both hand Check to the shared data-file reader.
 * Check returns an empty string for usable data, or else the first fault it meets, worded as the
 * place in the file and then the reason. KindColor then looks up a cargo kind's colour in the data
 * that was read.
 */
#include "game/scene/HudData.h"

#include "engine/ui/ShapeSprites.h"
#include "game/scene/WorldArt.h"

#include <cmath>

namespace sky {
namespace {

std::string Check(const HudData& h) {
  // One look per cargo kind, each kind once: the cargo panel makes a pick-up button per entry.
  for (auto& [kind, name] : EnumNames<ItemName>::entries) {
    // Counting through the whole list, instead of stopping at a match, tells a missing kind (0)
    // from a doubled one (2 or more).
    int seen = 0;
    for (const CargoKindLook& k : h.cargoKinds) seen += k.kind == kind ? 1 : 0;
    if (seen == 0) return std::string("cargoKinds: no entry for ") + name;
    if (seen > 1) return std::string("cargoKinds: ") + name + " is listed twice";
  }
  for (size_t i = 0; i < h.cargoKinds.size(); ++i) {
    const std::string where = "cargoKinds[" + std::to_string(i) + "].icon: ";
    const std::string& icon = h.cargoKinds[i].icon;
    if (!ShapeSprites::IsSymbol(icon)) {
      std::string known;
      for (const std::string& n : ShapeSprites::SymbolNames()) known += (known.empty() ? "" : ", ") + n;
      return where + "unknown icon \"" + icon + "\" (known: " + known + ")";
    }
    // Only earlier entries are compared, so a shared shape is reported at the later one: if
    // entries 0 and 2 match, the message points to cargoKinds[2] and names the kind of entry 0.
    for (size_t j = 0; j < i; ++j)
      if (h.cargoKinds[j].icon == icon)
        return where + "\"" + icon + "\" is already the icon of " + ToString(h.cargoKinds[j].kind) +
               ": each kind needs a shape of its own";
  }
  if (h.sprites.cargoIconSize < 4 || h.sprites.cargoIconSize > 512 || h.sprites.coinSize < 4 ||
      h.sprites.coinSize > 512)
    return "sprites: sizes must be between 4 and 512";
  // Padding is whole pixels: a value past this would not even fit the layout's numbers.
  for (int i = 0; i < 4; ++i)
    if (!(std::fabs(h.hold.padding[i]) <= 1000.0f)) return "hold.padding: each side must be between -1000 and 1000";
  if (h.coins.count < 0 || h.coins.count > 100) return "coins.count: must be between 0 and 100";
  if (h.flightPanel.scale <= 0.0f) return "flightPanel.scale: must be positive";
  const FlightPanelData& f = h.flightPanel;
  // The negated range also refuses NaN, which fails both comparisons.
  if (!(f.minDpPerUnit >= 0.0f && f.minDpPerUnit <= 4.0f)) return "flightPanel.minDpPerUnit: must be 0 to 4";
  if (!(f.maxDpPerUnit >= 0.0f && f.maxDpPerUnit <= 4.0f)) return "flightPanel.maxDpPerUnit: must be 0 to 4";
  // A maximum of 0 means no upper bound, so the two are compared only when it is set: 1.5 with 0
  // passes, 1.5 with 1 does not.
  if (f.maxDpPerUnit > 0.0f && f.maxDpPerUnit < f.minDpPerUnit)
    return "flightPanel.maxDpPerUnit: must not be below minDpPerUnit";
  for (size_t i = 0; i < h.portrait.size(); ++i)
    if (h.portrait[i].path.empty()) return "portrait[" + std::to_string(i) + "].path: must name an element";
  for (size_t i = 0; i < h.touch.size(); ++i)
    if (h.touch[i].path.empty()) return "touch[" + std::to_string(i) + "].path: must name an element";
  for (size_t i = 0; i < h.leftHanded.size(); ++i)
    if (h.leftHanded[i].empty()) return "leftHanded[" + std::to_string(i) + "]: must name an element";
  for (size_t i = 0; i < h.touchFonts.size(); ++i) {
    if (h.touchFonts[i].path.empty()) return "touchFonts[" + std::to_string(i) + "].path: must name a text";
    if (h.touchFonts[i].fontSize < 6 || h.touchFonts[i].fontSize > 200)
      return "touchFonts[" + std::to_string(i) + "].fontSize: must be 6 to 200";
  }
  for (size_t i = 0; i < h.callers.size(); ++i) {
    // The match is exact and in lower case. An empty value is refused as well, so a bare head has
    // to be written as "none".
    const std::string& w = h.callers[i].headwear;
    if (w != "none" && w != "cap" && w != "hardhat" && w != "chef" && w != "nurse" && w != "bun")
      return "callers[" + std::to_string(i) + "].headwear: \"" + w +
             "\" is not one of none, cap, hardhat, chef, nurse, bun";
    if (h.callers[i].name.empty()) return "callers[" + std::to_string(i) + "].name: must be given";
  }
  if (h.flightPanel.referenceResolution.x <= 0.0f || h.flightPanel.referenceResolution.y <= 0.0f)
    return "flightPanel.referenceResolution: must be positive";
  return {};
}

}  // namespace

Color HudData::KindColor(ItemName kind) const {
  // Data that passed Check has one entry per kind, so the first match is the only one. A HudData
  // not yet filled has no entries and gives the accent.
  for (const CargoKindLook& k : cargoKinds)
    if (k.kind == kind) return k.color;
  return Palette::Accent;
}

bool HudData::Parse(std::string_view text, std::string_view fileName, HudData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error, Check);
}

bool HudData::Load(const std::filesystem::path& file, HudData& out, std::string& error) {
  return LoadDataFile(file, out, error, Check);
}

}  // namespace sky
