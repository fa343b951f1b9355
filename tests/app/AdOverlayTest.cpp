// The full-screen ad as the player meets it: the countdown, when the close button works, what
// closing does to the reward, and that every press belongs to the ad while it is up.
#include "app/AdOverlay.h"

#include <algorithm>
#include "engine/MainThreadQueue.h"
#include "platform/AdNetwork.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdSimulationSettings s;
    s.latencySeconds = 0;
    s.initLatencySeconds = 0;
    s.interstitialSeconds = 5;
    s.rewardedSeconds = 15;
    ads = std::make_unique<SimulatedAdNetwork>(queue, s);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      ads->Events(f).hidden.Add(
          [this, f](const AdInfo&) { ++(f == AdFormat::Rewarded ? rewardedHidden : interHidden); });
    }
    ads->Events(AdFormat::Rewarded).rewardReceived.Add([this](const AdInfo&, const AdReward&) { ++rewards; });
    ads->Initialize(nullptr);
    Step(0);
  }
  // One frame: the network's clock, its notifications, and the overlay reading it.
  void Step(float dt) {
    ads->Update(dt);
    queue.Drain();
    overlay.Refresh(ads.get(), kW, kH);
  }
  void Show(AdFormat format) {
    ads->Load(format, "unit");
    Step(0);
    ASSERT_TRUE(ads->IsReady(format, "unit"));
    ads->Show(format, "unit");
    Step(0);
    ASSERT_TRUE(overlay.active());
  }
  // A click: press and release at the same point.
  bool Click(Vec2 at, int pointer = -1) {
    const bool down = overlay.PointerDown(pointer, at);
    const bool up = overlay.PointerUp(pointer, at);
    queue.Drain();
    return down && up;
  }
  Vec2 CloseButton() const { return overlay.layout().closeButton.center(); }

  static constexpr float kW = 1280, kH = 720;
  MainThreadQueue queue;
  std::unique_ptr<SimulatedAdNetwork> ads;
  AdOverlay overlay;
  int rewards = 0, rewardedHidden = 0, interHidden = 0;
};

TEST_F(AdOverlayTest, RewardedCountsDownPaysAtTheEndAndThenWaitsToBeClosed) {
  Show(AdFormat::Rewarded);
  EXPECT_TRUE(overlay.TakeOpened());
  EXPECT_FALSE(overlay.TakeOpened()) << "once per ad";
  EXPECT_EQ(overlay.view()->badge, "AD \xC2\xB7 REWARDED");
  EXPECT_EQ(overlay.view()->countdown, "Reward in 15 s");
  Step(4.2f);
  EXPECT_EQ(overlay.view()->countdown, "Reward in 11 s") << "10.8 s left reads 11";
  EXPECT_EQ(overlay.view()->closeLabel, "Close without reward");
  EXPECT_NEAR(overlay.view()->progress, 4.2f / 15.0f, 1e-4f);
  Step(10.8f);
  EXPECT_EQ(rewards, 1) << "watched to the end: the network pays by itself";
  EXPECT_TRUE(overlay.active()) << "and the ad stays until the player closes it";
  EXPECT_EQ(overlay.view()->countdown, "Reward earned!");
  EXPECT_EQ(overlay.view()->closeLabel, "Close");
  EXPECT_TRUE(overlay.view()->rewardEarned);
  EXPECT_TRUE(Click(CloseButton()));
  EXPECT_FALSE(overlay.active());
  EXPECT_EQ(rewardedHidden, 1);
  EXPECT_EQ(rewards, 1) << "closing after the end pays no second time";
}

