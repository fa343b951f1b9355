/*
 * Turns two kinds of JSON data file into typed settings. Load reads the whole file into memory and
 * hands it to Parse, which checks the JSON and then pulls values through a Reader that validates
 * type and range. The Reader keeps the first problem and turns later lookups into fallback values,
 * so the parsing code runs on without a check after every read. Results gather in a local object
 * that replaces the caller's only when nothing failed.
 */
#include "game/presentation/FrontData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sky {
namespace {

using Json = nlohmann::json;

// Reads members of the file, remembering the first problem with its place.
std::string Join(const std::string& where, const char* name) { return where.empty() ? name : where + "." + name; }

// Holds a reference to the caller's string, where empty means no failure so far; that string must
// outlive the Reader and start empty.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}
  bool failed() const { return !error_.empty(); }
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

  // The named lookups of this class all go through here. Null means a member that cannot be used:
  // absent, its parent not an object, or a failure already recorded. The returned pointer aims
  // into the parsed document, so it is valid only while that document lives unchanged.
  const Json* Member(const Json& obj, const std::string& where, const char* name, bool required) {
    if (failed()) return nullptr;
    if (!obj.is_object()) {
      Fail(where, "expected an object, got " + obj.dump());
      return nullptr;
    }
    auto it = obj.find(name);
    if (it == obj.end()) {
      if (required) Fail(where, std::string("missing \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }
  std::string String(const Json& obj, const std::string& where, const char* name) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return {};
    // The comma expression records the failure and then yields the fallback, so one return does
    // both; the other readers use the same form.
    if (!v->is_string()) return Fail(Join(where, name), "expected a text, got " + v->dump()), std::string();
    return v->get<std::string>();
  }
  double Number(const Json& obj, const std::string& where, const char* name, double min, double max) {
    const Json* v = Member(obj, where, name, true);
    // The fallback never reaches a caller of Parse: whenever it is returned a failure is on
    // record, and the whole result is dropped.
    if (!v) return min;
    if (!v->is_number()) return Fail(Join(where, name), "expected a number, got " + v->dump()), min;
    const double d = v->get<double>();
    if (d < min || d > max)
      return Fail(Join(where, name), "expected " + Num(min) + " to " + Num(max) + ", got " + v->dump()), min;
    return d;
  }
  int Int(const Json& obj, const std::string& where, const char* name, int min, int max) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return min;
    // A value written as 8.0 is refused although it equals a whole number, because the JSON
    // library stores it as a float.
    if (!v->is_number_integer()) return Fail(Join(where, name), "expected a whole number, got " + v->dump()), min;
    const long long n = v->get<long long>();
    // Compared as long long before the cast to int, so a value such as 3000000000 is refused
    // rather than wrapped.
    if (n < min || n > max)
      return Fail(Join(where, name), "expected " + std::to_string(min) + " to " + std::to_string(max) + ", got " + v->dump()), min;
    return static_cast<int>(n);
  }
  Vec3 Vector(const Json& obj, const std::string& where, const char* name) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return Vec3(0.0f);
    return VectorValue(*v, Join(where, name));
  }
  // Takes the value itself and its full path, so Vector can use it for a named member and the
  // waypoint loop for a list entry.
  Vec3 VectorValue(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return Fail(where, "expected a list of 3 numbers, got " + v.dump()), Vec3(0.0f);
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }
  Color ColorValue(const Json& v, const std::string& where) {
    if (!v.is_string() || v.get<std::string>().size() != 7 || v.get<std::string>()[0] != '#')
      return Fail(where, "expected a colour \"#RRGGBB\", got " + v.dump()), Color{1, 1, 1, 1};
    const std::string s = v.get<std::string>();
    unsigned value = 0;
    // Gathers the six hex digits from the left, four bits each: "#FF8000" ends as 0xFF8000, with
    // red in the top byte of the three.
    for (size_t i = 1; i < 7; ++i) {
      const char c = s[i];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return Fail(where, "expected a colour \"#RRGGBB\", got " + v.dump()), Color{1, 1, 1, 1};
      value = value * 16 + static_cast<unsigned>(d);
    }
    return Color::Hex(value);
  }
  Color ColorMember(const Json& obj, const std::string& where, const char* name) {
    const Json* v = Member(obj, where, name, true);
    return v ? ColorValue(*v, Join(where, name)) : Color{1, 1, 1, 1};
  }
  const Json* Array(const Json& obj, const std::string& where, const char* name) {
    const Json* v = Member(obj, where, name, true);
    if (v && !v->is_array()) return Fail(Join(where, name), "expected a list, got " + v->dump()), nullptr;
    return v;
  }

 private:
  // Stream formatting drops trailing zeros, so a limit of 200 prints as "200" where std::to_string
  // would give "200.000000".
  static std::string Num(double d) {
    std::ostringstream o;
    o << d;
    return o.str();
  }
  std::string& error_;
};

bool ParseText(std::string_view text, std::string_view fileName, Json& out, std::string& error) {
  // With exceptions switched off, a syntax error comes back as a discarded value instead of being
  // thrown.
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    error = std::string(fileName) + ": not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    error = std::string(fileName) + ": expected an object at the top";
    return false;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

// Leaves out untouched on failure and writes the reason, prefixed with the file name, to error; a
// success leaves error empty.
bool DailyRewardData::Parse(std::string_view text, std::string_view fileName, DailyRewardData& out, std::string& error) {
  error.clear();
  Json root;
  if (!ParseText(text, fileName, root, error)) return false;
  std::string problem;
  Reader r(problem);
  DailyRewardData d;
  d.resetHourUTC = r.Int(root, "", "resetHourUTC", 0, 23);
  if (const Json* slots = r.Array(root, "", "slots")) {
    if (slots->empty()) r.Fail("slots", "the cycle needs at least one day");
    // A list of 8 records its failure here, and the loop's failed() test then skips reading any
    // slot.
    if (slots->size() > 7) r.Fail("slots", "at most 7 days fit the popup, got " + std::to_string(slots->size()));
    for (size_t i = 0; i < slots->size() && !r.failed(); ++i) {
      const std::string where = "slots[" + std::to_string(i) + "]";
      Slot s;
      s.coins = r.Int((*slots)[i], where, "coins", 1, 1000000);
      s.icon = r.String((*slots)[i], where, "icon");
      d.slots.push_back(s);
    }
  }
  if (r.failed()) {
    // Problems at the root have an empty place and so begin with ": "; dropping those two
    // characters gives "name: missing ..." instead of "name: : missing ...".
    error = std::string(fileName) + ": " + (problem.rfind(": ", 0) == 0 ? problem.substr(2) : problem);
    return false;
  }
  out = std::move(d);
  return true;
}

// Messages from Parse name the file without its folder, while a failure to open reports the path
// as given.
bool DailyRewardData::Load(const std::filesystem::path& file, DailyRewardData& out, std::string& error) {
  std::string text;
  if (!ReadFile(file, text, error)) return false;
  return Parse(text, file.filename().string(), out, error);
}

std::string FrontData::Text(std::string_view key) const {
  // The map's transparent comparison lets a string_view be looked up without building a
  // std::string first.
  auto it = texts.find(key);
  return it != texts.end() ? it->second : std::string(key);
}

// Same contract as DailyRewardData::Parse. Sections are read in a fixed order, so the problem
// reported is the first in that order, not necessarily the first in the file.
bool FrontData::Parse(std::string_view text, std::string_view fileName, FrontData& out, std::string& error) {
  error.clear();
  Json root;
  if (!ParseText(text, fileName, root, error)) return false;
  std::string problem;
  Reader r(problem);
  FrontData d;
  if (const Json* texts = r.Member(root, "", "texts", true)) {
    if (!texts->is_object()) r.Fail("texts", "expected an object of texts");
    else
      for (auto& [group, entries] : texts->items()) {
        if (!entries.is_object()) {
          r.Fail("texts." + group, "expected an object of texts");
          break;
        }
        for (auto& [key, value] : entries.items()) {
          if (!value.is_string()) {
            // The break below leaves only the current group; later groups are still walked, but
            // Fail keeps this first message and the file is refused anyway.
            r.Fail("texts." + group + "." + key, "expected a text, got " + value.dump());
            break;
          }
          // Two levels are flattened into one dotted key: group "menu" with entry "play" is stored
          // as "menu.play".
          d.texts[group + "." + key] = value.get<std::string>();
        }
      }
  }
  if (const Json* music = r.Member(root, "", "music", true)) {
    d.music.tempo = static_cast<float>(r.Number(*music, "music", "tempo", 40, 200));
    d.music.bars = r.Int(*music, "music", "bars", 1, 32);
    d.music.volume = static_cast<float>(r.Number(*music, "music", "volume", 0, 1));
    d.music.seed = static_cast<uint32_t>(r.Int(*music, "music", "seed", 0, 1000000));
  }
  if (const Json* screen = r.Member(root, "", "screen", true)) {
    d.pauseDelay = static_cast<float>(r.Number(*screen, "screen", "pauseDelay", 0, 5));
    d.ipadValue = static_cast<float>(r.Number(*screen, "screen", "ipadValue", 0, 1));
  }
  if (const Json* ambient = r.Member(root, "", "ambient", true)) {
    if (const Json* boat = r.Member(*ambient, "ambient", "boat", true)) {
      d.boat.position = r.Vector(*boat, "ambient.boat", "position");
      d.boat.areaRadius = static_cast<float>(r.Number(*boat, "ambient.boat", "areaRadius", 1, 500));
      d.boat.moveSpeed = static_cast<float>(r.Number(*boat, "ambient.boat", "moveSpeed", 0, 50));
    }
    // Array yields null once anything has failed, so the lists after a bad member are skipped
    // whole.
    if (const Json* kayaks = r.Array(*ambient, "ambient", "kayaks"))
      for (size_t i = 0; i < kayaks->size() && !r.failed(); ++i) {
        const std::string where = "ambient.kayaks[" + std::to_string(i) + "]";
        KayakPlacement k;
        k.start = r.Vector((*kayaks)[i], where, "start");
        k.color = r.ColorMember((*kayaks)[i], where, "color");
        if (const Json* points = r.Array((*kayaks)[i], where, "waypoints")) {
          // A short list is reported against the waypoints as a whole, while a bad point carries
          // its index, such as "ambient.kayaks[0].waypoints[2]".
          if (points->size() < 2) r.Fail(where + ".waypoints", "a kayak needs at least 2 waypoints");
          for (size_t j = 0; j < points->size() && !r.failed(); ++j)
            k.waypoints.push_back(r.VectorValue((*points)[j], where + ".waypoints[" + std::to_string(j) + "]"));
        }
        d.kayaks.push_back(k);
      }
    if (const Json* spinners = r.Array(*ambient, "ambient", "spinners"))
      for (size_t i = 0; i < spinners->size() && !r.failed(); ++i) {
        const std::string where = "ambient.spinners[" + std::to_string(i) + "]";
        SpinnerPlacement s;
        s.name = r.String((*spinners)[i], where, "name");
        s.position = r.Vector((*spinners)[i], where, "position");
        s.speed = static_cast<float>(r.Number((*spinners)[i], where, "speed", -2000, 2000));
        s.axis = r.Vector((*spinners)[i], where, "axis");
        s.color = r.ColorMember((*spinners)[i], where, "color");
        d.spinners.push_back(s);
      }
    if (const Json* balloons = r.Member(*ambient, "ambient", "balloons", true)) {
      d.balloons.spawnerPosition = r.Vector(*balloons, "ambient.balloons", "spawnerPosition");
      d.balloons.spawnRadius = static_cast<float>(r.Number(*balloons, "ambient.balloons", "spawnRadius", 0, 500));
      if (const Json* colors = r.Array(*balloons, "ambient.balloons", "colors")) {
        if (colors->empty()) r.Fail("ambient.balloons.colors", "at least one colour");
        for (size_t j = 0; j < colors->size() && !r.failed(); ++j)
          d.balloons.colors.push_back(r.ColorValue((*colors)[j], "ambient.balloons.colors[" + std::to_string(j) + "]"));
      }
    }
  }
  if (r.failed()) {
    error = std::string(fileName) + ": " + (problem.rfind(": ", 0) == 0 ? problem.substr(2) : problem);
    return false;
  }
  out = std::move(d);
  return true;
}

bool FrontData::Load(const std::filesystem::path& file, FrontData& out, std::string& error) {
  std::string text;
  if (!ReadFile(file, text, error)) return false;
  return Parse(text, file.filename().string(), out, error);
}

}  // namespace sky
