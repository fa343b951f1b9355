// The islands scene reads the authored orders at start: a missing or malformed order file
// stops the start with the loader's message, naming the file and the problem, and the game
// exits with status 2 and that message.
#include "app/Game.h"
#include "app/Session.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace sky {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// A copy of the game's assets whose order file is changed by `edit` (nullopt: removed).
struct BrokenAssets {
  test::TempDir dir;
  fs::path orders() const { return dir.path() / "assets" / "data" / "orders.json"; }
  // The whole asset tree is copied first, so the order file is the only difference from the real
  // assets and the originals stay untouched.
  explicit BrokenAssets(const std::function<std::optional<std::string>(std::string)>& edit) {
    fs::copy(test::AssetDir(), dir.path() / "assets", fs::copy_options::recursive);
    const std::optional<std::string> text = edit(ReadFile(orders()));
    if (text)
      WriteFile(orders(), *text);
    else
      fs::remove(orders());
  }
};

// Changes the first match only, which is why the expected messages name index 0. Text that is not
// found fails the test, so an edit that no longer matches the authored file is noticed; the second
// check then keeps replace from throwing on npos.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// One way to spoil the order file; problem is a part of the error text, not all of it.
struct BadCase {
  const char* what;
  std::function<std::optional<std::string>(std::string)> edit;
  const char* problem;
};

TEST(IslandsOrders, AnOrderFileThatCannotBeUsedStopsTheStartWithAClearMessage) {
  const BadCase cases[] = {
      {"missing", [](std::string) -> std::optional<std::string> { return std::nullopt; }, "cannot be opened"},
      {"cut short", [](std::string s) -> std::optional<std::string> { return s.substr(0, s.size() / 2); },
       "not valid JSON"},
      {"unknown cargo kind",
       [](std::string s) -> std::optional<std::string> {
         return Replaced(s, R"("itemName": "Batteries")", R"("itemName": "Batterys")");
       },
       "predefinedOrders[0].orderItems[0].itemName: unknown cargo kind \"Batterys\""},
      {"quantity as text",
       [](std::string s) -> std::optional<std::string> {
         // The pattern also matches the start of a longer number: 10 would become "1"0, which is
         // broken JSON and a different message. The first quantity in the file must therefore be
         // exactly 1.
         return Replaced(s, R"("quantity": 1)", R"("quantity": "1")");
       },
       "predefinedOrders[0].orderItems[0].quantity: expected a whole number"},
      {"no orders",
       [](std::string) -> std::optional<std::string> {
         return std::string(R"({"predefinedOrders": [], "ThankYoudialogues": []})");
       },
       "the list is empty"},
  };
  for (const BadCase& c : cases) {
    // Declared before the session, so the copied files outlive it. Each case gets its own assets
    // and data folder, and nothing carries over.
    BrokenAssets assets(c.edit);
    test::TempDir data;
    AppOptions o;
    o.headless = true;
    o.dataDir = data.str();
    o.assetDir = (assets.dir.path() / "assets").string();
    Session session(o);
    std::string error;
    EXPECT_FALSE(session.Start(error)) << c.what;
    EXPECT_FALSE(session.running()) << c.what;
    EXPECT_NE(error.find("orders.json"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
  }
}

TEST(IslandsOrders, TheGameExitsWithStatusTwoAndTheMessage) {
  // One brace after a complete document is enough to make the whole text invalid.
  BrokenAssets assets([](std::string s) -> std::optional<std::string> { return s + "}"; });
  test::TempDir data;
  AppOptions o;
  o.headless = true;
  o.dataDir = data.str();
  o.assetDir = (assets.dir.path() / "assets").string();
  o.quitAfter = 0.1;
  std::ostringstream captured;
  // The old buffer is put back before the checks, while captured still exists.
  std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
  const int status = RunGame(o);
  std::cerr.rdbuf(old);
  EXPECT_EQ(status, 2);
  const std::string text = captured.str();
  // Searching backwards from position 0 can match only at the start, so nothing may be printed
  // before the message, though more may follow it.
  EXPECT_EQ(text.rfind("skyhop: " + assets.orders().string() + ": not valid JSON", 0), 0u) << text;
}

}  // namespace
}  // namespace sky
