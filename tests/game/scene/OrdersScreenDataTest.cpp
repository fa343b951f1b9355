// The order screen's data file is read strictly: the shipped file loads, and a missing, unknown
// or unusable value stops the start naming the file and the place.
#include "game/scene/OrdersScreenData.h"

#include "support/DataEdits.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Loads the order screen's layout from the assets folder, once as shipped and once for each row of
// a table of text edits. Both tests build the path with OrdersScreenData::File(test::AssetDir()),
// so they exercise the real asset and keep no copy of it here. A row replaces one piece of the
// file's text and pairs it with the message the loader must give. The tests share no state and can
// run in either order.
TEST(OrdersScreenData, TheShippedFileLoads) {
  std::string error;
  OrdersScreenData d;
  ASSERT_TRUE(OrdersScreenData::Load(OrdersScreenData::File(test::AssetDir()), d, error)) << error;
  EXPECT_EQ(d.texts.accept, "ACCEPT");
  EXPECT_GE(d.screen.touch.grid.columns, 1);
}

// Edits match raw text, so each `from` repeats the shipped file's spelling, spaces and line
// breaks; reformatting or retuning orderscreen.json means updating these rows. Where a member
// occurs in several places, a neighbouring value picks one: `columns` 2 followed by a `cardSize`
// of 280 is the screen's own grid.
TEST(OrdersScreenData, AValueThatCannotBeUsedNamesItsPlace) {
  // The shipped orderscreen.json with `from` changed to `to` is refused, saying `error`.
  const test::TextEdit cases[] = {
      {"\"columns\": 2,\n    \"cardSize\": [280", "\"columns\": 5,\n    \"cardSize\": [280",
       "orderscreen.json: screen.columns: must be from 1 to 4"},
      {"\"columns\": 4", "\"columns\": 0", "orderscreen.json: screen.touch.grid.columns: must be from 1 to 4"},
      {"\"cardSize\": [268, 264]", "\"cardSize\": [268, 100]",
       "orderscreen.json: screen.upright.cardSize: at least 200 by 160"},
      {"\"gap\": [12, 10]", "\"gap\": [12, -1]", "orderscreen.json: screen.touch.grid.gap: must not be negative"},
      {"\"gap\": [12, 12]", "\"gap\": 12", "orderscreen.json: screen.gap: expects a list of 2 numbers, got 12"},
      {"\"gridTop\": 70,", "", "orderscreen.json: screen: missing \"gridTop\""},
      {"\"uprightOpenButton\": {\"anchor\": [0, 0]", "\"uprightOpenButton\": {\"anchor\": [0]",
       "orderscreen.json: screen.uprightOpenButton.anchor: expects a list of 2 numbers, got a list"},
      {"\"orderText\": {\"anchor\": [0.5, 1], \"pos\": [0, -122]",
       "\"words\": {\"anchor\": [0.5, 1], \"pos\": [0, -122]",
       "orderscreen.json: screen.card.words: unknown member (known: name, reward, icon, counts, orderText, button)"},
      {"\"orderTextFont\": 19", "\"orderTextFont\": 4",
       "orderscreen.json: screen.touch.orderTextFont: a text size from 8 to 120"},
      {"\"amountFont\": 36", "\"amountFont\": 200", "orderscreen.json: complete.amountFont: a text size from 8 to 120"},
      {"\"ringSize\": 104", "\"ringSize\": 90",
       "orderscreen.json: radio.ringSize: must be at least the portrait's size"},
      {"\"cornerShare\": 0.25", "\"cornerShare\": 0.7", "orderscreen.json: style.cornerShare: from 0 to 0.5"},
      {"\"iconShare\": 0.6", "\"iconShare\": 0", "orderscreen.json: style.iconShare: above 0, at most 1"},
      {"\"ink\": \"#1F2A44\",", "", "orderscreen.json: style: missing \"ink\""},
      {"\"cargoPos\": [-154, -34]", "\"cargoPos\": [-154]",
       "orderscreen.json: radio.upright.cargoPos: expects a list of 2 numbers, got a list"},
      {"\"underline\": {\"anchor\": [0.5, 0], \"pos\": [0, 14], \"size\": [165, 6]},", "",
       "orderscreen.json: banner: missing \"underline\""},
  };
  // The template argument chooses the record whose loader is tried, and the bare file name is the
  // one every expected message begins with.
  test::ExpectEditsRefused<OrdersScreenData>(OrdersScreenData::File(test::AssetDir()), "orderscreen.json", cases);
}

}  // namespace
}  // namespace sky
