/*
 * Checks the reader of the order book on two kinds of input: the real data/orders.json, held
 * against what the airports sell and the hold can carry, and short JSON texts kept in the source.
 * Broken inputs are made by replacing one piece of a good text, or all of it, and the error must
 * then begin with the file and the field at fault. Parse takes the text and the name to use in
 * messages, while Load takes a path. Messages and the spacing of the good texts are matched
 * literally, so a change to either has to be followed here.
 */
#include "game/cargo/OrderBook.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace sky {
namespace {

TEST(OrderBook, TheShippedOrdersAreCompleteAndStartWithTheTutorialDelivery) {
  OrderBook book;
  std::string error;
  ASSERT_TRUE(OrderBook::Load(test::AssetDir() / "data" / "orders.json", book, error)) << error;
  ASSERT_GE(book.predefinedOrders.size(), 8u);
  EXPECT_FALSE(book.ThankYoudialogues.empty());

  // front() is valid here because the size assertion above ends the test on a short book.
  const PredefinedAirportOrder& first = book.predefinedOrders.front();
  EXPECT_EQ(first.id, RunWayName::Hospital);
  ASSERT_EQ(first.orderItems.size(), 1u);
  EXPECT_EQ(first.orderItems[0].itemName, ItemName::Batteries);
  EXPECT_EQ(first.orderItems[0].canBeFoundOn, RunWayName::Wind_Turbine);
  // The tutorial takes once, then hides the battery button and closes the cargo panel: one
  // unit has to complete the order, or the first delivery would stay partial for ever.
  EXPECT_EQ(first.orderItems[0].quantity, 1);

  // What each airport's shop sells in the world; a line can only be picked up where it is sold.
  const std::map<RunWayName, std::set<ItemName>> shops = {
      {RunWayName::Island_Hub, {ItemName::Tools, ItemName::Food}},
      {RunWayName::Hospital, {ItemName::Medicine}},
      {RunWayName::Wind_Turbine, {ItemName::Batteries, ItemName::Tools}},
      {RunWayName::Foggy_Island, {ItemName::Lumber, ItemName::Food}}};

  // Collected over the whole book for the two counts after the loop: four different destinations,
  // and five different kinds, which is as many as the shop table holds.
  std::set<RunWayName> destinations;
  std::set<ItemName> kinds;
  for (const PredefinedAirportOrder& o : book.predefinedOrders) {
    destinations.insert(o.id);
    int units = 0;
    for (const CargoRequest& l : o.orderItems) {
      kinds.insert(l.itemName);
      // Quantities are summed because the limit of 10 applies to the whole order: lines of 6 and 5
      // units would each fit, but their total of 11 fails.
      units += l.quantity;
      // The cargo panel offers a request's kinds only at its first line's airport.
      EXPECT_EQ(l.canBeFoundOn, o.orderItems[0].canBeFoundOn) << o.analyticsEventName;
      // An order picked up at its own destination would need no flight.
      EXPECT_NE(l.canBeFoundOn, o.id) << o.analyticsEventName;
      // at() throws for an airport without a row in the table, which fails the test as well, so a
      // new pick-up airport needs its row first.
      EXPECT_TRUE(shops.at(l.canBeFoundOn).contains(l.itemName))
          << o.analyticsEventName << ": " << ToString(l.canBeFoundOn) << " does not sell " << ToString(l.itemName);
    }
    EXPECT_LE(units, 10) << o.analyticsEventName << " does not fit in the hold";
    // Stricter than the parser, which accepts the good text below with a single dialogue and no
    // CallerIcon.
    EXPECT_GE(o.callText.dialogues.size(), 2u) << o.analyticsEventName;
    EXPECT_FALSE(o.callText.fianlText.empty()) << o.analyticsEventName;
    EXPECT_FALSE(o.callText.afterPickOrder.empty()) << o.analyticsEventName;
    EXPECT_FALSE(o.callText.CallerIcon.empty()) << o.analyticsEventName;
    EXPECT_EQ(o.analyticsEventName.find_first_of(" -"), std::string::npos) << o.analyticsEventName;
  }
  EXPECT_EQ(destinations.size(), 4u);
  EXPECT_EQ(kinds.size(), 5u);
}

// Leaves out orderCost, CallerIcon, _audio and callers, so it also shows which fields may be
// absent. The malformed cases cut pieces out by exact match, including the line break and two
// spaces before ThankYoudialogues.
const char* kGood = R"({"predefinedOrders":[{"analyticsEventName":"a","id":"Hospital",
  "orderItems":[{"canBeFoundOn":"Wind_Turbine","itemName":"Batteries","quantity":2}],
  "callText":{"afterPickOrder":"go","fianlText":"fetch","dialogues":[{"Text":"hi"}]}}],
  "ThankYoudialogues":[{"Text":"thanks"}]})";

