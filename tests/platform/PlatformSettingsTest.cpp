/*
 * Pins down how the settings text becomes a PlatformSettings: what the defaults are, which keys
 * are read, and what happens to values that make no sense. Parsing gives a usable result in each
 * case here, falling back to the default value by value and reporting through the log, so the
 * tests read both the returned struct and a LogCapture.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/PlatformSettings.h"

namespace sky {
namespace {

TEST(PlatformSettings, MissingOrEmptyGivesOfflineDefaults) {
  LogCapture log;
  PlatformSettings s = ParsePlatformSettings("");
  EXPECT_TRUE(s.countryLookupUrl.empty());
  EXPECT_TRUE(s.analyticsCollectorUrl.empty());
  // No network mode is set at all, which differs from a mode that was given, such as Offline.
  EXPECT_FALSE(s.networkMode);
  EXPECT_EQ(s.ads.rewarded, AdFill::Fill);
  // An empty text is a normal case and stays silent, whereas the unreadable file below is logged.
  EXPECT_TRUE(log.Lines().empty());
  PlatformSettings missing = LoadPlatformSettingsFile("/nonexistent/skyhop-settings.json");
  EXPECT_TRUE(missing.remoteConfigUrl.empty());
  EXPECT_TRUE(log.ContainsPart("cannot read /nonexistent/skyhop-settings.json"));
}

// Most values here differ from the defaults, so a key that was not read would show: the latency is
// 0.25 where the default is 1.0, the batch size 10 where it is 50.
TEST(PlatformSettings, ReadsEveryGroup) {
  PlatformSettings s = ParsePlatformSettings(R"({
    "services": {"countryLookupUrl": "http://127.0.0.1:8080", "analyticsCollectorUrl": "http://c/collect",
                 "remoteConfigUrl": "http://r/config", "remoteConfigFile": "remote.json"},
    "http": {"connectTimeoutSeconds": 1.5, "readTimeoutSeconds": 2},
    "network": {"mode": "offline"},
    "clock": {"startUtc": "2024-05-01T07:59:00Z"},
    "ads": {"interstitial": "nofill", "rewarded": "fill", "latencySeconds": 0.25, "rewardedSeconds": 3},
    "analytics": {"dependencies": "missing", "uploadIntervalSeconds": 5, "batchSize": 10},
    "remoteConfig": {"maxFetchesPerHour": 3},
    "review": {"fail": true}
  })");
  EXPECT_EQ(s.countryLookupUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(s.analyticsCollectorUrl, "http://c/collect");
  EXPECT_EQ(s.remoteConfigUrl, "http://r/config");
  EXPECT_EQ(s.remoteConfigFile, "remote.json");
  EXPECT_DOUBLE_EQ(s.httpConnectTimeoutSeconds, 1.5);
  EXPECT_EQ(s.networkMode, NetworkMode::Offline);
  EXPECT_EQ(FormatUtcIso8601(*s.clockStartUtc), "2024-05-01T07:59:00.000Z");
  EXPECT_EQ(s.ads.interstitial, AdFill::NoFill);
  EXPECT_DOUBLE_EQ(s.ads.latencySeconds, 0.25);
  EXPECT_DOUBLE_EQ(s.ads.rewardedSeconds, 3);
  EXPECT_EQ(s.analyticsDependencies, "missing");
  EXPECT_EQ(s.analyticsBatchSize, 10);
  EXPECT_EQ(s.remoteConfigMaxFetchesPerHour, 3);
  EXPECT_TRUE(s.reviewFails);
}

TEST(PlatformSettings, BadJsonOrBadValuesAreLoggedAndDefaulted) {
  {
    // Kept in its own block so that this message is not among the lines counted at the end of the
    // test.
    LogCapture log;
    PlatformSettings s = ParsePlatformSettings("{ \"services\": ");
    EXPECT_TRUE(log.Contains("Platform settings: the file is not a JSON object; using offline defaults"));
    EXPECT_TRUE(s.countryLookupUrl.empty());
  }
  LogCapture log;
  PlatformSettings s = ParsePlatformSettings(
      R"({"services": {"countryLookupUrl": 42}, "ads": {"rewarded": "sometimes", "latencySeconds": -1},
          "analytics": {"batchSize": 2.5}, "network": {"mode": "wifi"}, "clock": {"startUtc": "tomorrow"},
          "http": {"readTimeoutSeconds": 1e300}})");
  EXPECT_TRUE(s.countryLookupUrl.empty());
  EXPECT_EQ(s.ads.rewarded, AdFill::Fill);
  // A negative latency is replaced by the default and not raised to 0.
  EXPECT_DOUBLE_EQ(s.ads.latencySeconds, 1.0);
  // 2.5 is not cut to 2; a batch size that is not whole gives the default.
  EXPECT_EQ(s.analyticsBatchSize, 50);
  EXPECT_FALSE(s.networkMode);
  EXPECT_FALSE(s.clockStartUtc);
  EXPECT_DOUBLE_EQ(s.httpReadTimeoutSeconds, 10.0);  // out of range: the default stays
  EXPECT_TRUE(log.Contains("Platform settings: \"services.countryLookupUrl\" must be a text; using \"\""));
  EXPECT_TRUE(log.Contains("Platform settings: \"ads.rewarded\" must be \"fill\" or \"nofill\""));
  // One line for each of the seven bad values: the lookup address, rewarded, latency, batch size,
  // network mode, start time and read timeout.
  EXPECT_EQ(log.Lines().size(), 7u);
}

}  // namespace
}  // namespace sky
