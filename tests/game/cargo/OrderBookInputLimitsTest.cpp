// What a device or a slip can put where orders.json should be: a pipe, a folder, nesting a
// hundred thousand deep, a huge value, a number beyond a whole number's range. Each stops the
// start with a short message naming the file, never a hang or a crash.
#include "game/cargo/OrderBook.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace sky {
namespace {

const std::string kGoodBook = R"({"predefinedOrders":[{"analyticsEventName":"a","id":"Hospital",
  "orderItems":[{"canBeFoundOn":"Wind_Turbine","itemName":"Batteries","quantity":2,"orderCost":COST}],
  "callText":{"afterPickOrder":"go","fianlText":"fetch","dialogues":[{"Text":TEXT}]}}],
  "ThankYoudialogues":[{"Text":"thanks"}]})";

std::string Orders(const std::string& cost, const std::string& text) {
  std::string s = kGoodBook;
  s.replace(s.find("COST"), 4, cost);
  s.replace(s.find("TEXT"), 4, text);
  return s;
}

TEST(OrderBookInputLimits, BadValuesAreNamedShortly) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string huge = "\"" + std::string(4 << 20, 'x') + "\"";
  const std::pair<std::string, const char*> cases[] = {
      {Orders("18446744073709551615", "\"hi\""), "orderCost: must be between 0 and 1000000, got 18446744073709551615"},
      {Orders("-1", "\"hi\""), "orderCost: must be between 0 and 1000000, got -1"},
      {Orders("10", deep), "orders.json: lists and objects nest deeper than 64 at line 3"},
      {deep, "orders.json: lists and objects nest deeper than 64 at line 1 (byte 65)"},
      {Orders(huge, "\"hi\""), "orderCost: expected a whole number, got \"xxxx"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    OrderBook book;
    std::string error;
    EXPECT_FALSE(OrderBook::Parse(text, "orders.json", book, error));
    EXPECT_NE(error.find(message), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 300u);  // an excerpt, not the value
  }
}

TEST(OrderBookInputLimits, APipeOrAFolderInPlaceOfTheFileIsRefusedAtOnce) {
  test::TempDir dir;
  const auto fifo = dir.path() / "orders.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: reading it would wait for ever
  OrderBook book;
  std::string error;
  EXPECT_FALSE(OrderBook::Load(fifo, book, error));
  EXPECT_EQ(error, fifo.string() + ": is not a regular file (a pipe, socket or device)");
  std::filesystem::remove(fifo);
  std::filesystem::create_directory(fifo);
  EXPECT_FALSE(OrderBook::Load(fifo, book, error));
  EXPECT_EQ(error, fifo.string() + ": is a folder, not a file");
}

}  // namespace
}  // namespace sky
