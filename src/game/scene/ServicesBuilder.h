#pragma once
// The services in the islands scene: the ad, analytics, remote-config, connectivity,
// reminder and review managers, and their panels (the "Ad is coming in" warning, the reward
// popup after an interstitial, the ad-loading panel with its retry, the no-connection panel
// with its retry). Places, words, colours, the ad pacing and the reminder days are
// assets/data/services.json; the ad unit ids are assets/data/ads.json.
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"
#include "game/services/MaxAdIDs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class AdLoading;
class AdsRespnseHandle;
class AnalyticsManager;
class AndroidReviewManager;
class Button;
class InternetManager;
class MaxAdManager;
class NotificationEnabler;
class RemoteConfigManager;
struct IslandsBuild;
struct SceneContext;

struct AdPacingData {
  SKY_RECORD(AdPacingData)
  bool isTimeBaseAd = true;
  int timeForEventAd = 45;
  int AutoShowTime = 150;
  template <typename V>
  static void Fields(V& v) {
    v("isTimeBaseAd", &AdPacingData::isTimeBaseAd);
    v("timeForEventAd", &AdPacingData::timeForEventAd);
    v("AutoShowTime", &AdPacingData::AutoShowTime);
  }
  static void Reflect(Reflector<AdPacingData>& r) { ReflectFields(r); }
};

struct AdWarningData {
  SKY_RECORD(AdWarningData)
  UiBoxData panel;
  UiTextData text;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &AdWarningData::panel);
    v("text", &AdWarningData::text);
  }
  static void Reflect(Reflector<AdWarningData>& r) { ReflectFields(r); }
};

struct InterstitialRewardData {
  SKY_RECORD(InterstitialRewardData)
  UiBoxData dim;    // over the whole screen, behind the box: takes the taps around it
  UiBoxData panel;  // the box; the title and the claim are laid out inside it
  UiTextData title;
  UiButtonData claim;
  template <typename V>
  static void Fields(V& v) {
    v("dim", &InterstitialRewardData::dim);
    v("panel", &InterstitialRewardData::panel);
    v("title", &InterstitialRewardData::title);
    v("claim", &InterstitialRewardData::claim);
  }
  static void Reflect(Reflector<InterstitialRewardData>& r) { ReflectFields(r); }
};

// A modal panel over a dimmed screen: a title, a message, a busy line and its retry.
struct RetryPanelData {
  SKY_RECORD(RetryPanelData)
  UiBoxData dim;
  UiBoxData panel;
  UiTextData title;
  UiTextData message;
  UiTextData busy;
  UiButtonData tryAgain;
  template <typename V>
  static void Fields(V& v) {
    v("dim", &RetryPanelData::dim);
    v("panel", &RetryPanelData::panel);
    v("title", &RetryPanelData::title);
    v("message", &RetryPanelData::message);
    v("busy", &RetryPanelData::busy);
    v("tryAgain", &RetryPanelData::tryAgain);
  }
  static void Reflect(Reflector<RetryPanelData>& r) { ReflectFields(r); }
};

// The ad-loading panel: a retry panel that the player may also close, giving up the offer.
struct AdLoadingData {
  SKY_RECORD(AdLoadingData)
  RetryPanelData retry;
  UiButtonData close;
  template <typename V>
  static void Fields(V& v) {
    v("retry", &AdLoadingData::retry);
    v("close", &AdLoadingData::close);
  }
  static void Reflect(Reflector<AdLoadingData>& r) { ReflectFields(r); }
};

struct ServicesData {
  SKY_RECORD(ServicesData)
  AdPacingData adPacing;
  std::vector<int32_t> reminderDays;  // the reminders' delays in days, in order
  AdWarningData adWarning;
  InterstitialRewardData interstitialReward;
  AdLoadingData adLoading;
  RetryPanelData noInternet;
  template <typename V>
  static void Fields(V& v) {
    v("adPacing", &ServicesData::adPacing);
    v("reminderDays", &ServicesData::reminderDays);
    v("adWarning", &ServicesData::adWarning);
    v("interstitialReward", &ServicesData::interstitialReward);
    v("adLoading", &ServicesData::adLoading);
    v("noInternet", &ServicesData::noInternet);
  }
  static void Reflect(Reflector<ServicesData>& r) { ReflectFields(r); }

  // Reads the file and checks the values that must be in range.
  static bool Load(const std::filesystem::path& file, ServicesData& out, std::string& error);
  static bool Parse(std::string_view text, std::string_view fileName, ServicesData& out, std::string& error);
};

// What the services builders make, for the ones that follow.
struct ServicesBuild {
  ServicesData data;
  MaxAdIDs adIds;
  GameObject* root = nullptr;  // "Managers/Services"
  AnalyticsManager* analytics = nullptr;
  RemoteConfigManager* remoteConfig = nullptr;
  MaxAdManager* adManager = nullptr;
  AdsRespnseHandle* adPacing = nullptr;
  AdLoading* adLoading = nullptr;
  InternetManager* internet = nullptr;
  NotificationEnabler* reminders = nullptr;
  AndroidReviewManager* review = nullptr;
};

// services.json and ads.json; false with "FILE: PLACE: REASON" when one cannot be used.
bool LoadServicesData(const SceneContext& context, ServicesBuild& s, std::string& error);
void BuildServiceManagers(IslandsBuild& b, ServicesBuild& s);
void BuildAdWarningPanel(IslandsBuild& b, ServicesBuild& s);
void BuildInterstitialRewardPopup(IslandsBuild& b, ServicesBuild& s);
void BuildAdLoadingPanel(IslandsBuild& b, ServicesBuild& s);
void BuildNoInternetPanel(IslandsBuild& b, ServicesBuild& s);
// All of the above, in that order: the one call the islands scene makes.
bool BuildServices(IslandsBuild& b, std::string& error);

// For the builders of rewarded-ad buttons (refuel, recovery, double claim, unlock): the button
// is pressable only if a rewarded ad is ready whenever it is shown.
void MarkRewardedButton(Button& button);

}  // namespace sky
