/*
 * Turns the JSON text of the orders file into an OrderBook and hands its lists to the request
 * handler. One StrictReader goes through all the nested readers and remembers a failure, so the
 * loops test `failed()` and stop early instead of passing errors back. Each reader also carries
 * the path of the entry it is in, which lets a message point at the exact place. Names that refer
 * to callers are checked only after everything has been read.
 */
#include "game/cargo/OrderBook.h"

#include "game/cargo/AirportRequestHandler.h"

#include "engine/audio/AudioClip.h"
#include "game/core/StrictReader.h"

#include <algorithm>

namespace sky {
namespace {

// The largest count or price a file may give.
constexpr int kMaxWhole = 1000000;

// After a failure the returned list may be short; the reader's failed state, not the list, tells
// whether it can be used.
std::vector<Conversation> ReadLines(StrictReader& rd, const Json& list, const std::string& where) {
  std::vector<Conversation> lines;
  for (size_t i = 0; i < list.size() && !rd.failed(); ++i) {
    const std::string at = ListEntry(where, i);
    if (!rd.Object(list[i], at)) break;
    Conversation c;
    c.Text = rd.Text(list[i], at, "Text", true);
    c._audio = rd.String(list[i], at, "_audio", false);
    c.isPlayer = rd.Bool(list[i], at, "isPlayer", false);
    lines.push_back(std::move(c));
  }
  return lines;
}

PredefinedAirportOrder ReadOrder(StrictReader& rd, const Json& o, const std::string& at) {
  PredefinedAirportOrder order;
  if (!rd.Object(o, at)) return order;
  order.analyticsEventName = rd.String(o, at, "analyticsEventName", true);
  order.EmergencyType = rd.String(o, at, "EmergencyType", false);
  order.shortDiscription = rd.String(o, at, "shortDiscription", false);
  order.id = rd.Enum<RunWayName>(o, at, "id", "airport", false);
  if (const Json* items = rd.Array(o, at, "orderItems", true)) {
    // An empty array is valid JSON and passes the array read, so it has to be refused here; the
    // same holds for the order list itself.
    if (items->empty()) rd.Fail(at + ".orderItems", "an order needs at least one line");
    for (size_t i = 0; i < items->size() && !rd.failed(); ++i) {
      const std::string li = ListEntry(at + ".orderItems", i);
      const Json& l = (*items)[i];
      if (!rd.Object(l, li)) break;
      CargoRequest line;
      line.canBeFoundOn = rd.Enum<RunWayName>(l, li, "canBeFoundOn", "airport", false);
      line.itemName = rd.Enum<ItemName>(l, li, "itemName", "cargo kind", true);
      // A quantity must be given and be from 1 to 1000000, so a line can't start out with nothing
      // owed. The cost may be left out and is then 10, the same as the record's own default; 0 is
      // accepted for a line that adds no pay. The two fulfilled flags are not read from the file
      // and start false.
      line.quantity = rd.Int(l, li, "quantity", true, 0, 1, kMaxWhole);
      line.orderCost = rd.Int(l, li, "orderCost", false, 10, 0, kMaxWhole);
      order.orderItems.push_back(line);
    }
  }
  const std::string ct = at + ".callText";
  // The null test comes first, since a missing `callText` leaves no object to look into.
  if (const Json* call = rd.Member(o, at, "callText", true); call && rd.Object(*call, ct)) {
    order.callText.afterPickOrder = rd.Text(*call, ct, "afterPickOrder", true);
    order.callText.fianlText = rd.Text(*call, ct, "fianlText", true);
    order.callText.CallerIcon = rd.String(*call, ct, "CallerIcon", false);
    if (const Json* d = rd.Array(*call, ct, "dialogues", true))
      order.callText.dialogues = ReadLines(rd, *d, ct + ".dialogues");
  }
  return order;
}

// With callers given, every portrait and voice must be one of them (or a built-in clip).
void CheckCallers(StrictReader& rd, const OrderBook& book) {
  // The callers list is optional. A file without one skips these checks, and its portrait and clip
  // names are taken as written.
  if (rd.failed() || book.callers.empty()) return;
  auto known = [&](const std::string& name) {
    return std::any_of(book.callers.begin(), book.callers.end(), [&](const CallerLook& c) { return c.name == name; });
  };
  auto voice = [&](const std::string& clip) {
    // An empty clip name means a line typed silently, so it needs no match.
    if (clip.empty()) return true;
    const auto& builtIn = AudioClips::BuiltInNames();
    if (std::find(builtIn.begin(), builtIn.end(), clip) != builtIn.end()) return true;
    // Clips are compared by voice name, not caller name: a caller "Mia" is matched by "voice_Mia",
    // while plain "Mia" is refused unless a built-in clip has that name.
    return std::any_of(book.callers.begin(), book.callers.end(),
                       [&](const CallerLook& c) { return c.VoiceName() == clip; });
  };
  auto checkLines = [&](const std::vector<Conversation>& lines, const std::string& where) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (!voice(lines[i]._audio))
        rd.Fail(ListEntry(where, i) + "._audio",
                "no caller's voice or built-in clip is called \"" + lines[i]._audio + "\"");
  };
  for (size_t i = 0; i < book.predefinedOrders.size() && !rd.failed(); ++i) {
    const Call& call = book.predefinedOrders[i].callText;
    const std::string at = ListEntry("predefinedOrders", i) + ".callText";
    // Unlike a clip, an empty portrait name gets no exemption here.
    if (!known(call.CallerIcon)) rd.Fail(at + ".CallerIcon", "no caller is called \"" + call.CallerIcon + "\"");
    checkLines(call.dialogues, at + ".dialogues");
  }
  checkLines(book.ThankYoudialogues, "ThankYoudialogues");
}

}  // namespace

