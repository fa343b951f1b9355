/*
 * Drives the simulated ad network through starting, loading, showing and closing, and checks which
 * notifications come out and in what order. The fixture turns each notification into a line of
 * text, and a test takes the lines after a known number of frames. Time passes just through
 * Update, so every delay can be counted in quarter-second frames. Notifications wait in the queue
 * until it is drained, which is why nothing is expected inside a call itself.
 */
#include <gtest/gtest.h>

#include "engine/MainThreadQueue.h"
#include "platform/AdNetwork.h"

namespace sky {
namespace {

// Records every notification of every format as one line, in the order raised.
class AdNetworkFixture : public ::testing::Test {
 protected:
  // The times are whole multiples of the 0.25 s frame: starting takes 2 frames, a load 4, an
  // interstitial 8 and a rewarded ad 12.
  AdNetworkFixture() {
    settings_.latencySeconds = 1.0;
    settings_.initLatencySeconds = 0.5;
    settings_.rewardedSeconds = 3.0;
    settings_.interstitialSeconds = 2.0;
    settings_.revenue = 0.02;
    settings_.networkName = "SimNet";
  }
  // Kept apart from the constructor so that a test can change settings_ before the network is made
  // from it.
  void Make() {
    ads_ = std::make_unique<SimulatedAdNetwork>(queue_, settings_);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      std::string n = AdFormatName(f);
      auto& e = ads_->Events(f);
      // The format name is captured by value because it ends with the loop pass, while the
      // handlers go on being called.
      e.loaded.Add([this, n](const AdInfo& i) { log_.push_back(n + " loaded " + i.adUnitId); });
      e.loadFailed.Add([this, n](const std::string& u, const AdError& err) {
        log_.push_back(n + " loadFailed " + u + " " + AdErrorCodeName(err.code));
      });
      e.displayed.Add([this, n](const AdInfo&) { log_.push_back(n + " displayed"); });
      e.displayFailed.Add([this, n](const AdInfo&, const AdError& err) {
        log_.push_back(n + " displayFailed " + AdErrorCodeName(err.code));
      });
      e.hidden.Add([this, n](const AdInfo&) { log_.push_back(n + " hidden"); });
      e.rewardReceived.Add([this, n](const AdInfo&, const AdReward&) { log_.push_back(n + " reward"); });
      e.revenuePaid.Add([this, n](const AdInfo& i) {
        // to_string writes six decimals, so 0.02 becomes "0.020000" and the first four characters
        // are kept.
        log_.push_back(n + " revenue " + i.networkName + " " + i.adUnitId + " " +
                       std::to_string(i.revenue).substr(0, 4));
      });
    }
  }
  // One frame: the app ticks the services, then the scene drains the queue.
  void Frames(int n, float dt = 0.25f) {
    // Draining after each update delivers a notification in the same frame that raised it.
    for (int i = 0; i < n; ++i) {
      ads_->Update(dt);
      queue_.Drain();
    }
  }
  void Initialize() {
    bool done = false;
    ads_->Initialize([&] { done = true; });
    Frames(2);
    ASSERT_TRUE(done);
  }
  // Hands over the lines and leaves the log empty, so each check sees just what happened since the
  // last one. Called for its effect alone, it discards lines a test does not care about.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  MainThreadQueue queue_;
  AdSimulationSettings settings_;
  // Declared after the queue it works with, so it is destroyed before it.
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::vector<std::string> log_;
};

TEST_F(AdNetworkFixture, InitialisesAfterItsLatency) {
  Make();
  bool done = false;
  ads_->Initialize([&] { done = true; });
  // One frame is 0.25 s of the 0.5 s start; the second completes it.
  Frames(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(ads_->IsInitialized());
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads_->IsInitialized());
}

TEST_F(AdNetworkFixture, LoadAnswersAfterLatencyWithFillOrNoFill) {
  settings_.interstitial = AdFill::NoFill;
  Make();
  Initialize();
  ads_->Load(AdFormat::Rewarded, "rew-1");
  ads_->Load(AdFormat::Interstitial, "int-1");
  ads_->Load(AdFormat::Rewarded, "rew-1");  // already loading: ignored
  // Three frames make 0.75 s of the 1 s latency, so neither answer may be there yet.
  Frames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "rew-1"));
  Frames(1);
  // Answers come in the order of the requests, and the repeated load adds no second line.
  EXPECT_EQ(Take(), (std::vector<std::string>{"REWARDED loaded rew-1", "INTER loadFailed int-1 NO_FILL"}));
  EXPECT_TRUE(ads_->IsReady(AdFormat::Rewarded, "rew-1"));
  // Readiness is kept by unit, not just by format.
  EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "other"));

  ads_->Configure(AdFormat::Interstitial, AdFill::Fill);
  // A unit that had no fill can be asked for again. With no latency the answer comes in the very
  // next frame.
  ads_->SetLatency(0);
  ads_->Load(AdFormat::Interstitial, "int-1");
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"INTER loaded int-1"});
}

