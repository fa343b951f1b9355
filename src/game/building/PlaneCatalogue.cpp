/*
 * Turns the roster's JSON text into a PlaneCatalogue. Load fetches the text and Parse walks it
 * from planes to slots to entries through the helpers below. They share one StrictReader, and each
 * hands down the path of the value it reads, so that a failure names its place. After a failure
 * the helpers return a partly filled value, so callers test `failed()` before they rely on one,
 * and the loops stop there.
 */
#include "game/building/PlaneCatalogue.h"

#include "game/core/StrictReader.h"

#include <set>

namespace sky {
namespace {

CatalogueEntry ReadEntry(StrictReader& rd, const Json& j, const std::string& at) {
  CatalogueEntry e;
  if (!rd.Object(j, at)) return e;
  e.icon = rd.String(j, at, "icon", true);
  e.price = rd.Int(j, at, "price", true, 0, 0, 1000000);
  e.isLocked = rd.Bool(j, at, "isLocked", false);
  e.color = rd.Colour(j, at, "color", e.color);
  // The bounds apply to a single entry, not to a plane's total. Six parts with a handling bonus of
  // -0.5 add up to -3, so whoever sums them needs a floor of its own, as
  // PlanBuilderManager::ApplyPartStats has.
  e.speedBonus = rd.Number(j, at, "speedBonus", false, 0.0f, -5.0f, 10.0f);
  e.fuelBonus = rd.Number(j, at, "fuelBonus", false, 0.0f, -50.0f, 200.0f);
  e.handlingBonus = rd.Number(j, at, "handlingBonus", false, 0.0f, -0.5f, 1.0f);
  return e;
}

CatalogueSlot ReadSlot(StrictReader& rd, const Json& j, const std::string& at) {
  CatalogueSlot s;
  if (!rd.Object(j, at)) return s;
  const std::string kind = rd.String(j, at, "partName", true);
  // Stops before the conversion, so a missing or mistyped kind is not reported as an unknown one
  // as well.
  if (rd.failed()) return s;
  // `none` is refused along with unknown names, because it stands for having no kind and cannot
  // label a slot.
  if (!EnumFromString(kind, s.partName) || s.partName == PartName::none) {
    rd.Fail(at + ".partName",
            "unknown part kind \"" + kind + "\" (known: body, Stabilizer, Propeller, Tires, VStabilizer, Wing)");
    return s;
  }
  s.Instruction = rd.Text(j, at, "Instruction", true);
  const std::string cv = at + ".CameraValues";
  // The nested object is checked only if the member was found; the fields inside are read only
  // when both steps succeed.
  if (const Json* v = rd.Member(j, at, "CameraValues", true); v && rd.Object(*v, cv)) {
    s.values.lookAngle = rd.Vector(*v, cv, "lookAngle", 1000.0f);
    s.values.Xvalue = rd.Number(*v, cv, "Xvalue", true, 0.0f, -360.0f, 360.0f);
    s.values.Yvalue = rd.Number(*v, cv, "Yvalue", true, 0.0f, 0.0f, 1.0f);
  }
  if (const Json* items = rd.Array(j, at, "items", true)) {
    if (items->empty()) rd.Fail(at + ".items", "a part kind needs at least one entry");
    // Ends at the first bad entry. The order of the list matters, since an entry's position
    // becomes its Id; inserting one in the middle shifts the Ids after it.
    for (size_t i = 0; i < items->size() && !rd.failed(); ++i)
      s.items.push_back(ReadEntry(rd, (*items)[i], ListEntry(at + ".items", i)));
  }
  return s;
}

CataloguePlane ReadPlane(StrictReader& rd, const Json& j, const std::string& at) {
  CataloguePlane p;
  if (!rd.Object(j, at)) return p;
  p.planeName = rd.String(j, at, "planeName", true);
  // Checked only while nothing has failed, because a name that could not be read may be empty too
  // and would get the wrong message.
  if (!rd.failed() && p.planeName.empty()) rd.Fail(at + ".planeName", "must not be empty");
  p.isUnlock = rd.Bool(j, at, "isUnlock", false);
  p.planeIcon = rd.String(j, at, "planeIcon", true);
  p.maxSpeed = rd.Number(j, at, "maxSpeed", true, 10.0f, 1.0f, 100.0f);
  p.maxFuel = rd.Number(j, at, "maxFuel", true, 100.0f, 10.0f, 1000.0f);
  p.turnRate = rd.Number(j, at, "turnRate", false, 1.0f, 0.2f, 3.0f);
  const std::string lk = at + ".look";
  if (const Json* look = rd.Member(j, at, "look", true); look && rd.Object(*look, lk)) {
    p.look.shape = rd.String(*look, lk, "shape", true);
    // The three shape names are compared exactly, including case. A new shape has to be added both
    // here and in the message.
    if (!rd.failed() && p.look.shape != "highwing" && p.look.shape != "lowwing" && p.look.shape != "biplane")
      rd.Fail(lk + ".shape", "unknown shape \"" + p.look.shape + "\" (known: highwing, lowwing, biplane)");
    p.look.body = rd.Colour(*look, lk, "body", p.look.body);
    p.look.trim = rd.Colour(*look, lk, "trim", p.look.trim);
    p.look.glass = rd.Colour(*look, lk, "glass");
    p.look.rubber = rd.Colour(*look, lk, "rubber");
    p.look.metal = rd.Colour(*look, lk, "metal");
    p.look.spinner = rd.Colour(*look, lk, "spinner");
    p.look.length = rd.Number(*look, lk, "length", false, 6.0f, 3.0f, 12.0f);
  }
  if (const Json* parts = rd.Array(j, at, "parts", true)) {
    // Kinds must be unique within a plane because CataloguePlane::Slot returns the first match,
    // which would leave a second slot of the same kind out of reach.
    std::set<PartName> seen;
    for (size_t i = 0; i < parts->size() && !rd.failed(); ++i) {
      const std::string ps = ListEntry(at + ".parts", i);
      CatalogueSlot slot = ReadSlot(rd, (*parts)[i], ps);
      // Leaves before a half-read slot can enter `seen` or the plane.
      if (rd.failed()) break;
      if (!seen.insert(slot.partName).second)
        rd.Fail(ps + ".partName", "\"" + ToString(slot.partName) + "\" appears twice; each part kind has one slot");
      p.parts.push_back(std::move(slot));
    }
  }
  return p;
}

}  // namespace

// Whole-roster rules are checked here, while rules within one plane belong to ReadPlane. The
// lambda reports through the reader and returns nothing; ReadStrictly supplies the result.
bool PlaneCatalogue::Parse(std::string_view text, std::string_view fileName, PlaneCatalogue& out, std::string& error) {
  return ReadStrictly(text, fileName, out, error, [](StrictReader& rd, const Json& root, PlaneCatalogue& cat) {
    if (!rd.Object(root, "top level")) return;
    cat.kindIcon = rd.Colour(root, "top level", "kindIcon");
    const Json* planes = rd.Array(root, "top level", "planes", true);
    if (!planes) return;
    // The roster's second place is the first-claim gift, so a roster has at least two.
    if (planes->size() < 2) rd.Fail("planes", "the roster needs at least two planes");
    // Names must differ because other code identifies a plane by name: stored part keys contain
    // it, and unlocking looks the roster up by it.
    std::set<std::string> names;
    for (size_t i = 0; i < planes->size() && !rd.failed(); ++i) {
      CataloguePlane p = ReadPlane(rd, (*planes)[i], ListEntry("planes", i));
      if (rd.failed()) break;
      if (!names.insert(p.planeName).second)
        rd.Fail(ListEntry("planes", i) + ".planeName", "\"" + p.planeName + "\" appears twice");
      cat.planes.push_back(std::move(p));
    }
    // `front()` has an element here: without a failure the list held at least two planes and each
    // was added.
    if (!rd.failed() && !cat.planes.front().isUnlock)
      rd.Fail("planes[0].isUnlock", "the first plane is the one the game starts with and must be unlocked");
  });
}

// A file that cannot be read ends here with the error from ReadDataFile. Otherwise the full path
// is passed on as the name for parse errors.
bool PlaneCatalogue::Load(const std::filesystem::path& file, PlaneCatalogue& out, std::string& error) {
  std::string text;
  if (!ReadDataFile(file, text, error)) return false;
  return Parse(text, file.string(), out, error);
}

}  // namespace sky