TEST(OrderBook, OptionalFieldsTakeTheirDefaults) {
  OrderBook book;
  std::string error;
  ASSERT_TRUE(OrderBook::Parse(kGood, "orders.json", book, error)) << error;
  const CargoRequest& line = book.predefinedOrders[0].orderItems[0];
  // The text gives no orderCost; 10 is the default that the order screen's rewards are built on.
  EXPECT_EQ(line.orderCost, 10);
  EXPECT_FALSE(line.isFulfilled);
  EXPECT_EQ(book.predefinedOrders[0].callText.dialogues[0]._audio, "");
}

// The same with a caller who calls, and a voice on the line.
const char* kWithCallers = R"({"predefinedOrders":[{"analyticsEventName":"a","id":"Hospital",
  "orderItems":[{"canBeFoundOn":"Wind_Turbine","itemName":"Batteries","quantity":2}],
  "callText":{"afterPickOrder":"go","fianlText":"fetch","CallerIcon":"caller_ama",
  "dialogues":[{"Text":"hi","_audio":"voice_caller_ama"}]}}],
  "ThankYoudialogues":[{"Text":"thanks","_audio":"radio"}],
  "callers":[{"name":"caller_ama","background":"#F7F7F7","skin":"#8D5524","hair":"#1B1B1B","shirt":"#4FC3F7",
  "hat":"Nurse","voicePitch":620}]})";

TEST(OrderBook, CallersAreReadAndEveryCallAndVoiceMustBeOneOfThem) {
  OrderBook book;
  std::string error;
  ASSERT_TRUE(OrderBook::Parse(kWithCallers, "orders.json", book, error)) << error;
  ASSERT_EQ(book.callers.size(), 1u);
  EXPECT_EQ(book.callers[0].hat, CallerHat::Nurse);
  EXPECT_EQ(book.callers[0].background, Color::Hex(0xF7F7F7));
  EXPECT_FLOAT_EQ(book.callers[0].voicePitch, 620.0f);

  // In each row the first pair is the piece to replace and its replacement, the second the field
  // path and the start of the expected message. A voice is accepted as voice_ plus a caller's
  // name, as in voice_caller_ama, while the thank-you line's radio passes without any such caller.
  const std::pair<std::string, std::string> bad[][2] = {
      {{"\"CallerIcon\":\"caller_ama\"", "\"CallerIcon\":\"caller_bob\""},
       {"predefinedOrders[0].callText.CallerIcon", "no caller is called \"caller_bob\""}},
      {{"\"_audio\":\"voice_caller_ama\"", "\"_audio\":\"voice_bob\""},
       {"predefinedOrders[0].callText.dialogues[0]._audio", "no caller's voice or built-in clip"}},
      {{"\"hat\":\"Nurse\"", "\"hat\":\"Crown\""}, {"callers[0].hat", "unknown hat \"Crown\""}},
      {{"\"skin\":\"#8D5524\"", "\"skin\":\"brown\""}, {"callers[0].skin", "expected a colour"}},
      {{"\"voicePitch\":620", "\"voicePitch\":5"}, {"callers[0].voicePitch", "expected a number from 80 to 2000"}},
  };
  for (const auto& c : bad) {
    std::string text = kWithCallers;
    // A piece that is no longer in the good text stops the test here, instead of letting an
    // unchanged text be parsed.
    const size_t at = text.find(c[0].first);
    ASSERT_NE(at, std::string::npos) << c[0].first;
    text.replace(at, c[0].first.size(), c[0].second);
    OrderBook refused;
    EXPECT_FALSE(OrderBook::Parse(text, "orders.json", refused, error));
    // rfind with position 0 matches only at the start, so this is a prefix test: the message may
    // go on, but nothing may stand before the file name.
    EXPECT_EQ(error.rfind("orders.json: " + c[1].first + ": " + c[1].second, 0), 0u) << error;
  }
}

