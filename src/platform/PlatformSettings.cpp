/*
 * Turns the settings JSON into a PlatformSettings that starts out with its defaults and is
 * overwritten key by key. The small readers find a dotted path through Lookup and accept a value
 * only if its type and range fit. Their output argument is both the default and the result, so a
 * rejected value leaves it as it was. One bad entry therefore costs only its own setting, while
 * text that cannot be used as a JSON object gives the defaults throughout.
 */
#include "platform/PlatformSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/DataFile.h"

namespace sky {

namespace {

using Json = nlohmann::json;

// Looks up "a.b" and checks its type, logging what is wrong.
const Json* Lookup(const Json& root, std::string_view path) {
  // Walks one object level per dotted part. For "http.readTimeoutSeconds" the first dot is at 4,
  // so "http" is entered and start becomes 5; the rest has no dot, so its node is the answer. A
  // missing part, or a parent that is not an object, gives nullptr, which the readers treat as
  // "keep the default". The result points into root and is valid only while root lives.
  const Json* node = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return node;
}

// An absent key returns without a log line; only a value of another type is reported.
void ReadString(const Json& root, std::string_view path, std::string& out) {
  const Json* v = Lookup(root, path);
  if (!v) return;
  if (v->is_string())
    out = v->get<std::string>();
  else
    Log::Error("Platform settings: \"{}\" must be a text; using \"{}\"", path, out);
}

// Every number of the file is a time, an amount or a count: a million is far beyond any
// sensible value and keeps later conversions in range.
void ReadNumber(const Json& root, std::string_view path, double& out, double min, double max = 1e6) {
  const Json* v = Lookup(root, path);
  if (!v) return;
  // The type test must come first, because get<double> throws on a value such as a text. Both
  // bounds are inclusive.
  if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max)
    out = v->get<double>();
  else
    Log::Error("Platform settings: \"{}\" must be a number from {} to {}; using {}", path, min, max, out);
}

void ReadInt(const Json& root, std::string_view path, int& out, int min) {
  const Json* v = Lookup(root, path);
  if (!v) return;
  // The value is compared as a long long before it is narrowed, so 5000000000 is rejected instead
  // of being cut down to some int. A number written as 50.0 is rejected too, since the parser
  // stores it as floating point.
  if (v->is_number_integer() && v->get<long long>() >= min && v->get<long long>() <= 1'000'000)
    out = v->get<int>();
  else
    Log::Error("Platform settings: \"{}\" must be a whole number of at least {}; using {}", path, min, out);
}

void ReadBool(const Json& root, std::string_view path, bool& out) {
  const Json* v = Lookup(root, path);
  if (!v) return;
  if (v->is_boolean())
    out = v->get<bool>();
  else
    Log::Error("Platform settings: \"{}\" must be true or false; using {}", path, out);
}

void ReadFill(const Json& root, std::string_view path, AdFill& out) {
  // Seeded with the present choice, so an absent key or a value of the wrong type maps back to the
  // same choice and passes the test below.
  std::string text = out == AdFill::Fill ? "fill" : "nofill";
  ReadString(root, path, text);
  if (text == "fill")
    out = AdFill::Fill;
  else if (text == "nofill")
    out = AdFill::NoFill;
  else
    Log::Error("Platform settings: \"{}\" must be \"fill\" or \"nofill\"", path);
}

}  // namespace

PlatformSettings ParsePlatformSettings(std::string_view text) {
  PlatformSettings s;
  // Blank text is a normal case, meaning no settings were given, so it is not logged.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return s;
  // Measured on the raw text, so overly deep input is refused before a document tree is built from
  // it.
  if (JsonNestingDepth(text, kMaxJsonNesting) > kMaxJsonNesting) {
    Log::Error("Platform settings: lists and objects nest deeper than {}; using offline defaults", kMaxJsonNesting);
    return s;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("Platform settings: the file is not a JSON object; using offline defaults");
    return s;
  }
  ReadString(root, "services.countryLookupUrl", s.countryLookupUrl);
  ReadString(root, "services.analyticsCollectorUrl", s.analyticsCollectorUrl);
  ReadString(root, "services.remoteConfigUrl", s.remoteConfigUrl);
  ReadString(root, "services.remoteConfigFile", s.remoteConfigFile);
  ReadNumber(root, "http.connectTimeoutSeconds", s.httpConnectTimeoutSeconds, 0.001);
  ReadNumber(root, "http.readTimeoutSeconds", s.httpReadTimeoutSeconds, 0.001);

  // Presence is tested first so that an absent key leaves networkMode empty;
  // InstallPlatformServices then chooses by the kind of run. An unknown word is logged and leaves
  // it empty as well.
  if (Lookup(root, "network.mode")) {
    std::string mode;
    ReadString(root, "network.mode", mode);
    if (mode == "device")
      s.networkMode = NetworkMode::Device;
    else if (mode == "online")
      s.networkMode = NetworkMode::Online;
    else if (mode == "offline")
      s.networkMode = NetworkMode::Offline;
    else
      Log::Error("Platform settings: \"network.mode\" must be \"device\", \"online\" or \"offline\"");
  }
  if (Lookup(root, "clock.startUtc")) {
    std::string start;
    ReadString(root, "clock.startUtc", start);
    // Text that does not parse leaves clockStartUtc empty, the same state as an absent key.
    s.clockStartUtc = ParseUtcIso8601(start);
    if (!s.clockStartUtc) Log::Error("Platform settings: \"clock.startUtc\" is not an ISO 8601 time: \"{}\"", start);
  }

  ReadFill(root, "ads.interstitial", s.ads.interstitial);
  ReadFill(root, "ads.rewarded", s.ads.rewarded);
  ReadFill(root, "ads.appOpen", s.ads.appOpen);
  // Zero is allowed for the ad times, unlike the HTTP timeouts above, which need at least 0.001.
  ReadNumber(root, "ads.latencySeconds", s.ads.latencySeconds, 0);
  ReadNumber(root, "ads.initLatencySeconds", s.ads.initLatencySeconds, 0);
  ReadNumber(root, "ads.interstitialSeconds", s.ads.interstitialSeconds, 0);
  ReadNumber(root, "ads.rewardedSeconds", s.ads.rewardedSeconds, 0);
  ReadNumber(root, "ads.revenue", s.ads.revenue, 0);
  ReadString(root, "ads.networkName", s.ads.networkName);

  ReadString(root, "analytics.dependencies", s.analyticsDependencies);
  ReadNumber(root, "analytics.uploadIntervalSeconds", s.analyticsUploadIntervalSeconds, 0.1);
  ReadInt(root, "analytics.batchSize", s.analyticsBatchSize, 1);
  ReadInt(root, "remoteConfig.maxFetchesPerHour", s.remoteConfigMaxFetchesPerHour, 1);
  ReadBool(root, "review.fail", s.reviewFails);
  return s;
}

// An unreadable file is no failure for the caller, who gets usable settings either way.
PlatformSettings LoadPlatformSettingsFile(const std::string& path) {
  Result<std::string> text = ReadDataFile(path);
  if (!text) {
    Log::Error("Platform settings: cannot read {} (it {}); using offline defaults", path, text.Error());
    return PlatformSettings{};
  }
  return ParsePlatformSettings(text.Value());
}

}  // namespace sky
