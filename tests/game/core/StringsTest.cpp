/*
 * Checks the strings table that Strings keeps for the whole program, and the files that feed it.
 * The first tests compare the shipped language files with each other, then with the keys that the
 * data files and the sources name. The later ones look at composed texts: plurals, numbers, times,
 * and saying a shown text again after a change of language. The last ones cover the choice of a
 * language and the refusal of bad files. Because the table is shared, a test that switches
 * language or folder changes what the next one would read, so the fixture loads shipped English
 * again after each test.
 */
#include "game/core/Strings.h"

#include "engine/Reflect.h"
#include "game/building/PlaneCatalogue.h"
#include "game/cargo/OrderBook.h"
#include "game/core/Enums.h"
#include "game/scene/FlowData.h"
#include "game/scene/FrontData.h"
#include "game/scene/HangarData.h"
#include "game/scene/HudData.h"
#include "game/scene/OrdersScreenData.h"
#include "game/scene/ServicesBuilder.h"
#include "game/scene/TutorialBuilder.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace sky {
namespace {

// Every test leaves the table as the suites expect it: English from the source tree.
class StringsTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a test that stopped halfway in Spanish, or on a
  // temporary folder, still hands English on to the next one.
  void TearDown() override {
    std::string error;
    ASSERT_TRUE(Strings::Use(test::AssetDir(), "en", error)) << error;
  }
  // A failed ASSERT leaves only this helper, not the test that called it: the failure is recorded
  // and the test goes on with the table it had before.
  static void UseOrFail(const std::string& language) {
    std::string error;
    ASSERT_TRUE(Strings::Use(test::AssetDir(), language, error)) << error;
  }
};

