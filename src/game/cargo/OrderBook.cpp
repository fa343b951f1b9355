#include "game/cargo/OrderBook.h"

#include "game/cargo/AirportRequestHandler.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "platform/DataFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sky {
namespace {

// Reads members of one JSON object, remembering the first problem with its full path.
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

  std::string String(const Json& obj, const std::string& where, const char* name, bool required) {
    const Json* v = Member(obj, where, name, required);
    if (!v) return {};
    if (!v->is_string()) {
      Fail(where + "." + name, "expected a text, got " + JsonExcerpt(*v));
      return {};
    }
    return v->get<std::string>();
  }

  bool Bool(const Json& obj, const std::string& where, const char* name, bool fallback) {
    const Json* v = Member(obj, where, name, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Fail(where + "." + name, "expected true or false, got " + JsonExcerpt(*v));
      return fallback;
    }
    return v->get<bool>();
  }

  int Int(const Json& obj, const std::string& where, const char* name, bool required, int fallback, int min) {
    const Json* v = Member(obj, where, name, required);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
      Fail(where + "." + name, "expected a whole number, got " + JsonExcerpt(*v));
      return fallback;
    }
    // Unsigned first: 18446744073709551615 read as a signed number would be -1.
    const bool fits = v->is_number_unsigned() ? v->get<unsigned long long>() <= 1000000ULL &&
                                                    static_cast<long long>(v->get<unsigned long long>()) >= min
                                              : v->get<long long>() >= min && v->get<long long>() <= 1000000;
    if (!fits) {
      Fail(where + "." + name, "must be between " + std::to_string(min) + " and 1000000, got " + JsonExcerpt(*v));
      return fallback;
    }
    long long n = v->get<long long>();
    return static_cast<int>(n);
  }

  template <NamedEnum E>
  E Enum(const Json& obj, const std::string& where, const char* name, const char* what, bool allowNone) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return E{};
    std::string known;
    for (auto& [value, n] : EnumNames<E>::entries) {
      if (!allowNone && std::string_view(n) == "None") continue;
      known += (known.empty() ? "" : ", ") + std::string(n);
    }
    E out{};
    if (!v->is_string() || !EnumFromString(v->get<std::string>(), out) || (!allowNone && EnumToString(out) == "None")) {
      Fail(where + "." + name, std::string("unknown ") + what + " " + JsonExcerpt(*v) + " (known: " + known + ")");
      return E{};
    }
    return out;
  }

  const Json* Array(const Json& obj, const std::string& where, const char* name, bool required) {
    const Json* v = Member(obj, where, name, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Fail(where + "." + name, "expected a list, got " + JsonExcerpt(*v));
      return nullptr;
    }
    return v;
  }

  Color Colour(const Json& obj, const std::string& where, const char* name) {
    const std::string text = String(obj, where, name, true);
    if (failed()) return {};
    unsigned rgb = 0;
    bool ok = text.size() == 7 && text[0] == '#';
    for (size_t i = 1; ok && i < 7; ++i) {
      const char c = text[i];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) ok = false;
      rgb = rgb * 16 + static_cast<unsigned>(std::max(d, 0));
    }
    if (!ok) {
      Fail(where + "." + name, "expected a colour \"#RRGGBB\", got \"" + text + "\"");
      return {};
    }
    return Color::Hex(rgb);
  }

  float Number(const Json& obj, const std::string& where, const char* name, float min, float max) {
    const Json* v = Member(obj, where, name, true);
    if (!v) return min;
    if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
      Fail(where + "." + name, "expected a number from " + std::to_string(static_cast<int>(min)) + " to " +
                                   std::to_string(static_cast<int>(max)) + ", got " + v->dump());
      return min;
    }
    return v->get<float>();
  }

  bool Object(const Json& v, const std::string& where) {
    if (failed()) return false;
    if (!v.is_object()) {
      Fail(where, "expected an object, got " + JsonExcerpt(v));
      return false;
    }
    return true;
  }

 private:
  std::string& error_;
};

std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

std::vector<Conversation> ReadLines(Reader& rd, const Json& list, const std::string& where) {
  std::vector<Conversation> lines;
  for (size_t i = 0; i < list.size() && !rd.failed(); ++i) {
    const std::string at = Index(where, i);
    if (!rd.Object(list[i], at)) break;
    Conversation c;
    c.Text = rd.String(list[i], at, "Text", true);
    c._audio = rd.String(list[i], at, "_audio", false);
    c.isPlayer = rd.Bool(list[i], at, "isPlayer", false);
    lines.push_back(std::move(c));
  }
  return lines;
}

