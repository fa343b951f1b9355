/*
 * Turns string keys into texts of the active language and can turn a text already shown into its
 * counterpart after a language switch. Use loads the tables and Index builds the way back from
 * text to key. Format, Plural, Money and Clock each describe their text as a Recipe, have Make
 * produce it and file the recipe under the result with Remember. Retranslate looks a shown text up
 * in the index first and among the recipes second. All of this shares one State, filled with
 * English on first need if Use has not been called.
 */
#include "game/core/Strings.h"

#include "engine/Log.h"
#include "platform/DataFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_map>

#ifndef SKYHOP_ASSET_DIR
// Used when the build defines no folder; the SKYHOP_ASSETS environment variable overrides either
// one in EnsureLoaded.
#define SKYHOP_ASSET_DIR "assets"
#endif

namespace sky {

namespace strings {

bool ParseTable(std::string_view text, std::string_view fileName, Table& out, std::string& error) {
  nlohmann::json root;
  if (!ParseDataJson(text, fileName, root, error)) return false;
  if (!root.is_object()) {
    error = std::string(fileName) + ": expected an object of \"key\": \"text\", got " + JsonExcerpt(root);
    return false;
  }
  // Entries are gathered apart and moved to `out` only after the last one passes, so a bad entry
  // leaves the caller's table as it was.
  Table fresh;
  for (auto& [key, value] : root.items()) {
    if (!value.is_string()) {
      error = std::string(fileName) + ": " + key + ": expected a text, got " + JsonExcerpt(value);
      return false;
    }
    if (!IsKey(key)) {
      error = std::string(fileName) + ": " + key + ": a key is lower-case first and dotted, such as \"menu.play\"";
      return false;
    }
    fresh.emplace(key, value.get<std::string>());
  }
  out = std::move(fresh);
  return true;
}

bool ReadTable(const std::filesystem::path& file, Table& out, std::string& error) {
  std::string text;
  if (!ReadDataFile(file, text, error)) return false;
  return ParseTable(text, file.string(), out, error);
}

std::filesystem::path Folder(const std::filesystem::path& assetDir) { return assetDir / "data" / "strings"; }

std::vector<std::string> Shipped(const std::filesystem::path& assetDir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception. Directory order is unspecified, hence the sort below.
  for (const auto& entry : std::filesystem::directory_iterator(Folder(assetDir), ec)) {
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The stored choice must match a shipped name exactly; device locales are cut at the first
// separator and lower-cased, so "de-AT" and "DE_de.UTF-8" both ask for "de". The first shipped
// match in the device's order wins.
std::string Choose(std::string_view stored, const std::vector<std::string>& deviceLocales,
                   const std::vector<std::string>& shipped) {
  auto isShipped = [&](std::string_view lang) {
    return std::find(shipped.begin(), shipped.end(), lang) != shipped.end();
  };
  if (!stored.empty() && isShipped(stored)) return std::string(stored);
  for (const std::string& locale : deviceLocales) {
    std::string lang;
    for (char c : locale) {
      if (c == '-' || c == '_' || c == '.' || c == '@') break;
      lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!lang.empty() && isShipped(lang)) return lang;
  }
  return "en";
}

// Upper case is allowed after the first character, so "cargo.Medicine" is a key, while
// "Menu.play", "menu", "menu." and "menu..play" are not.
bool IsKey(std::string_view text) {
  if (text.empty() || !std::islower(static_cast<unsigned char>(text.front()))) return false;
  bool dotted = false;
  char last = 0;
  for (char c : text) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    if (c == '.') {
      if (last == '.') return false;
      dotted = true;
    } else if (!word) {
      return false;
    }
    last = c;
  }
  return dotted && last != '.';
}

bool Resolve(std::string_view value, std::string& out, std::string& why) {
  // Bytes with the high bit set count as letters, so a text in a non-Latin script is noted as a
  // literal, while "100" or "--" passes without a note.
  const bool letters = std::any_of(value.begin(), value.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
  });
  if (!letters || !IsKey(value)) {
    if (letters) Strings::NoteLiteral(value);
    out = std::string(value);
    return true;
  }
  // Whatever has the shape of a key must exist in English: a literal such as "v1.2" also has that
  // shape and is refused unless the table holds it.
  if (!Strings::Known(value)) {
    why = "unknown strings key \"" + std::string(value) + "\" (not in strings/en.json)";
    return false;
  }
  out = Strings::Text(value);
  return true;
}

}  // namespace strings

namespace {

// How a composed text was made, so it can be made again in another language.
struct Recipe;
// A template's value, with how it was made when it was composed too ("3 Batteries" inside
// "we still need ..."): the same count then picks the same form in the new language.
struct Value {
  std::string name, text;
  // Null for a plain value. A shared_ptr can point to Recipe while it is only declared, which lets
  // recipes nest.
  std::shared_ptr<const Recipe> made;
};
struct Recipe {
  enum Kind { kFormat, kPlural, kMoney, kClock } kind = kFormat;
  std::string key;
  std::vector<Value> args;
  // The count of a plural, the amount of money or the seconds of a clock, depending on `kind`.
  long long count = 0;
};

struct State {
  std::filesystem::path assetDir;
  std::string language = "en";
  std::map<std::string, strings::Table> tables;  // every language read so far
  // From a text shown whole to its key, across the loaded languages; rebuilt by Index.
  std::unordered_map<std::string, std::string> keyOfText;
  // Keyed by the composed text itself, since that text is all Retranslate is given.
  std::unordered_map<std::string, Recipe> recipes;
  std::set<std::string, std::less<>> missingLogged;
  std::vector<std::string> literals;
  // Goes up when Use switches to a different language; the first load does not count.
  int changes = 0;
  bool loaded = false;
};

State& S() {
  static State state;
  return state;
}

constexpr size_t kMaxRecipes = 4096;

void Index(State& s) {
  s.keyOfText.clear();
  // The active language first: where two keys share a text, the one it knows wins.
  // A plural form or a number format is only ever part of a composed text, never shown alone.
  auto alone = [](const std::string& key) {
    auto ends = [&](std::string_view end) {
      return key.size() > end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    return key.rfind("format.", 0) != 0 && !ends(".one") && !ends(".other");
  };
  auto add = [&](const strings::Table& t) {
    for (const auto& [key, text] : t)
      if (!text.empty() && alone(key)) s.keyOfText.emplace(text, key);
  };
  // emplace keeps an existing entry, which is what gives the first table its priority; adding the
  // active language again in the loop below changes nothing.
  if (auto it = s.tables.find(s.language); it != s.tables.end()) add(it->second);
  // The other languages are needed because, right after a switch, texts on screen are still in the
  // old one.
  for (const auto& [lang, t] : s.tables) add(t);
}

// Tests and tools read data files without a session: English from the source tree then.
void EnsureLoaded() {
  // Use must not call back into anything that ensures loading, because `loaded` is still false
  // while it runs.
  State& s = S();
  if (s.loaded) return;
  std::filesystem::path dir = SKYHOP_ASSET_DIR;
  if (const char* env = std::getenv("SKYHOP_ASSETS"); env && *env) dir = env;
  std::string error;
  if (!Strings::Use(dir, "en", error)) {
    Log::Error("The strings cannot be read: {}", error);
    s.loaded = true;  // said once; every text answers empty
  }
}

// The pointer leads into the table and is good only until Use or Reset replaces the tables.
const std::string* Find(const State& s, const std::string& lang, std::string_view key) {
  auto t = s.tables.find(lang);
  if (t == s.tables.end()) return nullptr;
  auto it = t->second.find(key);
  return it == t->second.end() ? nullptr : &it->second;
}

std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& args) {
  for (const auto& [name, value] : args) {
    const std::string mark = "{" + name + "}";
    // The search resumes after the inserted value, so a value containing its own mark cannot loop
    // forever. Marks of later arguments are still filled inside values inserted earlier, and a
    // mark without an argument stays in the text.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

std::vector<Value> Own(const std::vector<strings::Arg>& args) {
  const State& s = S();
  std::vector<Value> out;
  out.reserve(args.size());
  for (const auto& [name, text] : args) {
    // An argument is recognised as composed by its text alone. The recipe is copied, so it
    // outlives a clearing of the recipe table.
    auto it = s.recipes.find(text);
    out.push_back({name, text, it == s.recipes.end() ? nullptr : std::make_shared<const Recipe>(it->second)});
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> Texts(const std::vector<Value>& args) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(args.size());
  for (const Value& v : args) out.emplace_back(v.name, v.text);
  return out;
}

std::string Remember(std::string shown, Recipe recipe) {
  State& s = S();
  // At the cap the whole table is dropped; texts composed earlier and still on screen then come
  // back unchanged from Retranslate.
  if (s.recipes.size() >= kMaxRecipes) s.recipes.clear();
  // When two recipes give the same text, the latest one is kept.
  s.recipes.insert_or_assign(shown, std::move(recipe));
  return shown;
}

std::string Grouped(long long value, const std::string& separator) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the smallest long long, whose positive
  // counterpart does not fit the signed type.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before the
    // 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string Make(const Recipe& r) {
  switch (r.kind) {
    case Recipe::kPlural: {
      // Both shipped languages say "one" for exactly 1 and "other" for every other count.
      const std::string form = std::string(r.key) + (r.count == 1 ? ".one" : ".other");
      auto args = Texts(r.args);
      // Added last, so an argument the caller named "count" is filled in first and wins.
      args.emplace_back("count", Strings::Number(r.count));
      return Fill(Strings::Text(form), args);
    }
    case Recipe::kMoney:
      return Fill(Strings::Text("format.money"), {{"amount", Strings::Number(r.count)}});
    case Recipe::kClock: {
      // Negative time reads as zero. 3725 seconds give h 01, m 02 and s 05; hours do not wrap at
      // 24, so 90000 seconds give h 25.
      const long long t = std::max(0LL, r.count);
      auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
      return Fill(Strings::Text("format.clock"), {{"h", two(t / 3600)}, {"m", two((t / 60) % 60)}, {"s", two(t % 60)}});
    }
    case Recipe::kFormat:
      break;
  }
  return Fill(Strings::Text(r.key), Texts(r.args));
}

// `r` made again in the active language, its composed values first.
std::string MakeAgain(Recipe& r) {
  for (Value& v : r.args) {
    if (v.made) {
      // Other recipes may share `made`, so a copy is remade and then put in its place.
      Recipe inner = *v.made;
      v.text = MakeAgain(inner);
      v.made = std::make_shared<const Recipe>(std::move(inner));
    } else {
      // A plain value may itself be a table text, such as a name passed as an argument, and is
      // translated too; anything unknown stays as it is.
      v.text = Strings::Retranslate(v.text);
    }
  }
  return Make(r);
}

}  // namespace

bool Strings::Use(const std::filesystem::path& assetDir, const std::string& language, std::string& error) {
  State& s = S();
  const std::filesystem::path folder = strings::Folder(assetDir);
  // Tables already read are reused only for the same folder. Work goes on in a copy, so a failed
  // read below returns with the previous language still fully in place.
  std::map<std::string, strings::Table> tables =
      s.assetDir == assetDir ? s.tables : std::map<std::string, strings::Table>{};
  // English is loaded alongside any language because Text falls back to it and Known checks
  // against it.
  for (const std::string& lang : {std::string("en"), language}) {
    if (tables.count(lang)) continue;
    strings::Table t;
    if (!strings::ReadTable(folder / (lang + ".json"), t, error)) return false;
    tables.emplace(lang, std::move(t));
  }
  const bool change = s.loaded && s.language != language;
  s.assetDir = assetDir;
  s.tables = std::move(tables);
  s.language = language;
  s.loaded = true;
  s.missingLogged.clear();
  if (change) ++s.changes;
  // Has to follow the assignments above, as it reads the new language and tables. The recipes are
  // kept on purpose: Retranslate needs them to remake texts composed before the switch.
  Index(s);
  return true;
}

const std::string& Strings::Language() {
  EnsureLoaded();
  return S().language;
}

const std::filesystem::path& Strings::AssetDir() {
  EnsureLoaded();
  return S().assetDir;
}

int Strings::Changes() { return S().changes; }

bool Strings::Known(std::string_view key) {
  EnsureLoaded();
  return Find(S(), "en", key) != nullptr;
}

std::string Strings::Text(std::string_view key) {
  EnsureLoaded();
  State& s = S();
  if (const std::string* t = Find(s, s.language, key)) return *t;
  if (const std::string* t = Find(s, "en", key)) return *t;
  // The set lets a missing key be logged once until Use clears it, rather than at each call.
  if (s.missingLogged.emplace(key).second) Log::Error("No text for the key \"{}\"", std::string(key));
  return {};
}

std::string Strings::Format(std::string_view key, const std::vector<strings::Arg>& args) {
  Recipe r{Recipe::kFormat, std::string(key), Own(args), 0};
  // Composed before `r` is moved into the recipe table on the next line.
  std::string shown = Make(r);
  return Remember(std::move(shown), std::move(r));
}

// `key` comes without its form: Make adds ".one" for a count of 1 and ".other" for the rest, zero
// included.
std::string Strings::Plural(std::string_view key, long long count, const std::vector<strings::Arg>& args) {
  Recipe r{Recipe::kPlural, std::string(key), Own(args), count};
  std::string shown = Make(r);
  return Remember(std::move(shown), std::move(r));
}

// Not remembered, so Retranslate leaves a bare number alone; within Plural and Money it is grouped
// anew from the recipe's count.
std::string Strings::Number(long long value) { return Grouped(value, Text("format.thousands")); }

std::string Strings::Decimal(double value, int places) {
  places = std::clamp(places, 0, 6);
  if (!std::isfinite(value)) value = 0.0;
  long long scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  // With at most 6 places the scaled value stays within 9.0e18, just under the long long limit of
  // about 9.22e18.
  const double clamped = std::clamp(value, -9.0e12, 9.0e12);
  // Rounding the whole scaled value carries into the integer part: 1.999 with 2 places becomes
  // 200, shown as 2 and 00.
  const long long scaled = std::llround(std::fabs(clamped) * static_cast<double>(scale));
  std::string out = Grouped(scaled / scale, Text("format.thousands"));
  if (places > 0) {
    std::string frac = std::to_string(scaled % scale);
    // Zeros lost from the front of the fraction are put back: 3.05 with 2 places scales to 305,
    // whose remainder "5" becomes "05".
    out += Text("format.decimal") + std::string(static_cast<size_t>(places) - frac.size(), '0') + frac;
  }
  // A value that rounds to zero loses its minus: -0.004 with 2 places scales to 0.
  return clamped < 0 && scaled != 0 ? "-" + out : out;
}

std::string Strings::Money(long long value) {
  Recipe r{Recipe::kMoney, {}, {}, value};
  std::string shown = Make(r);
  return Remember(std::move(shown), std::move(r));
}

std::string Strings::Clock(long long totalSeconds) {
  Recipe r{Recipe::kClock, {}, {}, totalSeconds};
  std::string shown = Make(r);
  return Remember(std::move(shown), std::move(r));
}

std::string Strings::Retranslate(const std::string& shown) {
  if (shown.empty()) return shown;
  EnsureLoaded();
  State& s = S();
  if (auto it = s.keyOfText.find(shown); it != s.keyOfText.end()) return Text(it->second);
  auto it = s.recipes.find(shown);
  if (it == s.recipes.end()) return shown;
  // A copy, because MakeAgain changes it and can reach Remember through its plain values, which
  // may clear the table `it` points into.
  Recipe r = it->second;
  std::string again = MakeAgain(r);
  // Filed under the new text, so the next language switch can find it again.
  return Remember(std::move(again), std::move(r));
}

void Strings::NoteLiteral(std::string_view text) {
  State& s = S();
  // Repeats are stored as well, and after 256 entries further literals are dropped.
  if (s.literals.size() < 256) s.literals.emplace_back(text);
}

const std::vector<std::string>& Strings::Literals() { return S().literals; }

const strings::Table& Strings::TableOf(const std::string& language) {
  // Gives a language that has not been loaded an empty table to refer to; asking for it does not
  // read its file.
  static const strings::Table kNone;
  EnsureLoaded();
  auto it = S().tables.find(language);
  return it == S().tables.end() ? kNone : it->second;
}

// Ends the life of references handed out by Language, AssetDir, Literals and TableOf for loaded
// tables; the next lookup loads English afresh.
void Strings::Reset() { S() = State{}; }

}  // namespace sky