// A file that cannot be opened gives an empty string and no error, so a caller that depends on the
// contents has to check them, as the front data test does by looking for its line first.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The {names} a template fills.
std::set<std::string> Slots(const std::string& text) {
  // A set, so order and repetition don't count: a translation may move {cargo} before {count} or
  // use it twice and still match English.
  std::set<std::string> out;
  // Only lower-case letters between the braces make a slot; {Cargo} or {item2} would be passed
  // over in every language alike. Being static, the pattern is compiled once.
  static const std::regex slot(R"(\{([a-z]+)\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

// Every key of every strings file is in every language, with the same template slots: a
// language lacking a key would fall back to English on the player's screen.
TEST_F(StringsTest, EveryLanguageHasEveryKeyWithTheSameSlots) {
  // Both languages are required by name, because the comparisons below would pass trivially on an
  // empty list or on one language alone.
  const std::vector<std::string> shipped = strings::Shipped(test::AssetDir());
  ASSERT_NE(std::find(shipped.begin(), shipped.end(), "en"), shipped.end());
  ASSERT_NE(std::find(shipped.begin(), shipped.end(), "es"), shipped.end());
  std::map<std::string, strings::Table> tables;
  for (const std::string& lang : shipped) {
    std::string error;
    ASSERT_TRUE(strings::ReadTable(strings::Folder(test::AssetDir()) / (lang + ".json"), tables[lang], error)) << error;
  }
  // The union of all languages rather than English's keys, so a key that only Spanish has is
  // reported as missing from English.
  std::set<std::string> every;
  for (const auto& [lang, t] : tables)
    for (const auto& [key, text] : t) every.insert(key);
  std::vector<std::string> missing, slots, empty;
  for (const auto& [lang, t] : tables) {
    for (const std::string& key : every) {
      auto it = t.find(key);
      // A key the language lacks has no text to examine, so the emptiness and slot checks are
      // skipped for it.
      if (it == t.end()) {
        missing.push_back(lang + ": " + key);
        continue;
      }
      if (it->second.empty()) empty.push_back(lang + ": " + key);
      // English was asserted to be among the shipped languages, so this operator[] finds an
      // existing table and inserts nothing into the map being walked. If English lacks the key,
      // the slot check is skipped, since the missing list already names it.
      auto en = tables["en"].find(key);
      if (en != tables["en"].end() && Slots(en->second) != Slots(it->second)) slots.push_back(lang + ": " + key);
    }
  }
  // Problems are gathered and printed one to a line, so a single run shows every key to mend and
  // not just the first.
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += "\n  " + e;
    return s;
  };
  EXPECT_TRUE(missing.empty()) << "keys missing from a language:" << list(missing);
  EXPECT_TRUE(slots.empty()) << "templates whose {slots} differ from English:" << list(slots);
  EXPECT_TRUE(empty.empty()) << "empty texts:" << list(empty);
}

// A text on screen is said again in a new language by finding its key from the text: two keys
// that share a text in one language must share it in every language, or the way back is unsure.
TEST_F(StringsTest, ATextNamesOneMeaningInEveryLanguage) {
  std::map<std::string, strings::Table> tables;
  for (const std::string& lang : strings::Shipped(test::AssetDir())) {
    std::string error;
    ASSERT_TRUE(strings::ReadTable(strings::Folder(test::AssetDir()) / (lang + ".json"), tables[lang], error)) << error;
  }
  // Maps each text to the first key seen with it, across all languages together, since emplace
  // leaves an existing entry alone. A text that is English under one key and Spanish under another
  // is therefore compared as well.
  std::map<std::string, std::string> keyOf;
  std::vector<std::string> clashes;
  for (const auto& [lang, t] : tables) {
    for (const auto& [key, text] : t) {
      // Separators, number templates and plural forms are only ever parts of a composed text.
      const bool part = key.rfind("format.", 0) == 0 || key.ends_with(".one") || key.ends_with(".other");
      if (part) continue;
      auto [it, fresh] = keyOf.emplace(text, key);
      // Either the text is new, or the same key has the same wording in two languages, which is no
      // ambiguity.
      if (fresh || it->second == key) continue;
      // Suppose two keys both read "Play" in English, but one is "Jugar" and the other
      // "Reproducir" in Spanish: from "Play" alone there is no telling which to show, so the pair
      // is a clash. at() throws if a language lacks either key, so this relies on the equal key
      // sets that the previous test checks.
      for (const auto& [other, ot] : tables)
        if (ot.at(key) != ot.at(it->second))
          clashes.push_back("\"" + text + "\" (" + lang + "): " + key + " / " + it->second + " differ in " + other);
    }
  }
  std::string s;
  for (const std::string& c : clashes) s += "\n  " + c;
  EXPECT_TRUE(clashes.empty()) << s;
}

// Every key the data files give is in English (a reader refuses one that is not), and the
// shipped files give only keys: no text of theirs escapes the table.
TEST_F(StringsTest, TheShippedDataFilesHoldOnlyKeysEnglishHas) {
  const auto data = test::AssetDir() / "data";
  // The list of literals may already hold entries from earlier reads, so its size is taken before
  // the first load and only what is added after it counts.
  const size_t before = Strings::Literals().size();
  std::string error;
  FrontData front;
  // EXPECT and not ASSERT for each load, so one refused file does not hide the state of the
  // others.
  EXPECT_TRUE(FrontData::Load(FrontData::File(test::AssetDir()), front, error)) << error;
  HudData hud;
  EXPECT_TRUE(HudData::Load(data / "hud.json", hud, error)) << error;
  FlowData flow;
  EXPECT_TRUE(FlowData::Load(FlowData::File(test::AssetDir()), flow, error)) << error;
  HangarData hangar;
  EXPECT_TRUE(HangarData::Load(data / "hangar.json", hangar, error)) << error;
  OrdersScreenData orders;
  EXPECT_TRUE(OrdersScreenData::Load(data / "orderscreen.json", orders, error)) << error;
  TutorialData tutorial;
  EXPECT_TRUE(TutorialData::Load(TutorialData::File(test::AssetDir()), tutorial, error)) << error;
  ServicesData services;
  EXPECT_TRUE(ServicesData::Load(data / "services.json", services, error)) << error;
  OrderBook book;
  EXPECT_TRUE(OrderBook::Load(data / "orders.json", book, error)) << error;
  PlaneCatalogue planes;
  EXPECT_TRUE(PlaneCatalogue::Load(data / "planes.json", planes, error)) << error;
  std::string literals;
  for (size_t i = before; i < Strings::Literals().size(); ++i) literals += "\n  \"" + Strings::Literals()[i] + "\"";
  EXPECT_TRUE(literals.empty()) << "texts given for themselves instead of a key:" << literals;
  // Two samples showing that a loaded field holds the English text and no longer the key. They
  // depend on English being the language in use during the load.
  EXPECT_EQ(front.texts.menu.play, "Play");
  EXPECT_EQ(tutorial.hints.choosePlane, "Choose your plane");
}

// Every key the code names is in English: the literal keys of Text/Format/Plural calls, and
// the keys it makes from a name (the cargo kinds, the ad formats).
TEST_F(StringsTest, EveryKeyTheCodeNamesIsInEnglish) {
  // The sources are expected beside the assets folder, in a sibling named src.
  const auto src = test::AssetDir().parent_path() / "src";
  ASSERT_TRUE(std::filesystem::exists(src));
  // The literal must be followed by a comma or a closing parenthesis, so a key joined from pieces,
  // such as "cargo." + name, does not match; such keys are listed by hand further down. The re
  // delimiter is needed because the pattern itself contains )", which would end a plain raw
  // string.
  static const std::regex call(R"re(Strings::(Text|Format|Plural)\(\s*"([^"]+)"\s*[,)])re");
  // Needs a lower-case start and at least one dot, so a constant holding a name like "PlayerCash"
  // is not taken for a strings key.
  static const std::regex constant(R"re(k\w*Key = "([a-z]\w*(?:\.\w+)+)")re");
  std::vector<std::string> unknown;
  size_t seen = 0;
  auto check = [&](const std::string& key, const std::string& where) {
    ++seen;
    if (!Strings::Known(key)) unknown.push_back(key + " (" + where + ")");
  };
  for (const auto& f : std::filesystem::recursive_directory_iterator(src)) {
    if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
    const std::string text = ReadAll(f.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      const std::string kind = (*it)[1], key = (*it)[2];
      // The code gives the stem and the table holds the two forms: Plural("cargo.count", ...)
      // needs both cargo.count.one and cargo.count.other.
      if (kind == "Plural") {
        check(key + ".one", f.path().filename().string());
        check(key + ".other", f.path().filename().string());
      } else {
        check(key, f.path().filename().string());
      }
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it)
      check((*it)[1], f.path().filename().string());
  }
  // The web page's own messages.
  static const std::regex page(R"re(say\('([^']+)')re");
  // The directory walk reads only .cpp and .h files, so the page is read separately; its keys
  // stand in single quotes.
  const std::string shell = ReadAll(src / "app" / "web" / "shell.html");
  for (auto it = std::sregex_iterator(shell.begin(), shell.end(), page); it != std::sregex_iterator(); ++it)
    check((*it)[1], "shell.html");
  // Walks the enumeration's own name table, so a new item kind fails here until English has both
  // its forms, as in cargo.Batteries.one and cargo.Batteries.other.
  for (auto& [value, name] : EnumNames<ItemName>::entries) {
    check("cargo." + std::string(name) + ".one", "cargo kinds");
    check("cargo." + std::string(name) + ".other", "cargo kinds");
  }
  for (const char* format : {"INTER", "REWARDED", "APPOPEN"}) check(std::string("ad.format.") + format, "ad formats");
  for (int i = 0; i < 10; ++i) check("reminder." + std::to_string(i), "reminders");
  for (const char* key : {"format.thousands", "format.money", "format.clock", "language.name"}) check(key, "formats");
  EXPECT_GT(seen, 30u) << "the code's keys were not found: is the source tree at " << src << "?";
  std::string s;
  for (const std::string& u : unknown) s += "\n  " + u;
  EXPECT_TRUE(unknown.empty()) << "keys the code names that English lacks:" << s;
}

TEST_F(StringsTest, CountsNumbersAndTimesAreSaidAsTheLanguageWritesThem) {
  // The shown text is computed while each list is being built, so the language must be switched
  // before the list. The language field only labels a failure.
  struct Case {
    const char* language;
    std::string shown;
    const char* expected;
  };
  UseOrFail("en");
  // A count of 0 takes the plural form. Clock(3661) is 3600 + 60 + 1 seconds, hence 01:01:01, and
  // a negative time is shown as zero. Decimal(-0.05, 2) must keep its sign even though its whole
  // part is 0.
  const std::vector<Case> english = {
      {"en", Strings::Plural("cargo.count", 1, {{"cargo", Strings::Plural("cargo.Batteries", 1)}}), "1 Battery"},
      {"en", Strings::Plural("cargo.count", 3, {{"cargo", Strings::Plural("cargo.Batteries", 3)}}), "3 Batteries"},
      {"en", Strings::Plural("cargo.Tools", 0), "Tools"},
      {"en", Strings::Number(1234567), "1,234,567"},
      {"en", Strings::Number(-1000), "-1,000"},
      {"en", Strings::Number(999), "999"},
      {"en", Strings::Money(2500), "$2,500"},
      {"en", Strings::Format("front.daily.nextReward", {{"time", Strings::Clock(3661)}}), "Next reward in: 01:01:01"},
      {"en", Strings::Clock(-5), "00:00:00"},
      {"en", Strings::Decimal(1234.5, 1), "1,234.5"},
      {"en", Strings::Decimal(-0.05, 2), "-0.05"},
      {"en", Strings::Decimal(2.0, 0), "2"},
  };
  UseOrFail("es");
  // Spanish swaps the two marks, a dot for thousands and a comma for decimals, and Decimal(1234.5,
  // 2) is padded to two places: 1.234,50.
  const std::vector<Case> spanish = {
      {"es", Strings::Plural("cargo.count", 1, {{"cargo", Strings::Plural("cargo.Batteries", 1)}}), "1 batería"},
      {"es", Strings::Plural("cargo.count", 3, {{"cargo", Strings::Plural("cargo.Batteries", 3)}}), "3 baterías"},
      {"es", Strings::Number(1234567), "1.234.567"},
      {"es", Strings::Money(2500), "$2.500"},
      {"es", Strings::Decimal(1234.5, 2), "1.234,50"},
      {"es", Strings::Format("front.daily.nextReward", {{"time", Strings::Clock(59)}}), "Próximo premio en: 00:00:59"},
      {"es", Strings::Format("front.menu.percent", {{"percent", "40"}}), "40 %"},
  };
  for (const auto& cases : {english, spanish})
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.language;
}

// A text on screen, from a key or a template, is said again in the new language; one no
// language has stays as it is.
TEST_F(StringsTest, AShownTextIsSaidAgainInTheNewLanguage) {
  UseOrFail("en");
  const std::string title = Strings::Text("front.settings.title");
  // Three layers deep: the cargo's name sits inside radio.moreCargo, which sits inside
  // radio.stillNeed. Translating only the outer template would leave English words within a
  // Spanish sentence.
  const std::string more = Strings::Plural("radio.moreCargo", 2, {{"cargo", Strings::Plural("cargo.Tools", 2)}});
  const std::string need = Strings::Format("radio.stillNeed", {{"items", more}});
  ASSERT_EQ(need, "we still need 2 more Tools");
  // English says "Food" for one and for three; Spanish does not, so the count must travel along.
  const std::string three = Strings::Plural("cargo.count", 3, {{"cargo", Strings::Plural("cargo.Food", 3)}});
  const std::string one = Strings::Plural("cargo.count", 1, {{"cargo", Strings::Plural("cargo.Food", 1)}});
  const std::string card = Strings::Format("cargo.countList", {{"first", three}, {"next", one}});
  ASSERT_EQ(card, "3 Food  1 Food");
  UseOrFail("es");
  EXPECT_EQ(Strings::Retranslate(card), "3 raciones  1 ración");
  EXPECT_EQ(Strings::Retranslate(title), "Ajustes");
  EXPECT_EQ(Strings::Retranslate(need), "aún necesitamos 2 herramientas más");
  EXPECT_EQ(Strings::Retranslate("Lighthouse Rock"), "Lighthouse Rock");
  UseOrFail("en");
  // The Spanish wording is passed as a literal, so the way back has to work from the text itself
  // and not from a string object made earlier.
  EXPECT_EQ(Strings::Retranslate("Ajustes"), "Settings");
  EXPECT_EQ(Strings::Retranslate("aún necesitamos 2 herramientas más"), "we still need 2 more Tools");
}

TEST_F(StringsTest, TheLanguageIsTheStoredChoiceElseTheDevicesElseEnglish) {
  // The rule the cases trace: a stored choice wins if it is shipped, then the first device
  // language that is shipped, then English. Region, encoding and letter case are ignored, so
  // es_MX.UTF-8 gives es. With fr-FR, es-419, en-US the answer is es, because the device's order
  // decides and French is not shipped.
  const std::vector<std::string> shipped = {"en", "es"};
  struct Case {
    const char* stored;
    std::vector<std::string> device;
    const char* expected;
  } cases[] = {
      {"", {"es-ES"}, "es"},       {"", {"es_MX.UTF-8"}, "es"},
      {"", {"ES"}, "es"},          {"", {"fr-FR", "es-419", "en-US"}, "es"},
      {"", {"fr-FR", "de"}, "en"}, {"", {}, "en"},
      {"en", {"es-ES"}, "en"},     {"es", {"en-GB"}, "es"},
      {"pt", {"es-ES"}, "es"},  // a choice no longer shipped follows the device
  };
  for (const Case& c : cases) EXPECT_EQ(strings::Choose(c.stored, c.device, shipped), c.expected) << c.stored;
}

// A strings folder of one's own: a fallback and the refusals.
TEST_F(StringsTest, AMissingKeyFallsBackToEnglishAndABadFileIsRefusedNamingThePlace) {
  test::TempDir assets;
  const auto folder = strings::Folder(assets.path());
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "en.json") << R"({"menu.play": "Play", "menu.quit": "Quit"})";
  std::ofstream(folder / "es.json") << R"({"menu.play": "Jugar"})";
  std::string error;
  ASSERT_TRUE(Strings::Use(assets.path(), "es", error)) << error;
  EXPECT_EQ(Strings::Text("menu.play"), "Jugar");
  EXPECT_EQ(Strings::Text("menu.quit"), "Quit");
  EXPECT_EQ(Strings::Text("menu.nothing"), "") << "never the key's name";

  // The expected part is searched for within the message. The first case, a trailing comma, gives
  // only the file name, because the rest is left to the JSON parser's wording.
  struct Bad {
    const char* text;
    const char* expected;
  } bad[] = {
      {R"({"menu.play": "Jugar",})", "es.json: "},
      {R"({"menu.play": 3})", "es.json: menu.play: expected a text, got 3"},
      {R"({"menu.play": {"one": "a"}})", "es.json: menu.play: expected a text"},
      {R"(["Jugar"])", "es.json: expected an object"},
      {R"({"Menu play": "Jugar"})", "es.json: Menu play: a key is lower-case first and dotted"},
  };
  for (const Bad& b : bad) {
    test::TempDir other;
    const auto otherFolder = strings::Folder(other.path());
    std::filesystem::create_directories(otherFolder);
    std::ofstream(otherFolder / "en.json") << R"({"menu.play": "Play"})";
    std::ofstream(otherFolder / "es.json") << b.text;
    // Each round starts from the good folder in English, so there is a known state that the
    // refusal must leave intact.
    ASSERT_TRUE(Strings::Use(assets.path(), "en", error)) << error;
    // Drops the message left by the round before, so the searches below can match only this
    // refusal.
    error.clear();
    EXPECT_FALSE(Strings::Use(other.path(), "es", error)) << b.text;
    EXPECT_NE(error.find(b.expected), std::string::npos) << error;
    EXPECT_NE(error.find((otherFolder / "es.json").string()), std::string::npos) << error;
    EXPECT_EQ(Strings::Language(), "en") << "a refused table changes nothing";
    // The refused folder's English has menu.play but no menu.quit, so reading "Quit" shows that
    // the earlier table itself survived, not just the language's name.
    EXPECT_EQ(Strings::Text("menu.quit"), "Quit");
  }
}

// A data file's text field is a key English must have: an unknown one stops the read naming the
// file and the place.
TEST_F(StringsTest, AnUnknownKeyInADataFileIsRefusedNamingTheFileAndThePlace) {
  std::string text = ReadAll(FrontData::File(test::AssetDir()));
  const std::string from = "\"play\": \"front.menu.play\"";
  ASSERT_NE(text.find(from), std::string::npos);
  // Only two letters are swapped in the otherwise shipped text, so the refusal can come from
  // nothing but this key. The assertion above matters: replacing at npos would throw.
  text.replace(text.find(from), from.size(), "\"play\": \"front.menu.plya\"");
  FrontData d;
  std::string error;
  EXPECT_FALSE(FrontData::Parse(text, "front.json", d, error));
  EXPECT_EQ(error, "front.json: texts.menu.play: unknown strings key \"front.menu.plya\" (not in strings/en.json)");
}

}  // namespace
}  // namespace sky