TEST_F(AdNetworkFixture, PlaceholderOrEmptyUnitFailsAndLoadsBeforeInitFail) {
  Make();
  ads_->Load(AdFormat::Interstitial, "int-1");
  // A load before the start fails within one frame instead of waiting out the latency.
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"INTER loadFailed int-1 NOT_INITIALIZED"});
  Initialize();
  ads_->Load(AdFormat::Rewarded, "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE");
  ads_->Load(AdFormat::AppOpen, "");
  Frames(4);
  // The empty unit leaves two spaces in its line, since the name between them is empty.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"REWARDED loadFailed ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE INVALID_AD_UNIT",
                                      "APPOPEN loadFailed  INVALID_AD_UNIT"}));
}

TEST_F(AdNetworkFixture, RewardedWatchedToTheEndRewardsBeforeHidden) {
  Make();
  Initialize();
  ads_->Load(AdFormat::Rewarded, "rew-1");
  Frames(4);
  Take();
  ads_->Show(AdFormat::Rewarded, "rew-1");
  EXPECT_TRUE(Take().empty());  // nothing inside the call
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"REWARDED displayed", "REWARDED revenue SimNet rew-1 0.02"}));
  EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "rew-1"));  // a shown ad is used up
  ASSERT_TRUE(ads_->OnScreen());
  // The frame that displayed the ad also counted towards it: 3 - 0.25 = 2.75 s.
  EXPECT_DOUBLE_EQ(ads_->OnScreen()->RemainingSeconds(), 2.75);
  // Eleven more frames use up the 2.75 s. The reward comes by itself at that point, but the ad
  // stays up until it is closed.
  Frames(11);  // 3 s watched
  EXPECT_EQ(Take(), std::vector<std::string>{"REWARDED reward"});
  EXPECT_TRUE(ads_->Close());
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"REWARDED hidden"});
  EXPECT_FALSE(ads_->OnScreen());
}

TEST_F(AdNetworkFixture, FinishAndEarlyCloseDecideTheReward) {
  Make();
  Initialize();
  struct Case {
    bool finish;
    bool reward;
    std::vector<std::string> expected;
  } cases[] = {
      {true, true, {"REWARDED reward", "REWARDED hidden"}},
      {true, false, {"REWARDED hidden"}},
      {false, false, {"REWARDED hidden"}},  // the player closed it early
  };
  // Each pass loads again because showing used up the ad before it.
  for (auto& c : cases) {
    ads_->Load(AdFormat::Rewarded, "rew-1");
    Frames(4);
    ads_->Show(AdFormat::Rewarded, "rew-1");
    Frames(1);
    Take();
    // A rewarded ad lets itself be closed after 0.25 s, at the price of the reward. An
    // interstitial would refuse at that point.
    EXPECT_TRUE(c.finish ? ads_->Finish(c.reward) : ads_->Close());
    Frames(1);
    EXPECT_EQ(Take(), c.expected);
  }
  EXPECT_FALSE(ads_->Finish(true));  // nothing on screen
}

TEST_F(AdNetworkFixture, InterstitialClosesOnlyAfterItsCountdown) {
  Make();
  Initialize();
  ads_->Load(AdFormat::Interstitial, "int-1");
  Frames(4);
  ads_->Show(AdFormat::Interstitial, "int-1");
  Frames(1);
  Take();
  EXPECT_FALSE(ads_->Close());
  // Seven frames on top of the first make 8 x 0.25 = 2 s, exactly the countdown.
  Frames(7);
  EXPECT_TRUE(ads_->Close());
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"INTER hidden"});
}

TEST_F(AdNetworkFixture, ShowWithoutAnAdOrOverAnotherFailsToDisplay) {
  Make();
  Initialize();
  ads_->Show(AdFormat::Rewarded, "rew-1");
  Frames(1);
  // A show that cannot happen is reported through the display-failed event, so callers must listen
  // there.
  EXPECT_EQ(Take(), std::vector<std::string>{"REWARDED displayFailed AD_NOT_READY"});
  ads_->Load(AdFormat::Interstitial, "int-1");
  ads_->Load(AdFormat::Rewarded, "rew-1");
  Frames(4);
  Take();
  ads_->Show(AdFormat::Interstitial, "int-1");
  ads_->Show(AdFormat::Rewarded, "rew-1");
  Frames(1);
  // The second show fails without disturbing the first, and the refused ad is not used up.
  EXPECT_EQ(Take(), (std::vector<std::string>{"INTER displayed", "INTER revenue SimNet int-1 0.02",
                                              "REWARDED displayFailed FULLSCREEN_AD_ALREADY_SHOWING"}));
  EXPECT_TRUE(ads_->IsReady(AdFormat::Rewarded, "rew-1"));  // still there for later
}

TEST_F(AdNetworkFixture, HandlersCanBeRemovedAndQueuedWorkOfAGoneNetworkIsDropped) {
  Make();
  Initialize();
  int calls = 0;
  int id = ads_->Events(AdFormat::Rewarded).loaded.Add([&](const AdInfo&) { ++calls; });
  ads_->Events(AdFormat::Rewarded).loaded.Remove(id);
  ads_->SetLatency(0);
  // With no latency, an update of zero seconds is enough to queue the answer. It is left undrained
  // so that the network can go away with work still waiting.
  ads_->Load(AdFormat::Rewarded, "rew-1");
  ads_->Update(0);
  ads_.reset();
  queue_.Drain();  // the network is gone: its notification must not run
  EXPECT_EQ(calls, 0);
  // This is the check that counts for the dropped work: the fixture's own handlers were never
  // removed, so a notification that did run would leave a line here. The call counter stays at 0
  // simply because its handler was removed.
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace sky