// One edit of the good text and the start of the error it must cause. An empty from means that to
// is the entire input, not a replacement.
struct BadCase {
  std::string from, to;  // replaced in the good text
  std::string message;
};

class MalformedOrders : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedOrders, AreRefusedWithTheFileAndTheProblemNamed) {
  const BadCase c = GetParam();
  std::string text = kGood;
  if (!c.from.empty()) {
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
  } else {
    text = c.to;
  }
  OrderBook book;
  book.ThankYoudialogues = {{"kept", "", false}};
  std::string error;
  EXPECT_FALSE(OrderBook::Parse(text, "orders.json", book, error));
  EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  EXPECT_EQ(book.ThankYoudialogues.size(), 1u);  // nothing half-loaded
}

// Each replacement takes its comma along where needed, so that the text stays valid JSON and the
// field check is reached, not the syntax check. Only the first case is broken JSON; the last is
// valid JSON whose top level is a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedOrders,
    ::testing::Values(
        BadCase{"", "{\"predefinedOrders\": [", "orders.json: not valid JSON"},
        BadCase{
            "\"Batteries\"", "\"Fish\"",
            "orders.json: predefinedOrders[0].orderItems[0].itemName: unknown cargo kind \"Fish\" (known: Medicine, "
            "Tools, Lumber, Batteries, Food)"},
        BadCase{"\"id\":\"Hospital\"", "\"id\":\"None\"",
                "orders.json: predefinedOrders[0].id: unknown airport \"None\""},
        BadCase{"\"quantity\":2", "\"quantity\":0",
                "orders.json: predefinedOrders[0].orderItems[0].quantity: must be between 1"},
        BadCase{"\"quantity\":2", "\"quantity\":\"2\"",
                "orders.json: predefinedOrders[0].orderItems[0].quantity: expected a whole number, got \"2\""},
        BadCase{"\"fianlText\":\"fetch\",", "", "orders.json: predefinedOrders[0].callText: missing \"fianlText\""},
        BadCase{"[{\"canBeFoundOn\":\"Wind_Turbine\",\"itemName\":\"Batteries\",\"quantity\":2}]", "[]",
                "orders.json: predefinedOrders[0].orderItems: an order needs at least one line"},
        BadCase{",\n  \"ThankYoudialogues\":[{\"Text\":\"thanks\"}]", "",
                "orders.json: top level: missing \"ThankYoudialogues\""},
        BadCase{"", "[]", "orders.json: top level: expected an object"}));

TEST(OrderBook, AMissingFileIsNamed) {
  test::TempDir dir;
  OrderBook book;
  std::string error;
  // The new folder is empty, so opening fails; Load names the full path, where Parse used the
  // short name it was given.
  EXPECT_FALSE(OrderBook::Load(dir.path() / "orders.json", book, error));
  EXPECT_EQ(error, (dir.path() / "orders.json").string() + ": cannot be opened");
}

}  // namespace
}  // namespace sky
