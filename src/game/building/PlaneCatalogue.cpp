#include "game/building/PlaneCatalogue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace sky {
namespace {

using Json = nlohmann::json;

// Reads members of JSON objects, keeping the first problem with its full path.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}
  bool failed() const { return !error_.empty(); }
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

  const Json* Member(const Json& obj, const std::string& where, const char* name, bool required) {
    if (failed()) return nullptr;
    auto it = obj.find(name);
    if (it == obj.end()) {
      if (required) Fail(where, std::string("missing \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }
  bool Object(const Json& v, const std::string& where) {
    if (failed()) return false;
    if (!v.is_object()) Fail(where, "expected an object, got " + v.dump());
    return !failed();
  }
  std::string String(const Json& o, const std::string& where, const char* name, bool required) {
    const Json* v = Member(o, where, name, required);
    if (!v) return {};
    if (!v->is_string()) {
      Fail(where + "." + name, "expected a text, got " + v->dump());
      return {};
    }
    return v->get<std::string>();
  }
  bool Bool(const Json& o, const std::string& where, const char* name, bool fallback) {
    const Json* v = Member(o, where, name, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Fail(where + "." + name, "expected true or false, got " + v->dump());
      return fallback;
    }
    return v->get<bool>();
  }
  int Int(const Json& o, const std::string& where, const char* name, int min, int max) {
    const Json* v = Member(o, where, name, true);
    if (!v) return min;
    if (!v->is_number_integer()) {
      Fail(where + "." + name, "expected a whole number, got " + v->dump());
      return min;
    }
    const long long n = v->get<long long>();
    if (n < min || n > max) {
      Fail(where + "." + name,
           "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + std::to_string(n));
      return min;
    }
    return static_cast<int>(n);
  }
  float Number(const Json& o, const std::string& where, const char* name, bool required, float fallback, float min,
               float max) {
    const Json* v = Member(o, where, name, required);
    if (!v) return fallback;
    if (!v->is_number()) {
      Fail(where + "." + name, "expected a number, got " + v->dump());
      return fallback;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
      Fail(where + "." + name, "must be between " + Short(min) + " and " + Short(max) + ", got " + v->dump());
      return fallback;
    }
    return static_cast<float>(d);
  }
  Color Colour(const Json& o, const std::string& where, const char* name, bool required, Color fallback) {
    const std::string text = String(o, where, name, required);
    if (failed() || text.empty()) return fallback;
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      Fail(where + "." + name, "expected a colour \"#RRGGBB\", got \"" + text + "\"");
      return fallback;
    }
    return Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
  }
  Vec3 Vector(const Json& o, const std::string& where, const char* name) {
    const Json* v = Member(o, where, name, true);
    Vec3 out{0.0f};
    if (!v) return out;
    if (!v->is_array() || v->size() != 3) {
      Fail(where + "." + name, "expected a list of 3 numbers, got " + v->dump());
      return out;
    }
    for (int i = 0; i < 3; ++i) {
      const Json& n = (*v)[static_cast<size_t>(i)];
      if (!n.is_number() || !std::isfinite(n.get<double>()) || std::abs(n.get<double>()) > 1000.0) {
        Fail(where + "." + name, "expected numbers between -1000 and 1000, got " + v->dump());
        return out;
      }
      out[i] = n.get<float>();
    }
    return out;
  }
  const Json* Array(const Json& o, const std::string& where, const char* name) {
    const Json* v = Member(o, where, name, true);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Fail(where + "." + name, "expected a list, got " + v->dump());
      return nullptr;
    }
    return v;
  }

 private:
  static std::string Short(float f) {
    std::ostringstream s;
    s << f;
    return s.str();
  }
  std::string& error_;
};

std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

CatalogueEntry ReadEntry(Reader& rd, const Json& j, const std::string& at) {
  CatalogueEntry e;
  if (!rd.Object(j, at)) return e;
  e.icon = rd.String(j, at, "icon", true);
  e.price = rd.Int(j, at, "price", 0, 1000000);
  e.isLocked = rd.Bool(j, at, "isLocked", false);
  e.color = rd.Colour(j, at, "color", true, e.color);
  e.speedBonus = rd.Number(j, at, "speedBonus", false, 0.0f, -5.0f, 10.0f);
  e.fuelBonus = rd.Number(j, at, "fuelBonus", false, 0.0f, -50.0f, 200.0f);
  e.handlingBonus = rd.Number(j, at, "handlingBonus", false, 0.0f, -0.5f, 1.0f);
  return e;
}

CatalogueSlot ReadSlot(Reader& rd, const Json& j, const std::string& at) {
  CatalogueSlot s;
  if (!rd.Object(j, at)) return s;
  const std::string kind = rd.String(j, at, "partName", true);
  if (rd.failed()) return s;
  if (!EnumFromString(kind, s.partName) || s.partName == PartName::none) {
    rd.Fail(at + ".partName",
            "unknown part kind \"" + kind + "\" (known: body, Stabilizer, Propeller, Tires, VStabilizer, Wing)");
    return s;
  }
  s.Instruction = rd.String(j, at, "Instruction", true);
  const std::string cv = at + ".CameraValues";
  if (const Json* v = rd.Member(j, at, "CameraValues", true); v && rd.Object(*v, cv)) {
    s.values.lookAngle = rd.Vector(*v, cv, "lookAngle");
    s.values.Xvalue = rd.Number(*v, cv, "Xvalue", true, 0.0f, -360.0f, 360.0f);
    s.values.Yvalue = rd.Number(*v, cv, "Yvalue", true, 0.0f, 0.0f, 1.0f);
  }
  if (const Json* items = rd.Array(j, at, "items")) {
    if (items->empty()) rd.Fail(at + ".items", "a part kind needs at least one entry");
    for (size_t i = 0; i < items->size() && !rd.failed(); ++i)
      s.items.push_back(ReadEntry(rd, (*items)[i], Index(at + ".items", i)));
  }
  return s;
}

CataloguePlane ReadPlane(Reader& rd, const Json& j, const std::string& at) {
  CataloguePlane p;
  if (!rd.Object(j, at)) return p;
  p.planeName = rd.String(j, at, "planeName", true);
  if (!rd.failed() && p.planeName.empty()) rd.Fail(at + ".planeName", "must not be empty");
  p.isUnlock = rd.Bool(j, at, "isUnlock", false);
  p.planeIcon = rd.String(j, at, "planeIcon", true);
  p.maxSpeed = rd.Number(j, at, "maxSpeed", true, 10.0f, 1.0f, 100.0f);
  p.maxFuel = rd.Number(j, at, "maxFuel", true, 100.0f, 10.0f, 1000.0f);
  p.turnRate = rd.Number(j, at, "turnRate", false, 1.0f, 0.2f, 3.0f);
  const std::string lk = at + ".look";
  if (const Json* look = rd.Member(j, at, "look", true); look && rd.Object(*look, lk)) {
    p.look.shape = rd.String(*look, lk, "shape", true);
    if (!rd.failed() && p.look.shape != "highwing" && p.look.shape != "lowwing" && p.look.shape != "biplane")
      rd.Fail(lk + ".shape", "unknown shape \"" + p.look.shape + "\" (known: highwing, lowwing, biplane)");
    p.look.body = rd.Colour(*look, lk, "body", true, p.look.body);
    p.look.trim = rd.Colour(*look, lk, "trim", true, p.look.trim);
    p.look.length = rd.Number(*look, lk, "length", false, 6.0f, 3.0f, 12.0f);
  }
  if (const Json* parts = rd.Array(j, at, "parts")) {
    std::set<PartName> seen;
    for (size_t i = 0; i < parts->size() && !rd.failed(); ++i) {
      const std::string ps = Index(at + ".parts", i);
      CatalogueSlot slot = ReadSlot(rd, (*parts)[i], ps);
      if (rd.failed()) break;
      if (!seen.insert(slot.partName).second)
        rd.Fail(ps + ".partName", "\"" + ToString(slot.partName) + "\" appears twice; each part kind has one slot");
      p.parts.push_back(std::move(slot));
    }
  }
  return p;
}

}  // namespace

bool PlaneCatalogue::Parse(std::string_view text, std::string_view fileName, PlaneCatalogue& out, std::string& error) {
  const std::string file(fileName);
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    try {
      Json again = Json::parse(text);
      (void)again;
    } catch (const Json::parse_error& e) {
      error = file + ": not valid JSON (" + e.what() + ")";
      return false;
    }
    error = file + ": not valid JSON";
    return false;
  }
  std::string problem;
  Reader rd(problem);
  PlaneCatalogue cat;
  if (rd.Object(root, "top level")) {
    if (const Json* planes = rd.Array(root, "top level", "planes")) {
      // The roster's second place is the first-claim gift, so a roster has at least two.
      if (planes->size() < 2) rd.Fail("planes", "the roster needs at least two planes");
      std::set<std::string> names;
      for (size_t i = 0; i < planes->size() && !rd.failed(); ++i) {
        CataloguePlane p = ReadPlane(rd, (*planes)[i], Index("planes", i));
        if (rd.failed()) break;
        if (!names.insert(p.planeName).second)
          rd.Fail(Index("planes", i) + ".planeName", "\"" + p.planeName + "\" appears twice");
        cat.planes.push_back(std::move(p));
      }
      if (!rd.failed() && !cat.planes.front().isUnlock)
        rd.Fail("planes[0].isUnlock", "the first plane is the one the game starts with and must be unlocked");
    }
  }
  if (rd.failed()) {
    error = file + ": " + problem;
    return false;
  }
  out = std::move(cat);
  return true;
}

bool PlaneCatalogue::Load(const std::filesystem::path& file, PlaneCatalogue& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = file.string() + ": cannot be read";
    return false;
  }
  return Parse(text.str(), file.string(), out, error);
}

}  // namespace sky
