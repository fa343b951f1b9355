/*
 * Turns the world's data text or file into a checked WorldData whose airports carry runway
 * identifiers. Parse and Load hand Check to the shared reader, and only after a successful read
 * does ResolveRunways turn each runwayId into a runwayName. Check reports the first problem it
 * meets as "PLACE: REASON", with an empty string meaning success, and leaves the flight part to
 * CheckFlightSetup. ResolveRunways writes to the process-wide EnumAddedNames table, so the names
 * of the last world read are the ones in force.
 */
#include "game/scene/WorldData.h"

#include "game/core/StrictReader.h"

#include <cctype>
#include <cmath>

namespace sky {
namespace {

// What the file's form cannot say: names that must resolve or be unique, sizes that must make
// sense. Empty when the world can be built.
std::string Check(const WorldData& w) {
  if (w.airports.empty()) return "airports: the list is empty; the world needs at least one airport";
  // The limit is per side, so the largest grid is 64 * 64 = 4096 tiles.
  if (w.sea.tilesPerSide < 1 || w.sea.tilesPerSide > 64 || w.sea.tileSize <= 0.0f)
    return "sea: needs 1 to 64 tiles a side, of a positive size";
  if (w.viewDistance <= 0.0f) return "viewDistance: must be positive";
  if (std::string flight = CheckFlightSetup(w.flight, "flight"); !flight.empty()) return flight;
  for (size_t i = 0; i < w.approaches.size(); ++i) {
    const ApproachData& a = w.approaches[i];
    if (a.frontPath.size() < 2 || a.backPath.size() < 2)
      return ListEntry("approaches", i) + ": each path needs two points or more";
    // Looking only at earlier entries compares each pair once and puts the error on the later of
    // two equal names.
    for (size_t j = 0; j < i; ++j)
      if (w.approaches[j].name == a.name) return ListEntry("approaches", i) + ".name: \"" + a.name + "\" is used twice";
  }
  for (size_t i = 0; i < w.airports.size(); ++i) {
    const AirportData& a = w.airports[i];
    const std::string at = ListEntry("airports", i);
    if (a.name.empty()) return at + ".name: is empty";
    for (size_t j = 0; j < i; ++j) {
      if (w.airports[j].name == a.name) return at + ".name: \"" + a.name + "\" is used twice";
      // "None" is exempt, so several landing-only airports can share it; any other identifier must
      // belong to one airport, or two would resolve to the same runwayName.
      if (a.runwayId != "None" && w.airports[j].runwayId == a.runwayId)
        return at + ".runwayName: " + a.runwayId + " is used twice";
    }
    if (a.runwayId.empty()) return at + ".runwayName: is empty";
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char c : a.runwayId)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        return at + ".runwayName: \"" + a.runwayId + "\" may hold only letters, digits and _";
    // Reading [0] relies on the empty check above having returned already.
    if (std::isdigit(static_cast<unsigned char>(a.runwayId[0])))
      return at + ".runwayName: \"" + a.runwayId + "\" must not start with a digit";
    if (a.orderDestination && a.runwayId == "None")
      return at + ".orderDestination: an airport orders go to needs a runwayName other than \"None\"";
    if (!w.Approach(a.approach)) {
      std::string known;
      for (const ApproachData& ap : w.approaches) known += (known.empty() ? "" : ", ") + ap.name;
      return at + ".approach: no approach named \"" + a.approach + "\" (known: " + known + ")";
    }
    for (size_t k = 0; k < a.scenery.forests.size(); ++k)
      if (a.scenery.forests[k].count < 0 || a.scenery.forests[k].count > 10000)
        return ListEntry(at + ".scenery.forests", k) + ".count: must be between 0 and 10000";
  }
  // Runs after the loop has proved airport names unique, so the lookup can match only one airport.
  if (!w.Airport(w.home)) return "home: no airport named \"" + w.home + "\"";
  // The tutorial's road needs its order's airport and its pick-up, each once, both airports
  // orders can name.
  for (TutorialRole role : {TutorialRole::Destination, TutorialRole::Pickup}) {
    // Counted afresh for each role. The first holder brings it to 1, a second returns an error at
    // its own entry, and 0 after the loop means the role is missing.
    int found = 0;
    for (size_t i = 0; i < w.airports.size(); ++i) {
      if (w.airports[i].tutorialRole != role) continue;
      if (++found > 1) return ListEntry("airports", i) + ".tutorialRole: " + ToString(role) + " is used twice";
      if (w.airports[i].runwayId == "None")
        return ListEntry("airports", i) + ".tutorialRole: " + ToString(role) + " needs an airport orders can name";
      // Only Destination must also take orders; a Pickup airport just needs an identifier other
      // than "None".
      if (role == TutorialRole::Destination && !w.airports[i].orderDestination)
        return ListEntry("airports", i) + ".tutorialRole: Destination needs an order destination";
    }
    if (found == 0) return "airports: no airport has the tutorialRole " + ToString(role);
  }
  return {};
}

// Gives every airport its identifier: a shipped one keeps its member (saved games and stored
// keys use their names), a new one takes the next number past None, in the world's order.
void ResolveRunways(WorldData& w) {
  auto& added = EnumAddedNames<RunWayName>::entries;
  // Numbering restarts at None + 1 on every read, so entries left from an earlier world would
  // share numbers with the new ones.
  added.clear();
  auto next = static_cast<int32_t>(RunWayName::None) + 1;
  for (AirportData& a : w.airports) {
    RunWayName id = RunWayName::None;
    // A failed lookup marks a new name. With two of them, the first in airport order gets None + 1
    // and the second None + 2, so reordering new airports in the data changes their numbers.
    if (!EnumFromString(a.runwayId, id)) {
      id = static_cast<RunWayName>(next++);
      added.emplace_back(id, a.runwayId);
    }
    a.runwayName = id;
  }
}

}  // namespace

