#pragma once
// Every text a player reads, per language: assets/data/strings/<language>.json, one flat object
// of "key": "text" (keys such as "settings.title"). English ("en") is always read as well and
// answers any key the active language lacks, so a player never sees a key's name.
//
// Templates name their values in braces ("Ad is coming in {seconds}"); a key with plural forms
// is written twice, "KEY.one" and "KEY.other", and Plural picks by the language's rule. Numbers
// are grouped as the language writes them ("1,000" / "1.000").
//
// The table is process-wide: the data readers resolve a text field's key while they read, and
// the components that compose a text at run time ask it. A change of language keeps the old
// tables, so a text already on screen can be found again and said in the new language
// (Retranslate), whether it came from a key or a template.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

namespace strings {

using Table = std::map<std::string, std::string, std::less<>>;

// Parses one strings file: an object whose every member is a string. False with "FILE: REASON"
// or "FILE: KEY: REASON" in `error` (the place named as every data file names it).
bool ParseTable(std::string_view text, std::string_view fileName, Table& out, std::string& error);
bool ReadTable(const std::filesystem::path& file, Table& out, std::string& error);

// assets/data/strings/ under an asset folder.
std::filesystem::path Folder(const std::filesystem::path& assetDir);
// The languages shipped: the file names of the strings folder ("en", "es"), sorted.
std::vector<std::string> Shipped(const std::filesystem::path& assetDir);
// The language to use: the stored choice when it is shipped, else the first device locale
// ("es-ES", "es_MX.UTF-8", "es") whose language is shipped, else English.
std::string Choose(std::string_view stored, const std::vector<std::string>& deviceLocales,
                   const std::vector<std::string>& shipped);

// Whether `text` has the shape of a key: lower-case first, dotted, no spaces.
bool IsKey(std::string_view text);

// What a data file's text field holds: a key of English's table, whose text in the active
// language goes to `out`. A value not shaped as a key (a file written by hand for a test, a
// text without a letter such as "!" or "0") stands for itself; the shipped files hold only keys,
// which the strings test checks through Literals(). False with the reason for a key-shaped value
// English does not have.
bool Resolve(std::string_view value, std::string& out, std::string& why);

// A template's value: {"seconds", "3"}.
using Arg = std::pair<const char*, std::string>;

}  // namespace strings

namespace data {
// Marks a data record's member as a text the player reads, in its field list
// (`v("title", &MenuTexts::title, data::kText)`): the file gives a key of the strings table
// ("menu.play"), the record holds that key's text in the active language.
struct PlayerText {};
inline constexpr PlayerText kText{};
}  // namespace data

class Strings {
 public:
  // Reads English and `language` from `assetDir` and makes `language` active. False with the
  // file and place in `error`, the active table unchanged.
  static bool Use(const std::filesystem::path& assetDir, const std::string& language, std::string& error);
  // The active language ("en" until Use says otherwise) and its folder.
  static const std::string& Language();
  static const std::filesystem::path& AssetDir();
  // Bumped by every change of language after the first, so a screen knows it must say its texts again.
  static int Changes();

  // Whether English has `key` (a data file's key must be one).
  static bool Known(std::string_view key);
  // The text of `key` in the active language, else English, else empty (logged once).
  static std::string Text(std::string_view key);
  // `key`'s template with its {names} filled.
  static std::string Format(std::string_view key, const std::vector<strings::Arg>& args);
  // "KEY.one" or "KEY.other" for `count` by the active language's rule, with {count} and `args` filled.
  static std::string Plural(std::string_view key, long long count, const std::vector<strings::Arg>& args = {});
  // A whole number grouped by thousands as the language writes it.
  static std::string Number(long long value);
  // A number with `places` decimals (0 to 6), grouped, with the language's decimal mark.
  static std::string Decimal(double value, int places);
  // A sum of money, "$1,000" ("money" template).
  static std::string Money(long long value);
  // A countdown's "HH:MM:SS" as the language writes a time ("clock" template).
  static std::string Clock(long long totalSeconds);

  // `shown` said in the active language when it is a text of some loaded language (a key's
  // text, or a result of Format/Plural/Money/Clock); `shown` itself otherwise.
  static std::string Retranslate(const std::string& shown);

  // The texts with letters a data file gave for itself instead of a key, since the start.
  static const std::vector<std::string>& Literals();
  static void NoteLiteral(std::string_view text);

  // For tests: the loaded table of a language (empty when not loaded).
  static const strings::Table& TableOf(const std::string& language);
  // Forget everything loaded (tests that start from nothing).
  static void Reset();
};

}  // namespace sky
