/*
 * Loads the flight-test record through the shared strict reader, then refuses one that is well
 * formed but unusable; Parse and Load differ only in where the text comes from.
 */
#include "game/scene/FlightTestData.h"

namespace sky {
namespace {

std::string CheckFlightTest(const FlightTestData& d) {
  // BuildFlightTestScene calls front() on the runways made from this list, which is undefined when
  // empty.
  if (d.airports.empty()) return "airports: empty; the plane starts on the first";
  for (size_t i = 0; i < d.airports.size(); ++i) {
    const std::string at = "airports[" + std::to_string(i) + "]";
    if (d.airports[i].runwayName == RunWayName::None) return at + ".runwayName: \"None\" is no runway";
    // Only earlier entries are compared, so the later duplicate is named: if 0 and 2 match, the
    // message says airports[2].
    for (size_t j = 0; j < i; ++j)
      if (d.airports[j].runwayName == d.airports[i].runwayName) return at + ".runwayName: used twice";
  }
  if (d.sea.tilesPerSide < 1 || d.sea.tilesPerSide > 64 || d.sea.tileSize <= 0.0f)
    return "sea: needs 1 to 64 tiles a side, of a positive size";
  if (d.approach.frontPath.empty() || d.approach.backPath.empty()) return "approach: both paths need their points";
  if (d.flightPanel.referenceResolution.x <= 0.0f || d.flightPanel.referenceResolution.y <= 0.0f)
    return "flightPanel.referenceResolution: must be positive";
  // The negated comparison also refuses NaN, which `scale <= 0.0f` would let through.
  if (!(d.flightPanel.scale > 0.0f)) return "flightPanel.scale: must be positive";
  if (std::string flight = CheckFlightSetup(d.flight, "flight"); !flight.empty()) return flight;
  return {};
}

}  // namespace

bool FlightTestData::Parse(std::string_view text, std::string_view fileName, FlightTestData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error, CheckFlightTest);
}

bool FlightTestData::Load(const std::filesystem::path& file, FlightTestData& out, std::string& error) {
  return LoadDataFile(file, out, error, CheckFlightTest);
}

}  // namespace sky