std::string CheckFlightSetup(const FlightSetupData& f, const std::string& at) {
  // A burst is drawn particle by particle: a count past this is a typo, not a bigger bang.
  constexpr int kMostParticles = 1000;
  const std::pair<const char*, const ParticleBurstData*> bursts[] = {{"fire", &f.explosion.fire},
                                                                     {"smoke", &f.explosion.smoke}};
  for (const auto& [name, b] : bursts) {
    const std::string where = at + ".explosion." + name;
    if (b->particleCount < 0 || b->particleCount > kMostParticles)
      return where + ".particleCount: must be 0 to " + std::to_string(kMostParticles);
    // Written as a negated comparison so that NaN is refused along with zero and negatives. It
    // applies even to a burst with a particleCount of 0, which is itself allowed.
    if (!(b->lifetime > 0.0f)) return where + ".lifetime: must be positive";
  }
  if (!(f.runway.width > 0.0f && f.runway.length > 0.0f)) return at + ".runway: width and length must be positive";
  for (const auto& [name, box] :
       {std::pair{"fuselageSensor", &f.handling.fuselageSensor}, std::pair{"wingSensor", &f.handling.wingSensor}})
    if (!(box->size.x > 0.0f && box->size.y > 0.0f && box->size.z > 0.0f))
      return at + ".handling." + name + ".size: must be positive every way";
  return {};
}

// Exact, case-sensitive search; null when nothing matches. The pointer aims into `airports`, so it
// dangles once that vector reallocates or the WorldData is destroyed.
const AirportData* WorldData::Airport(const std::string& airportName) const {
  for (const AirportData& a : airports)
    if (a.name == airportName) return &a;
  return nullptr;
}

const ApproachData* WorldData::Approach(const std::string& approachName) const {
  for (const ApproachData& a : approaches)
    if (a.name == approachName) return &a;
  return nullptr;
}

bool WorldData::Parse(std::string_view text, std::string_view fileName, WorldData& out, std::string& error) {
  // Returning here keeps a rejected world from reaching ResolveRunways, which would otherwise
  // replace the added names with its own.
  if (!ParseDataFile(text, fileName, out, error, Check)) return false;
  ResolveRunways(out);
  return true;
}

bool WorldData::Load(const std::filesystem::path& file, WorldData& out, std::string& error) {
  if (!LoadDataFile(file, out, error, Check)) return false;
  ResolveRunways(out);
  return true;
}

}  // namespace sky
