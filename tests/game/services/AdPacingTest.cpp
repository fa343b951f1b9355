#include "ServicesFixture.h"

#include "game/economy/CurrencyManager.h"

#include <gtest/gtest.h>

#include <map>

namespace sky {
namespace {

using test::ServicesScene;

ServicesScene::Options Timed(int autoShow, int interval) {
  ServicesScene::Options o;
  o.timed = true;
  o.autoShow = autoShow;
  o.eventInterval = interval;
  return o;
}

// The warning texts seen, each with the first game time it showed at, and when the ad came.
struct Watch {
  std::vector<std::pair<std::string, double>> shown;
  std::optional<double> adAt;
  void Look(ServicesScene& s) {
    const bool up = s.warning->activeSelf();
    const std::string text = up ? s.warningText->text : "";
    if (up && (shown.empty() || shown.back().first != text)) shown.emplace_back(text, s.Now());
    if (!adAt && s.ads->OnScreen()) adAt = s.Now();
  }
};

TEST(TimedInterstitial, CountsDownThreeToZeroAndShowsOneSecondLater) {
  ServicesScene s(Timed(10, 30));
  s.Frame();  // the first frame starts the countdown
  const double start = s.Now();
  Watch w;
  for (int i = 0; i < 13 * 20; ++i) {
    s.Frame();
    w.Look(s);
  }
  ASSERT_EQ(w.shown.size(), 4u);
  const char* texts[] = {"Ad is coming in 3", "Ad is coming in 2", "Ad is coming in 1", "Ad is coming in 0"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.shown[i].first, texts[i]);
    EXPECT_NEAR(w.shown[i].second - start, 7 + i, 0.08) << texts[i];
  }
  ASSERT_TRUE(w.adAt);
  EXPECT_NEAR(*w.adAt - start, 11, 0.15);
  EXPECT_FALSE(s.warning->activeSelf());
  EXPECT_EQ(s.Count("Interstitial_shown"), 1);

  // Closed: the reward popup, its 10 cash, and the next timed ad a full period later.
  GameObject* cashGo = s.scene->CreateGameObject("Cash");
  CurrencyManager* cash = cashGo->AddComponent<CurrencyManager>();
  s.Run(s.platform->settings.ads.interstitialSeconds + 0.2);
  ASSERT_TRUE(s.ads->Close());
  s.Run(0.2);
  EXPECT_TRUE(s.rewardPopup->activeSelf());
  const float before = CurrencyManager::currentCash;
  s.handle->InterstialRewad();
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 10.0f);
  EXPECT_FALSE(s.rewardPopup->activeSelf());
  (void)cash;

  Watch next;
  const double closedAt = s.Now();
  for (int i = 0; i < 12 * 20; ++i) {
    s.Frame();
    next.Look(s);
  }
  ASSERT_TRUE(next.adAt);
  // The show restarted the countdown at the period, and the step that follows the show takes
  // one more second: the next timed ad comes 11 s after the first.
  EXPECT_NEAR(*next.adAt - *w.adAt, 11, 0.15) << "closed at " << closedAt;
}

TEST(TimedInterstitial, WithNothingLoadedAtZeroTheCountdownRunsOnBelowZero) {
  ServicesScene s(Timed(10, 30));
  s.ads->Configure(AdFormat::Interstitial, AdFill::NoFill);
  s.Run(15);
  EXPECT_FALSE(s.ads->OnScreen());
  EXPECT_FALSE(s.warning->activeSelf()) << "no warning without an ad to follow it";
  EXPECT_LT(s.handle->nextAdShowTime, 0);
  // An event interstitial shown later restarts the period.
  s.ads->Configure(AdFormat::Interstitial, AdFill::Fill);
  s.Run(70);  // the back-off brings a fill
  ASSERT_TRUE(s.handle->isInsterstitialAdLoaded);
  s.handle->ForcedAd();
  s.handle->ShowInterstitialAd();
  EXPECT_EQ(s.handle->nextAdShowTime, 10);
}

TEST(TimedInterstitial, OffWhenTheSceneSaysSo) {
  ServicesScene s;  // isTimeBaseAd false
  s.Run(20);
  EXPECT_FALSE(s.ads->OnScreen());
  EXPECT_FALSE(s.warning->activeSelf());
}

TEST(EventInterstitial, RefusedInsideItsIntervalAndAllowedAfterOrWhenForced) {
  ServicesScene s(Timed(600, 5));
  s.Run(0.5);
  ASSERT_TRUE(s.handle->isInsterstitialAdLoaded);
  s.handle->CheckIsAdvertismentAvaliable();  // nothing shown yet: allowed
  s.Run(0.1);
  ASSERT_TRUE(s.ads->OnScreen());
  EXPECT_FLOAT_EQ(s.handle->nextEventAdShowTime, 5.0f);
  s.ads->Finish(false);
  s.Run(0.5);
  ASSERT_TRUE(s.handle->isInsterstitialAdLoaded);

  struct Case {
    double wait;
    bool shows;
  };
  // Inside the interval, then after it (the quiet phase counts it down once a second).
  for (Case c : {Case{1.0, false}, Case{4.0, true}}) {
    s.Run(c.wait);
    s.handle->CheckIsAdvertismentAvaliable();
    s.Run(0.1);
    EXPECT_EQ(static_cast<bool>(s.ads->OnScreen()), c.shows) << "after " << c.wait;
    if (s.ads->OnScreen()) s.ads->Finish(false);
    s.Run(0.5);
  }
  // Right after one: refused, unless forced.
  s.handle->CheckIsAdvertismentAvaliable();
  s.Run(0.1);
  EXPECT_FALSE(s.ads->OnScreen());
  s.handle->ForcedAd();
  s.handle->CheckIsAdvertismentAvaliable();
  s.Run(0.1);
  EXPECT_TRUE(s.ads->OnScreen());
}

TEST(EventInterstitial, WithoutIntervalShowsAtOnceAndLeavesTheCountdownsAlone) {
  ServicesScene s(Timed(600, 30));
  s.Run(0.5);
  s.handle->ShowInterstitialAd();
  s.Run(0.1);
  ASSERT_TRUE(s.ads->OnScreen());
  s.ads->Finish(false);
  s.Run(0.5);
  const int next = s.handle->nextAdShowTime;
  const float nextEvent = s.handle->nextEventAdShowTime;
  s.handle->ShowADWithoutInterval();
  s.Run(0.1);
  EXPECT_TRUE(s.ads->OnScreen());
  EXPECT_EQ(s.handle->nextAdShowTime, next);
  EXPECT_FLOAT_EQ(s.handle->nextEventAdShowTime, nextEvent);
  s.ads->Finish(false);
  s.Run(0.5);
  s.handle->showWithoutInterval = false;  // the remote "startingAd" turned them off
  s.handle->ShowADWithoutInterval();
  s.Run(0.1);
  EXPECT_FALSE(s.ads->OnScreen());
}

TEST(EventInterstitial, LoadRequestsAreThrottledToOnePerFiveSeconds) {
  ServicesScene s;
  s.ads->SetLatency(0.5);
  s.Run(1.5);
  int loads = 0;
  s.max->OnInterstitialAdLoadedCustomEvent.Add([&] { ++loads; });
  s.handle->LoadInterstitialAd();
  s.Run(1.0);
  s.handle->LoadInterstitialAd();
  s.Run(1.0);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(s.handle->lastload, 0);
  s.Run(3.1);  // five seconds after the first
  EXPECT_EQ(s.handle->lastload, AdsRespnseHandle::kLoadThrottleSeconds);
  s.handle->LoadInterstitialAd();
  s.Run(1.0);
  EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace sky
