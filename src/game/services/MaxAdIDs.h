#pragma once
// The ad configuration: the SDK key and, per platform, the ad unit ids. Kept as data
// (assets/data/ads.json); the placeholders below are what a configuration not yet filled in
// holds, and a unit left at its placeholder is never asked for.
#include "engine/Reflect.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class PlatformType : int32_t { Android = 0, iOS = 1 };
SKY_ENUM_NAMES(PlatformType, {PlatformType::Android, "Android"}, {PlatformType::iOS, "iOS"});

struct PlatformBasedIDs {
  SKY_RECORD(PlatformBasedIDs)
  PlatformType platformType = PlatformType::Android;
  std::string admobAppId = "ENTER_ADMOB_APP_ID_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  std::string OpenAppAdUnitId = "ENTER_OPENAPP_AD_UNIT_ID_HERE";
  std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";

  static void Reflect(Reflector<PlatformBasedIDs>& r);
};

struct MaxAdIDs {
  SKY_RECORD(MaxAdIDs)
  std::string SdkKey = "ENTER_SDK_KEY_HERE";
  std::vector<PlatformBasedIDs> platformBasedIDs;

  static void Reflect(Reflector<MaxAdIDs>& r);

  // Reads the configuration strictly: a wrong type, an unknown member or platform is refused
  // as a whole, naming the file and the place ("ads.json: platformBasedIDs[0].RewardedAdUnitId: ...").
  static bool Parse(std::string_view text, std::string_view fileName, MaxAdIDs& out, std::string& error);
  static bool Load(const std::filesystem::path& file, MaxAdIDs& out, std::string& error);
};

// An "ENTER_..._HERE" text or an empty one: a unit id nobody filled in.
bool IsPlaceholderAdUnit(std::string_view id);

}  // namespace sky
