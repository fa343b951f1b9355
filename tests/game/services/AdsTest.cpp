/*
 * Plays rewarded, interstitial and app-open ads through the simulated ad network of a
 * ServicesScene and checks what the game gets out of them. A typical test sets the fill, runs half
 * a second so the first loads are answered, shows an ad through s.handle or s.max, and ends it
 * with Close or Finish on s.ads. Grants, analytics counts and panel states are then read after
 * another short run, because the callbacks need frames to arrive. The back-off tests measure the
 * gaps between failed loads in game time.
 */
#include "ServicesFixture.h"

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/ApplicationInfo.h"
#include "game/services/CheckIsRewardedAvaliable.h"
#include "game/services/ShowAdOnPanelOn.h"

#include <gtest/gtest.h>

#include <optional>

namespace sky {
namespace {

using test::ServicesScene;

// Waits until the network has answered the first loads.
void Settle(ServicesScene& s) { s.Run(0.5); }

// Two things must meet before the callback runs: the reward report, which sets
// isRewardAdCompleted, and the close. The test checks between them, so paying on the report alone
// would fail it, and it repeats both afterwards to show that the offer is spent after one grant.
TEST(RewardedAd, WatchedToTheEndGrantsOnceAfterTheClose) {
  ServicesScene s;
  Settle(s);
  ASSERT_TRUE(s.handle->isRewardedAdLoaded);
  int granted = 0;
  double grantedAt = -1;
  s.handle->ShowRewardedAd([&] {
    ++granted;
    grantedAt = s.Now();
  });
  s.Run(0.2);
  ASSERT_TRUE(s.ads->OnScreen());
  EXPECT_EQ(s.Count("Rewarded_shown"), 1);
  EXPECT_EQ(s.Count("ad_impression"), 1);
  EXPECT_TRUE(s.scene->System<AudioSystem>().paused) << "the game's sound holds under the ad";
  // Running half a second past the configured watch time makes the simulator report the reward by
  // itself; the ad stays on screen until Close is called.
  s.Run(s.platform->settings.ads.rewardedSeconds + 0.5);  // watched to the end: the reward is reported
  EXPECT_TRUE(s.handle->isRewardAdCompleted);
  EXPECT_EQ(granted, 0) << "the reward waits for the close";
  s.scene->time().timeScale = 0.0f;  // a freeze behind the ad is lifted by the close
  ASSERT_TRUE(s.ads->Close());
  s.Run(0.2);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(s.scene->time().timeScale, 1.0f);
  EXPECT_FALSE(s.scene->System<AudioSystem>().paused);
  EXPECT_EQ(s.Count("Rewarded_Closed"), 1);
  EXPECT_FALSE(s.handle->HasPendingReward());

  // A repeated reward report after the close, and a second close, grant nothing more.
  AdInfo info{"sim-rewarded", AdFormat::Rewarded, "SkyhopSim", 0.001};
  // These events are raised by hand, with no ad on screen. The offer has been used up, so the
  // callback must not run again, and the completed flag has to end up false or it could pay for
  // the next ad.
  s.ads->Events(AdFormat::Rewarded).rewardReceived.Raise(info, AdReward{"coins", 1});
  s.ads->Events(AdFormat::Rewarded).hidden.Raise(info);
  s.Run(0.2);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(s.handle->isRewardAdCompleted);

  // The ad impression carries its six parameters in order.
  for (auto& e : s.analytics->SentEvents()) {
    if (e.name != "ad_impression") continue;
    // The size is asserted before the loop so that the indexing below cannot run past the end of a
    // shorter parameter list.
    ASSERT_EQ(e.parameters.size(), 6u);
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(e.parameters[i].name, names[i]);
    // std::get throws when the value holds another type, so these lines pin the types as well as
    // the contents: text for the names and the currency, a double for the amount.
    EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "SkyhopSim");
    EXPECT_EQ(std::get<std::string>(e.parameters[2].value), "sim-rewarded");
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), "REWARDED");
    EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.001);
    EXPECT_EQ(std::get<std::string>(e.parameters[5].value), "USD");
  }
}

