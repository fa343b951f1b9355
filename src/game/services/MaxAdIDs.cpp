/*
 * Turns the JSON ad configuration into a MaxAdIDs record and recognises ids that were left
 * unfilled. Load reads the file and passes its text to Parse, which checks each member's name and
 * type as it goes and stops at the first problem. The caller's record is replaced only after the
 * whole text has passed.
 */
#include "game/services/MaxAdIDs.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sky {

void PlatformBasedIDs::Reflect(Reflector<PlatformBasedIDs>& r) {
  r.Field("platformType", &PlatformBasedIDs::platformType);
  r.Field("admobAppId", &PlatformBasedIDs::admobAppId);
  r.Field("InterstitialAdUnitId", &PlatformBasedIDs::InterstitialAdUnitId);
  r.Field("RewardedAdUnitId", &PlatformBasedIDs::RewardedAdUnitId);
  r.Field("OpenAppAdUnitId", &PlatformBasedIDs::OpenAppAdUnitId);
  r.Field("RewardedInterstitialAdUnitId", &PlatformBasedIDs::RewardedInterstitialAdUnitId);
  r.Field("BannerAdUnitId", &PlatformBasedIDs::BannerAdUnitId);
  r.Field("MRecAdUnitId", &PlatformBasedIDs::MRecAdUnitId);
}

void MaxAdIDs::Reflect(Reflector<MaxAdIDs>& r) {
  r.Field("SdkKey", &MaxAdIDs::SdkKey);
  r.Field("platformBasedIDs", &MaxAdIDs::platformBasedIDs);
}

bool IsPlaceholderAdUnit(std::string_view id) {
  if (id.empty()) return true;
  // The minimum of 11 is the 6 characters of the prefix plus the 5 of the suffix, so the two
  // cannot share an underscore: "ENTER_HERE" has 10 and is no placeholder. It is tested first
  // because the subtraction below would wrap around for an id shorter than 5.
  return id.size() >= 11 && id.substr(0, 6) == "ENTER_" && id.substr(id.size() - 5) == "_HERE";
}

namespace {

// The result is false in each case, so Parse can record the reason and leave in one statement.
bool Fail(std::string& error, std::string_view file, const std::string& where, const std::string& what) {
  error = std::string(file) + ": " + where + ": " + what;
  return false;
}

}  // namespace

bool MaxAdIDs::Parse(std::string_view text, std::string_view fileName, MaxAdIDs& out, std::string& error) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return Fail(error, fileName, "(file)", "not valid JSON");
  if (!root.is_object()) return Fail(error, fileName, "(file)", "expected an object");
  // Filled separately so that a failure halfway leaves out untouched. A top-level member absent
  // from the text keeps its default.
  MaxAdIDs ids;
  for (auto& [key, value] : root.items()) {
    if (key == "SdkKey") {
      if (!value.is_string()) return Fail(error, fileName, "SdkKey", "expected a text, got " + value.dump());
      ids.SdkKey = value.get<std::string>();
    } else if (key == "platformBasedIDs") {
      if (!value.is_array()) return Fail(error, fileName, "platformBasedIDs", "expected a list, got " + value.dump());
      for (size_t i = 0; i < value.size(); ++i) {
        const std::string where = "platformBasedIDs[" + std::to_string(i) + "]";
        const nlohmann::json& e = value[i];
        if (!e.is_object()) return Fail(error, fileName, where, "expected an object, got " + e.dump());
        // Starts with the placeholders, so an omitted id stays one, while an id given as ""
        // replaces it with an empty text.
        PlatformBasedIDs entry;
        // The two arrays run in parallel: names[n] is the JSON member stored through texts[n]. A
        // new id needs an entry at the same position in both, or texts land in the wrong field.
        std::string* texts[] = {&entry.admobAppId,      &entry.InterstitialAdUnitId,         &entry.RewardedAdUnitId,
                                &entry.OpenAppAdUnitId, &entry.RewardedInterstitialAdUnitId, &entry.BannerAdUnitId,
                                &entry.MRecAdUnitId};
        const char* names[] = {"admobAppId",      "InterstitialAdUnitId",         "RewardedAdUnitId",
                               "OpenAppAdUnitId", "RewardedInterstitialAdUnitId", "BannerAdUnitId",
                               "MRecAdUnitId"};
        // Required although the field has a default; otherwise an entry without it would silently
        // count as Android.
        if (!e.contains("platformType")) return Fail(error, fileName, where, "missing \"platformType\"");
        for (auto& [k, v] : e.items()) {
          if (k == "platformType") {
            if (!v.is_string() || !EnumFromString(v.get<std::string>(), entry.platformType))
              return Fail(error, fileName, where + ".platformType",
                          "unknown platform " + v.dump() + " (known: Android, iOS)");
            continue;
          }
          bool known = false;
          for (size_t n = 0; n < std::size(names); ++n) {
            if (k != names[n]) continue;
            known = true;
            // An empty id is allowed: it keeps the manager's own value.
            if (!v.is_string()) return Fail(error, fileName, where + "." + k, "expected a text, got " + v.dump());
            *texts[n] = v.get<std::string>();
          }
          if (!known) return Fail(error, fileName, where + "." + k, "unknown member");
        }
        ids.platformBasedIDs.push_back(std::move(entry));
      }
    } else {
      return Fail(error, fileName, key, "unknown member");
    }
  }
  out = std::move(ids);
  return true;
}

bool MaxAdIDs::Load(const std::filesystem::path& file, MaxAdIDs& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.filename().string() + ": cannot be read (" + file.string() + ")";
    return false;
  }
  std::ostringstream text;
  // The whole file is taken in one go, unchanged, as the stream was opened in binary mode.
  text << in.rdbuf();
  return Parse(text.str(), file.filename().string(), out, error);
}

}  // namespace sky