PredefinedAirportOrder ReadOrder(Reader& rd, const Json& o, const std::string& at) {
  PredefinedAirportOrder order;
  if (!rd.Object(o, at)) return order;
  order.analyticsEventName = rd.String(o, at, "analyticsEventName", true);
  order.EmergencyType = rd.String(o, at, "EmergencyType", false);
  order.shortDiscription = rd.String(o, at, "shortDiscription", false);
  order.id = rd.Enum<RunWayName>(o, at, "id", "airport", false);
  if (const Json* items = rd.Array(o, at, "orderItems", true)) {
    if (items->empty()) rd.Fail(at + ".orderItems", "an order needs at least one line");
    for (size_t i = 0; i < items->size() && !rd.failed(); ++i) {
      const std::string li = Index(at + ".orderItems", i);
      const Json& l = (*items)[i];
      if (!rd.Object(l, li)) break;
      CargoRequest line;
      line.canBeFoundOn = rd.Enum<RunWayName>(l, li, "canBeFoundOn", "airport", false);
      line.itemName = rd.Enum<ItemName>(l, li, "itemName", "cargo kind", true);
      line.quantity = rd.Int(l, li, "quantity", true, 0, 1);
      line.orderCost = rd.Int(l, li, "orderCost", false, 10, 0);
      order.orderItems.push_back(line);
    }
  }
  const std::string ct = at + ".callText";
  if (const Json* call = rd.Member(o, at, "callText", true); call && rd.Object(*call, ct)) {
    order.callText.afterPickOrder = rd.String(*call, ct, "afterPickOrder", true);
    order.callText.fianlText = rd.String(*call, ct, "fianlText", true);
    order.callText.CallerIcon = rd.String(*call, ct, "CallerIcon", false);
    if (const Json* d = rd.Array(*call, ct, "dialogues", true))
      order.callText.dialogues = ReadLines(rd, *d, ct + ".dialogues");
  }
  return order;
}

// With callers given, every portrait and voice must be one of them (or a built-in clip).
void CheckCallers(Reader& rd, const OrderBook& book) {
  if (rd.failed() || book.callers.empty()) return;
  auto known = [&](const std::string& name) {
    return std::any_of(book.callers.begin(), book.callers.end(), [&](const CallerLook& c) { return c.name == name; });
  };
  auto voice = [&](const std::string& clip) {
    if (clip.empty()) return true;
    const auto& builtIn = AudioClips::BuiltInNames();
    if (std::find(builtIn.begin(), builtIn.end(), clip) != builtIn.end()) return true;
    return std::any_of(book.callers.begin(), book.callers.end(),
                       [&](const CallerLook& c) { return c.VoiceName() == clip; });
  };
  auto checkLines = [&](const std::vector<Conversation>& lines, const std::string& where) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (!voice(lines[i]._audio))
        rd.Fail(Index(where, i) + "._audio",
                "no caller's voice or built-in clip is called \"" + lines[i]._audio + "\"");
  };
  for (size_t i = 0; i < book.predefinedOrders.size() && !rd.failed(); ++i) {
    const Call& call = book.predefinedOrders[i].callText;
    const std::string at = Index("predefinedOrders", i) + ".callText";
    if (!known(call.CallerIcon)) rd.Fail(at + ".CallerIcon", "no caller is called \"" + call.CallerIcon + "\"");
    checkLines(call.dialogues, at + ".dialogues");
  }
  checkLines(book.ThankYoudialogues, "ThankYoudialogues");
}

}  // namespace

bool OrderBook::Parse(std::string_view text, std::string_view fileName, OrderBook& out, std::string& error) {
  const std::string file(fileName);
  Json root;
  if (!ParseDataJson(text, file, root, error)) return false;
  std::string problem;
  Reader rd(problem);
  OrderBook book;
  if (rd.Object(root, "top level")) {
    if (const Json* orders = rd.Array(root, "top level", "predefinedOrders", true)) {
      if (orders->empty()) rd.Fail("predefinedOrders", "the list is empty; the game needs at least one order");
      for (size_t i = 0; i < orders->size() && !rd.failed(); ++i)
        book.predefinedOrders.push_back(ReadOrder(rd, (*orders)[i], Index("predefinedOrders", i)));
    }
    if (const Json* thanks = rd.Array(root, "top level", "ThankYoudialogues", true))
      book.ThankYoudialogues = ReadLines(rd, *thanks, "ThankYoudialogues");
    if (const Json* callers = rd.Array(root, "top level", "callers", false))
      for (size_t i = 0; i < callers->size() && !rd.failed(); ++i) {
        const std::string at = Index("callers", i);
        const Json& c = (*callers)[i];
        if (!rd.Object(c, at)) break;
        CallerLook look;
        look.name = rd.String(c, at, "name", true);
        look.background = rd.Colour(c, at, "background");
        look.skin = rd.Colour(c, at, "skin");
        look.hair = rd.Colour(c, at, "hair");
        look.shirt = rd.Colour(c, at, "shirt");
        look.hat = rd.Enum<CallerHat>(c, at, "hat", "hat", true);
        look.voicePitch = rd.Number(c, at, "voicePitch", 80.0f, 2000.0f);
        if (!rd.failed() && std::any_of(book.callers.begin(), book.callers.end(),
                                        [&](const CallerLook& o) { return o.name == look.name; }))
          rd.Fail(at + ".name", "\"" + look.name + "\" is given twice");
        book.callers.push_back(look);
      }
    CheckCallers(rd, book);
  }
  if (rd.failed()) {
    error = file + ": " + problem;
    return false;
  }
  out = std::move(book);
  return true;
}

bool OrderBook::Load(const std::filesystem::path& file, OrderBook& out, std::string& error) {
  // A pipe, a folder or a huge file in its place is refused before any reading.
  Result<std::string> text = ReadDataFile(file);
  if (!text) {
    error = file.string() + ": " + text.Error();
    return false;
  }
  return Parse(text.Value(), file.string(), out, error);
}

void OrderBook::ApplyTo(AirportRequestHandler& handler) const {
  handler.predefinedOrders = predefinedOrders;
  handler.ThankYoudialogues = ThankYoudialogues;
}

}  // namespace sky
