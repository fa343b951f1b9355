/*
 * Reads advertising unit ids from JSON and checks what is accepted, what is refused and with which
 * message. Load takes a path and Parse takes text plus the name to use in messages; both fill a
 * caller's MaxAdIDs and report through an error string. The last test covers the placeholder check
 * that the shipped file's ids have to get past.
 */
#include "game/services/MaxAdIDs.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(AdConfigFile, TheShippedFileServesSimulatedUnits) {
  MaxAdIDs ids;
  std::string error;
  ASSERT_TRUE(MaxAdIDs::Load(test::AssetDir() / "data" / "ads.json", ids, error)) << error;
  ASSERT_EQ(ids.platformBasedIDs.size(), 1u);
  const PlatformBasedIDs& a = ids.platformBasedIDs[0];
  EXPECT_EQ(a.platformType, PlatformType::Android);
  // An empty id counts as a placeholder too, so this also catches a unit left out of the file.
  for (const std::string* id : {&a.InterstitialAdUnitId, &a.RewardedAdUnitId, &a.OpenAppAdUnitId})
    EXPECT_FALSE(IsPlaceholderAdUnit(*id)) << *id;
}

TEST(AdConfigFile, BadFilesAreRefusedNamingThePlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message gives the file, then the path to the member with its array index, then the
  // reason; "(file)" stands for the top level. Unknown members are refused, so a shortened key
  // such as "Rewarded" is reported rather than ignored.
  for (Case c : {Case{"[1]", "ads.json: (file): expected an object"}, Case{"{", "ads.json: (file): not valid JSON"},
                 Case{R"({"SdkKey": 3})", "ads.json: SdkKey: expected a text, got 3"},
                 Case{R"({"sdk": "x"})", "ads.json: sdk: unknown member"},
                 Case{R"({"platformBasedIDs": [{"InterstitialAdUnitId": "x"}]})",
                      "ads.json: platformBasedIDs[0]: missing \"platformType\""},
                 Case{R"({"platformBasedIDs": [{"platformType": "Windows"}]})",
                      "ads.json: platformBasedIDs[0].platformType: unknown platform \"Windows\" (known: Android, iOS)"},
                 Case{R"({"platformBasedIDs": [{"platformType": "iOS", "RewardedAdUnitId": false}]})",
                      "ads.json: platformBasedIDs[0].RewardedAdUnitId: expected a text, got false"},
                 Case{R"({"platformBasedIDs": [{"platformType": "iOS", "Rewarded": "x"}]})",
                      "ads.json: platformBasedIDs[0].Rewarded: unknown member"}}) {
    MaxAdIDs ids;
    // A value set beforehand shows whether a failed parse wrote into the caller's object.
    ids.SdkKey = "untouched";
    std::string error;
    EXPECT_FALSE(MaxAdIDs::Parse(c.text, "ads.json", ids, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(ids.SdkKey, "untouched") << "a refused file changes nothing";
  }
}

TEST(AdConfigFile, PlaceholdersAreRecognised) {
  for (const char* p : {"", "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE", "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE"})
    EXPECT_TRUE(IsPlaceholderAdUnit(p)) << p;
  // "ENTER_" and "ENTER_X" begin like a placeholder but are not one, so the prefix alone must not
  // decide.
  for (const char* p : {"skyhop-sim-rewarded", "ENTER_", "ENTER_X", "ca-app-pub-1/2"})
    EXPECT_FALSE(IsPlaceholderAdUnit(p)) << p;
}

}  // namespace
}  // namespace sky
