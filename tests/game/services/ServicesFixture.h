/*
 * Builds the scene shared by the service tests and gives them handles to both ends: the managers
 * under test, and the doubles that stand for the ad network, analytics, remote config and
 * reachability. A test picks its variations through Options, advances time with Frame or Run, and
 * then reads the recorded events or the state of the UI objects. The raw pointers are handles for
 * the test and nothing here deletes them.
 */
#pragma once
// A scene with the platform doubles and the ad, analytics and remote-config managers wired as
// the islands scene wires them. Frames run the scene and then the platform, as a session does.
#include "engine/ui/Text.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MaxAdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/PlatformServices.h"
#include "support/TestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sky::test {

// The ad-unit ids the tests configure for the simulated ad network.
inline PlatformBasedIDs SimulatedAdUnits() {
  PlatformBasedIDs ids;
  ids.InterstitialAdUnitId = "sim-inter";
  ids.RewardedAdUnitId = "sim-rewarded";
  ids.OpenAppAdUnitId = "sim-appopen";
  return ids;
}

struct ServicesScene : TestScene {
  // One frame lasts 50 ms, so 20 frames make a second.
  static constexpr float kDt = 0.05f;

  SimulatedAdNetwork* ads = nullptr;
  RecordingAnalytics* analytics = nullptr;
  FakeRemoteConfig* remote = nullptr;
  SettableReachability* reach = nullptr;
  MaxAdManager* max = nullptr;
  AdsRespnseHandle* handle = nullptr;
  AdLoading* loading = nullptr;
  AnalyticsManager* analyticsManager = nullptr;
  RemoteConfigManager* remoteManager = nullptr;
  GameObject* warning = nullptr;
  Text* warningText = nullptr;
  GameObject* rewardPopup = nullptr;
  GameObject* loadingPanel = nullptr;
  GameObject* tryAgain = nullptr;
  GameObject* busy = nullptr;

  // The defaults give configured ad units, timed ads off and analytics present. An empty package
  // leaves MaxAdManager's own identifier as it is.
  struct Options {
    bool withIds = true;
    bool timed = false;
    int autoShow = 10;
    int eventInterval = 30;
    std::string package;
    bool withAnalytics = true;
  };

  ServicesScene() : ServicesScene(Options{}) {}
  explicit ServicesScene(Options o) {
    UsePlatformDoubles();
    ads = Double<SimulatedAdNetwork>();
    analytics = Double<RecordingAnalytics>();
    remote = Double<FakeRemoteConfig>();
    reach = Double<SettableReachability>();

    GameObject* canvas = scene->CreateGameObject("Canvas");
    warning = scene->CreateGameObject("AdWarning", &canvas->transform());
    warningText = scene->CreateGameObject("Text", &warning->transform())->AddComponent<Text>();
    warning->SetActive(false);
    rewardPopup = scene->CreateGameObject("InterstitialReward", &canvas->transform());
    rewardPopup->SetActive(false);
    loadingPanel = scene->CreateGameObject("AdLoadingPanel", &canvas->transform());
    tryAgain = scene->CreateGameObject("TryAgain", &loadingPanel->transform());
    busy = scene->CreateGameObject("Loading", &loadingPanel->transform());
    loadingPanel->SetActive(false);

    // Without analytics both manager pointers stay null, so such a test must not use them. The
    // analytics and remote-config doubles are there either way.
    if (o.withAnalytics) {
      GameObject* a = scene->CreateGameObject("Analytics");
      analyticsManager = a->AddComponent<AnalyticsManager>();
      remoteManager = a->AddComponent<RemoteConfigManager>();
    }

    GameObject* adsGo = scene->CreateGameObject("Ads");
    // The object is off while its components get their ids, references and pacing values, and is
    // switched on as the last step. Whatever activation sets off therefore finds the wiring
    // complete; set a new field before that step.
    adsGo->SetActive(false);
    max = adsGo->AddComponent<MaxAdManager>();
    if (!o.package.empty()) max->packageIdentifier = o.package;
    if (o.withIds) max->maxAdIDs.platformBasedIDs.push_back(SimulatedAdUnits());
    handle = adsGo->AddComponent<AdsRespnseHandle>();
    handle->CorvaneAdManage = Ref<MaxAdManager>(max);
    handle->isTimeBaseAd = o.timed;
    handle->AutoShowTime = o.autoShow;
    handle->timeForEventAd = o.eventInterval;
    handle->interruptiveADPanel = Ref<GameObject>(warning);
    handle->IntersititialRewardPopUP = Ref<GameObject>(rewardPopup);
    loading = adsGo->AddComponent<AdLoading>();
    loading->loadingPanel = Ref<GameObject>(loadingPanel);
    loading->state1 = {Ref<GameObject>(tryAgain)};
    loading->state2 = Ref<GameObject>(busy);
    adsGo->SetActive(true);
  }

  // Hides the base class's Frame to give it the default step.
  void Frame(float dt = kDt) { TestScene::Frame(dt); }
  // Runs frames until `seconds` of real time have passed.
  void Run(double seconds, float dt = kDt) {
    // Rounds to the nearest frame but runs at least one: 1.0 s gives 20 frames, while 0.01 s
    // rounds to 0 and still gives one.
    const int n = std::max(1, static_cast<int>(std::lround(seconds / dt)));
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  double Now() const { return scene->time().time; }

  // Copies the names in the order of SentEvents, so a test can compare whole sequences.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (auto& e : analytics->SentEvents()) out.push_back(e.name);
    return out;
  }
  // Counts exact matches of the full name, not prefixes.
  int Count(const std::string& name) const {
    auto names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

}  // namespace sky::test