// One offer goes through three shows. The first is closed after 2 s and pays nothing, the second
// is closed after 0.5 s and must not profit from the stray report raised before it, and the third
// is finished with a reward and pays. The offer survives an early close, while a reward report
// counts only for the ad it belongs to.
TEST(RewardedAd, ClosedEarlyGrantsNothingAndALateRewardDoesNotPayTheNextAd) {
  ServicesScene s;
  Settle(s);
  int granted = 0;
  s.handle->ShowRewardedAd([&] { ++granted; });
  // This wait has to stay shorter than settings.ads.rewardedSeconds, otherwise the reward would be
  // reported before the close.
  s.Run(2.0);
  ASSERT_TRUE(s.ads->Close());  // closed early: no reward
  s.Run(0.2);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(s.Count("Rewarded_Closed"), 1);
  EXPECT_TRUE(s.handle->HasPendingReward()) << "the offer stays for a later show";

  // A reward report arriving with no ad on screen must not be remembered for the next ad.
  AdInfo info{"sim-rewarded", AdFormat::Rewarded, "SkyhopSim", 0.001};
  s.ads->Events(AdFormat::Rewarded).rewardReceived.Raise(info, AdReward{"coins", 1});
  s.Run(0.5);
  ASSERT_TRUE(s.handle->isRewardedAdLoaded);
  // Called without a callback, the show works on the offer left by the first call, so granted
  // would still move here if the late report had been kept.
  s.handle->ShowRewardedAd();
  s.Run(0.5);
  ASSERT_TRUE(s.ads->Close());
  s.Run(0.2);
  EXPECT_EQ(granted, 0);

  // Shown again and watched: the pending offer pays once.
  s.Run(0.5);
  s.handle->ShowRewardedAd();
  s.Run(0.2);
  // Finish(true) ends the ad with its reward at once, without playing out the watch time;
  // Finish(false) ends it without one.
  ASSERT_TRUE(s.ads->Finish(true));
  s.Run(0.2);
  EXPECT_EQ(granted, 1);
}

// The overload with an owner ties the callback to that component. The popup is destroyed while the
// ad is still up, so even a fully earned reward finds nobody to pay, and the offer is dropped
// instead of waiting for a later show.
TEST(RewardedAd, AnOwnerDestroyedBeforeTheCloseGetsNothing) {
  ServicesScene s;
  Settle(s);
  GameObject* popup = s.scene->CreateGameObject("CrashPopUp");
  Component* owner = popup->AddComponent<Text>();
  bool granted = false;
  s.handle->ShowRewardedAd(owner, [&] { granted = true; });
  s.Run(0.2);
  s.scene->Destroy(popup);
  s.Run(0.1);
  ASSERT_TRUE(s.ads->Finish(true));
  s.Run(0.2);
  EXPECT_FALSE(granted);
  EXPECT_FALSE(s.handle->HasPendingReward());
}

TEST(RewardedAd, NoFillOpensTheLoadingPanelAndTryAgainShowsItOnceLoaded) {
  ServicesScene s;
  // Set before any frame has run, so that the very first rewarded load already comes back without
  // an ad.
  s.ads->Configure(AdFormat::Rewarded, AdFill::NoFill);
  Settle(s);
  ASSERT_FALSE(s.handle->isRewardedAdLoaded);
  int granted = 0;
  s.handle->ShowRewardedAd([&] { ++granted; });
  EXPECT_TRUE(s.loadingPanel->activeSelf());
  EXPECT_TRUE(s.tryAgain->activeSelf());
  EXPECT_FALSE(s.busy->activeSelf());

  // Still no fill: a five-second attempt, then the idle panel again.
  s.loading->LoadAd();
  EXPECT_TRUE(s.busy->activeSelf());
  EXPECT_FALSE(s.tryAgain->activeSelf());
  // 4.8 s and then 0.4 s more put the two checks on either side of the five-second end of the
  // attempt: still busy at 4.8 s, idle again at 5.2 s.
  s.Run(4.8);
  EXPECT_TRUE(s.busy->activeSelf());
  s.Run(0.4);
  EXPECT_FALSE(s.busy->activeSelf());
  EXPECT_TRUE(s.tryAgain->activeSelf());
  EXPECT_TRUE(s.loadingPanel->activeSelf());
  EXPECT_FALSE(s.ads->OnScreen());

  // The network fills again: the next try shows the ad when the attempt ends.
  s.ads->Configure(AdFormat::Rewarded, AdFill::Fill);
  // The offer made by the first ShowRewardedAd is still pending after the failed attempt, so no
  // new callback is passed here and granted still reaches 1.
  s.loading->LoadAd();
  s.Run(5.2);
  EXPECT_FALSE(s.loadingPanel->activeSelf());
  ASSERT_TRUE(s.ads->OnScreen());
  ASSERT_TRUE(s.ads->Finish(true));
  s.Run(0.2);
  EXPECT_EQ(granted, 1);

  // Closing the panel withdraws the offer.
  s.ads->Configure(AdFormat::Rewarded, AdFill::NoFill);
  s.Run(0.5);
  s.handle->ShowRewardedAd([&] { ++granted; });
  // The reload after the previous ad may have been answered before NoFill was set, so an ad can be
  // up at this point. It is ended without a reward, and either way closing the panel must leave no
  // offer behind.
  if (s.handle->isRewardedAdLoaded) s.ads->Finish(false);
  s.loading->CloseLoadingPanel();
  EXPECT_FALSE(s.loadingPanel->activeSelf());
  EXPECT_FALSE(s.handle->HasPendingReward());
}