TEST_F(AdOverlayTest, ClosingARewardedAdEarlyGivesNoReward) {
  struct Case {
    const char* what;
    bool escape;
  } cases[] = {{"close button", false}, {"Escape", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rewards = rewardedHidden = 0;
    Show(AdFormat::Rewarded);
    Step(3.0f);
    EXPECT_TRUE(overlay.view()->canClose);
    if (c.escape)
      EXPECT_TRUE(overlay.RequestClose());
    else
      EXPECT_TRUE(Click(CloseButton()));
    Step(20.0f);  // time running on after the close pays nothing either
    EXPECT_FALSE(overlay.active());
    EXPECT_EQ(rewardedHidden, 1);
    EXPECT_EQ(rewards, 0);
  }
}

TEST_F(AdOverlayTest, InterstitialClosesOnlyOnceItsCountdownHasRunOut) {
  Show(AdFormat::Interstitial);
  EXPECT_EQ(overlay.view()->badge, "AD \xC2\xB7 INTER");
  EXPECT_FALSE(overlay.view()->canClose);
  EXPECT_EQ(overlay.view()->closeLabel, "Close in 5");
  EXPECT_EQ(overlay.view()->countdown, "You can close in 5 s");
  EXPECT_TRUE(Click(CloseButton())) << "the press is the ad's even when the button does not work yet";
  EXPECT_FALSE(overlay.RequestClose());
  Step(4.5f);
  EXPECT_EQ(overlay.view()->closeLabel, "Close in 1");
  EXPECT_TRUE(overlay.active());
  EXPECT_EQ(interHidden, 0);
  // Pressed while it did not work, released once it does: not a click on a working button.
  overlay.PointerDown(-1, CloseButton());
  Step(0.5f);
  EXPECT_TRUE(overlay.view()->canClose);
  EXPECT_EQ(overlay.view()->closeLabel, "Close");
  EXPECT_EQ(overlay.view()->countdown, "");
  EXPECT_TRUE(overlay.PointerUp(-1, CloseButton()));
  EXPECT_TRUE(overlay.active());
  EXPECT_TRUE(Click(CloseButton()));
  EXPECT_FALSE(overlay.active());
  EXPECT_EQ(interHidden, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdOverlayTest, EveryPressIsTheAdsButOnlyAClickOnTheButtonCloses) {
  EXPECT_FALSE(overlay.PointerDown(-1, {640, 360})) << "no ad: the game's";
  EXPECT_FALSE(overlay.PointerUp(-1, {640, 360}));
  Show(AdFormat::Rewarded);
  const Rect b = overlay.layout().closeButton;
  const Vec2 outside{b.x - 10, b.y - 10};
  // Card, backdrop and corners take the press but close nothing.
  for (Vec2 at : {Vec2{640, 360}, Vec2{5, 5}, outside}) EXPECT_TRUE(Click(at, 3));
  // Down on the button, slid off before lifting: cancelled, as buttons do.
  EXPECT_TRUE(overlay.PointerDown(7, CloseButton()));
  EXPECT_TRUE(overlay.PointerUp(7, outside));
  // Down beside it, lifted on it: not a click either.
  EXPECT_TRUE(overlay.PointerDown(8, outside));
  EXPECT_TRUE(overlay.PointerUp(8, CloseButton()));
  queue.Drain();
  EXPECT_TRUE(overlay.active());
  EXPECT_EQ(rewardedHidden, 0);

  // A finger down when the ad closes keeps belonging to it until it lifts.
  EXPECT_TRUE(overlay.PointerDown(9, {640, 360}));
  EXPECT_TRUE(Click(CloseButton(), 4));
  EXPECT_FALSE(overlay.active());
  EXPECT_TRUE(overlay.Owns(9));
  EXPECT_TRUE(overlay.PointerUp(9, {640, 360}));
  EXPECT_FALSE(overlay.Owns(9));
  EXPECT_FALSE(overlay.PointerDown(9, {640, 360})) << "the next press is the game's again";
  EXPECT_EQ(rewardedHidden, 1);
}

TEST_F(AdOverlayTest, AdoptedPointersAndAnAdEndedByTheScript) {
  Show(AdFormat::Rewarded);
  overlay.Adopt(2);  // a finger already on the stick when the ad came up
  EXPECT_TRUE(overlay.Owns(2));
  EXPECT_TRUE(ads->Finish(true));  // automation `ad_finish`
  Step(0);
  EXPECT_FALSE(overlay.active());
  EXPECT_FALSE(overlay.RequestClose()) << "nothing to close";
  EXPECT_TRUE(overlay.PointerUp(2, {0, 0})) << "its release still is not the game's";
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardedHidden, 1);
  overlay.Adopt(5);
  EXPECT_FALSE(overlay.Owns(5)) << "no ad, nothing to adopt";
  overlay.Refresh(nullptr, kW, kH);
  EXPECT_FALSE(overlay.active()) << "a run without an ad network never shows one";
}

TEST(AdOverlayLayout, FitsWideAndPhoneShapedScreens) {
  const Vec2 sizes[] = {{1280, 720}, {405, 720}, {720, 1280}, {1920, 1080}, {320, 240}, {1080, 2340}, {2340, 1080}};
  for (Vec2 s : sizes) {
    SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
    const AdOverlay::Layout l = AdOverlay::LayoutFor(s.x, s.y);
    // Inside the screen less the margins the phone's notch and corners take.
    const Screen::Device d = Screen::DeviceFor(s.x, s.y);
    auto inside = [&](const Rect& r) {
      return r.x >= d.insets.left - 0.01f && r.y >= d.insets.bottom - 0.01f &&
             r.x + r.width <= s.x - d.insets.right + 0.01f && r.y + r.height <= s.y - d.insets.top + 0.01f;
    };
    for (const Rect* r : {&l.card, &l.picture, &l.badge, &l.countdown, &l.progress, &l.closeButton})
      EXPECT_TRUE(inside(*r)) << r->x << "," << r->y << " " << r->width << "x" << r->height;
    // A thumb-sized close button in the top-right corner, clear of the card and the chip: at
    // least 48 dp each way on a phone.
    EXPECT_GE(l.closeButton.height, 30.0f);
    const float thumb = d.touch ? 48.0f * d.pixelsPerDp - 0.01f : 0.0f;
    EXPECT_GE(std::min(l.closeButton.width, l.closeButton.height), thumb);
    EXPECT_GT(l.closeButton.center().x, s.x * 0.5f);
    EXPECT_GT(l.closeButton.center().y, s.y * 0.75f);
    EXPECT_GE(l.closeButton.y, l.card.y + l.card.height);
    EXPECT_LE(l.badge.x + l.badge.width, l.closeButton.x);
    // The card takes most of the screen and covers its centre.
    EXPECT_TRUE(l.card.Contains(s * 0.5f));
    // (A phone held sideways is far wider than a picture card: there it takes the height.)
    if (s.x < 2.0f * s.y) {
      EXPECT_GT(l.card.width * l.card.height, 0.3f * s.x * s.y);
    } else {
      EXPECT_GT(l.card.height, 0.55f * s.y);
    }
  }
}

}  // namespace
}  // namespace sky