bool OrderBook::Parse(std::string_view text, std::string_view fileName, OrderBook& out, std::string& error) {
  return ReadStrictly(text, fileName, out, error, [](StrictReader& rd, const Json& root, OrderBook& book) {
    if (!rd.Object(root, "top level")) return;
    if (const Json* orders = rd.Array(root, "top level", "predefinedOrders", true)) {
      if (orders->empty()) rd.Fail("predefinedOrders", "the list is empty; the game needs at least one order");
      for (size_t i = 0; i < orders->size() && !rd.failed(); ++i)
        book.predefinedOrders.push_back(ReadOrder(rd, (*orders)[i], ListEntry("predefinedOrders", i)));
    }
    // The thanks list must be present but, unlike the orders, may be empty.
    if (const Json* thanks = rd.Array(root, "top level", "ThankYoudialogues", true))
      book.ThankYoudialogues = ReadLines(rd, *thanks, "ThankYoudialogues");
    if (const Json* callers = rd.Array(root, "top level", "callers", false))
      for (size_t i = 0; i < callers->size() && !rd.failed(); ++i) {
        const std::string at = ListEntry("callers", i);
        const Json& c = (*callers)[i];
        if (!rd.Object(c, at)) break;
        CallerLook look;
        look.name = rd.String(c, at, "name", true);
        look.background = rd.Colour(c, at, "background");
        look.skin = rd.Colour(c, at, "skin");
        look.hair = rd.Colour(c, at, "hair");
        look.shirt = rd.Colour(c, at, "shirt");
        look.hat = rd.Enum<CallerHat>(c, at, "hat", "hat", true);
        // The pitch must be given and lie between 80 and 2000 Hz: 440 passes, 60 is refused.
        look.voicePitch = rd.Number(c, at, "voicePitch", true, 80.0f, 80.0f, 2000.0f);
        // Names are the key by which orders find their caller, so they must be unique. The
        // comparison runs before this caller is added, or it would match itself.
        if (!rd.failed() && std::any_of(book.callers.begin(), book.callers.end(),
                                        [&](const CallerLook& o) { return o.name == look.name; }))
          rd.Fail(at + ".name", "\"" + look.name + "\" is given twice");
        book.callers.push_back(look);
      }
    // Has to come last: the orders and thanks lines are read before the callers they refer to.
    CheckCallers(rd, book);
  });
}

bool OrderBook::Load(const std::filesystem::path& file, OrderBook& out, std::string& error) {
  // A pipe, a folder or a huge file in its place is refused before any reading.
  std::string text;
  if (!ReadDataFile(file, text, error)) return false;
  return Parse(text, file.string(), out, error);
}

// Copies both lists, so the book stays whole and can be applied again. The callers are not passed
// on, and the handler's current request and position are left as they are.
void OrderBook::ApplyTo(AirportRequestHandler& handler) const {
  handler.predefinedOrders = predefinedOrders;
  handler.ThankYoudialogues = ThankYoudialogues;
}

}  // namespace sky