// The delay doubles with each failure in a row and stops growing at the sixth: attempt 1 waits 2
// s, attempt 6 waits 64 s, and attempt 40 still waits 64 s.
TEST(AdLoad, FailuresBackOffExponentiallyUpTo64SecondsAndASuccessResets) {
  ServicesScene s;
  s.ads->Configure(AdFormat::Interstitial, AdFill::NoFill);
  std::vector<double> failures;
  // Added before the first frame, so the failure of the initial load becomes failures[0] and the
  // first gap measured is the 2 s one.
  s.max->OnInterstitialAdFailedToLoadCustomEvent.Add([&] { failures.push_back(s.Now()); });
  // The terms are the seven expected gaps plus a second of slack, 191 s in all. Seven gaps need
  // eight recorded failures, which the assertion below makes sure of before failures[i + 1] is
  // read.
  s.Run(2.0 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  ASSERT_GE(failures.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.15) << "gap " << i;
  EXPECT_EQ(s.max->interstitialRetryAttempt, static_cast<int>(failures.size()));

  // A success resets the count: the next failure waits 2 s again.
  s.ads->Configure(AdFormat::Interstitial, AdFill::Fill);
  // 65 s is longer than the longest wait of 64 s, so a retry falls inside it wherever the current
  // countdown stands.
  s.Run(65);
  EXPECT_EQ(s.max->interstitialRetryAttempt, 0);
  EXPECT_TRUE(s.handle->isInsterstitialAdLoaded);
  EXPECT_DOUBLE_EQ(MaxAdManager::RetryDelaySeconds(1), 2.0);
  EXPECT_DOUBLE_EQ(MaxAdManager::RetryDelaySeconds(6), 64.0);
  EXPECT_DOUBLE_EQ(MaxAdManager::RetryDelaySeconds(40), 64.0);
}

// The first failure starts a 2 s wait. Ten seconds at time scale 0 take nothing off it, and once
// time flows again 2.2 s are enough for the second attempt to fail.
TEST(AdLoad, RewardedBackOffStopsWhileTheGameIsFrozen) {
  ServicesScene s;
  s.ads->Configure(AdFormat::Rewarded, AdFill::NoFill);
  s.Run(0.5);
  ASSERT_EQ(s.max->rewardedRetryAttempt, 1);
  s.scene->time().timeScale = 0.0f;
  s.Run(10);
  EXPECT_EQ(s.max->rewardedRetryAttempt, 1) << "the delayed load runs on game time";
  s.scene->time().timeScale = 1.0f;
  s.Run(2.2);
  EXPECT_EQ(s.max->rewardedRetryAttempt, 2);
}

TEST(AdConfig, PlaceholdersLoadNothingAndSaySoOnce) {
  // The capture is created before the scene so that it also holds the lines logged during
  // start-up.
  LogCapture log;
  ServicesScene::Options o;
  o.withIds = false;
  ServicesScene s(o);
  s.Run(1.0);
  s.handle->ShowInterstitialAd();
  s.max->LoadRewardedAd();
  s.Run(10.0);
  EXPECT_TRUE(log.Contains("No ad configuration found for platform: Android"));
  int notes = 0;
  // The lines are counted because the note must appear exactly once, although both an interstitial
  // show and a direct rewarded load are asked for above.
  for (auto& l : log.Lines())
    if (l.text.find("placeholder ids") != std::string::npos) ++notes;
  EXPECT_EQ(notes, 1);
  EXPECT_FALSE(s.handle->isInsterstitialAdLoaded);
  EXPECT_EQ(s.max->interstitialRetryAttempt, 0) << "nothing was asked for, so nothing failed";
  EXPECT_FALSE(s.max->isrewardeAvaliable());
  EXPECT_EQ(s.max->RewardedAdUnitId, "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE");
}

// The iOS entry stands first in the list and has to be passed over. The Android entry leaves
// platformType at its default and is the one whose interstitial id arrives.
TEST(AdConfig, AnEmptyEntryKeepsTheManagersOwnIdAndATestBuildLoadsNothing) {
  MaxAdManager m;
  PlatformBasedIDs ios;
  ios.platformType = PlatformType::iOS;
  ios.RewardedAdUnitId = "ios-rewarded";
  PlatformBasedIDs android;
  android.InterstitialAdUnitId = "a-inter";
  android.RewardedAdUnitId = "";
  m.maxAdIDs.SdkKey = "key-1";
  m.maxAdIDs.platformBasedIDs = {ios, android};
  m.PopulatingAdIDs();
  EXPECT_EQ(m.SdkKey, "key-1");
  EXPECT_EQ(m.InterstitialAdUnitId, "a-inter");
  EXPECT_EQ(m.RewardedAdUnitId, "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE");
  EXPECT_EQ(m.OpenAppAdUnitId, "ENTER_OPENAPP_AD_UNIT_ID_HERE") << "copied from the entry's own placeholder";

  // The second half uses the testing package identifier. The SDK stays uninitialized even after 3
  // s, so a rewarded request can only open the loading panel.
  ServicesScene::Options o;
  o.package = ApplicationInfo::kTestingPackageIdentifier;
  ServicesScene s(o);
  s.Run(3.0);
  EXPECT_FALSE(s.max->isSdkInitialized);
  EXPECT_FALSE(s.max->isrewardeAvaliable());
  EXPECT_FALSE(s.handle->isInsterstitialAdLoaded);
  s.handle->ShowRewardedAd([] {});
  EXPECT_TRUE(s.loadingPanel->activeSelf());
}

TEST(AdConfig, AppOpenLoadsOnlyWithAnId) {
  ServicesScene s;
  s.Run(0.5);
  s.max->OpenAppAdUnitId = "";
  s.max->InitializeAppOpenAds();
  s.Run(0.5);
  EXPECT_FALSE(s.ads->IsReady(AdFormat::AppOpen, ""));
  s.max->OpenAppAdUnitId = "sim-appopen";
  s.max->LoadAppOpenAd();
  s.Run(0.5);
  EXPECT_TRUE(s.ads->IsReady(AdFormat::AppOpen, "sim-appopen"));
  s.max->ShowMaxAppOpenAd();
  s.Run(0.2);
  ASSERT_TRUE(s.ads->OnScreen());
  // Closing without a reward is enough to start the next app-open load; the half second after it
  // leaves time for the answer.
  s.ads->Finish(false);
  s.Run(0.5);
  EXPECT_TRUE(s.ads->IsReady(AdFormat::AppOpen, "sim-appopen")) << "the next one loads after the close";
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(RewardedButton, PressableOnlyIfAnAdIsReadyWhenShown) {
  ServicesScene s;
  s.ads->Configure(AdFormat::Rewarded, AdFill::NoFill);
  GameObject* go = s.scene->CreateGameObject("RefuelByAd");
  // Inactive before the components are added, so the readiness check takes its reading at the
  // SetActive(true) below, after the empty load has been answered.
  go->SetActive(false);
  Button* button = go->AddComponent<Button>();
  go->AddComponent<CheckIsRewardedAvaliable>();
  s.Run(0.5);
  go->SetActive(true);
  EXPECT_FALSE(button->interactable);
  s.ads->Configure(AdFormat::Rewarded, AdFill::Fill);
  // The first failed load is retried after 2 s, so 2.5 s cover both the wait and the answer.
  s.Run(2.5);  // the back-off's next load fills
  ASSERT_TRUE(s.max->isrewardeAvaliable());
  EXPECT_FALSE(button->interactable) << "no update while it stays shown";
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(button->interactable);
}

// Each activation of the panel makes a request. The first is granted because no ad has been shown
// yet; the second comes well under a second later and falls inside the event interval.
TEST(PanelInterstitial, OpeningAPanelAsksForAnEventInterstitial) {
  ServicesScene s;
  s.Run(0.5);
  GameObject* panel = s.scene->CreateGameObject("CrashPopUp");
  panel->SetActive(false);
  panel->AddComponent<ShowAdOnPanelOn>();
  panel->SetActive(true);
  s.Run(0.1);
  ASSERT_TRUE(s.ads->OnScreen());
  s.ads->Finish(false);
  s.Run(0.5);
  panel->SetActive(false);
  panel->SetActive(true);  // inside the interval: nothing
  s.Run(0.1);
  EXPECT_FALSE(s.ads->OnScreen());
}

// The interstitial occupies the screen, so the rewarded ad fails to display although it was
// loaded. That is not a failed load: the retry count stays 0 and the replacement is requested
// without a back-off wait.
TEST(RewardedAd, ADisplayFailureGrantsNothingAndReloadsAtOnce) {
  ServicesScene s;
  s.Run(0.5);
  s.max->ShowMaxInterstitial();  // something else holds the screen
  s.Run(0.1);
  int granted = 0;
  s.handle->ShowRewardedAd([&] { ++granted; });
  s.Run(0.2);
  EXPECT_EQ(s.Count("Rewarded_shown"), 0);
  s.ads->Finish(false);
  s.Run(0.5);
  EXPECT_TRUE(s.max->isrewardeAvaliable()) << "loaded again after the failure";
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(s.max->rewardedRetryAttempt, 0);
}

}  // namespace
}  // namespace sky
