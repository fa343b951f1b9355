// The services played in the islands scene through the automation driver: a rewarded ad that
// fails to load and is retried from its panel, the timed interstitial with its warning and the
// reward popup after it, the connection dropping mid-game and coming back through the panel's
// retry, the country looked up once against a local service, and the reminders rescheduled at
// every start under a settable clock.
#include "DrivenRun.h"
#include "game/scene/RunState.h"
#include "game/services/Locating.h"
#include "platform/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace sky {
namespace {

namespace fs = std::filesystem;

// One headless run of the islands scene with a settings file, driven line by line.
struct ServicesRun : test::DrivenRun {
  test::TempDir config;

  // The base is built before the member `config`, so the folder for the settings file does not
  // exist yet when DrivenRun is constructed. StartLater holds the start back until the body has
  // written the file and can pass its path to Start.
  explicit ServicesRun(const std::string& settings) : DrivenRun(StartLater{}) {
    ResetRunState();
    const fs::path file = config.path() / "settings.json";
    // The unnamed stream is flushed and closed at the end of this statement, before Start is given
    // the file's path.
    std::ofstream(file) << settings;
    AppOptions o;
    o.settingsFile = file.string();
    Start(o);
  }

  // Looks for the exact panel name in the driver's `state` answer; `checkpoint` only labels the
  // step.
  bool PanelShown(const std::string& checkpoint, const std::string& name) {
    const Json panels = Do(checkpoint, R"({"cmd":"state"})")["panels"];
    return std::find(panels.begin(), panels.end(), Json(name)) != panels.end();
  }
};

const char* kQuietAds = R"({"ads": {"latencySeconds": 0.5, "initLatencySeconds": 0.2, "rewardedSeconds": 6}})";

TEST(ServicesScenario, ARewardedAdThatFailsToLoadIsRetriedFromItsPanel) {
  ServicesRun run(kQuietAds);
  // Set before any time passes, so the very first load already meets no fill. With 0.2 s to
  // initialise and 0.5 s to load, the 2 s that follow are ample for it to fail.
  run.Do("no fill", R"({"cmd":"ads","rewarded":"nofill"})");
  run.Advance("settle", 2);
  EXPECT_EQ(run.Get("nothing loaded", "AdsRespnseHandle.isRewardedAdLoaded"), false);

  // An offer asks for the ad: none is ready, so the loading panel opens.
  run.Do("offer", R"({"cmd":"call","target":"AdsRespnseHandle.ShowRewardedAd"})");
  EXPECT_TRUE(run.PanelShown("loading panel open", "AdLoadingPanel"));
  run.Press("try again (still no fill)", "Canvas/AdLoadingPanel/Panel/TryAgainBtn");
  // The press starts an attempt that lasts five seconds, and the panel is busy meanwhile.
  // Advancing 5.3 s steps just past its end.
  EXPECT_EQ(run.Get("busy while trying", "AdLoading.attempting"), true);
  run.Advance("attempt ends", 5.3);
  EXPECT_TRUE(run.PanelShown("still open after a failed try", "AdLoadingPanel"));
  // Events are counted over the run so far, so zero here covers both the offer and the failed try.
  EXPECT_EQ(run.CountEvent("no ad shown", "Rewarded_shown"), 0);

  // The network fills again: the next try shows the ad when its five seconds are up.
  run.Do("fill", R"({"cmd":"ads","rewarded":"fill"})");
  // The load takes 0.5 s, well inside the attempt's five seconds, yet the ad opens and the panel
  // closes only when those are up.
  run.Press("try again (fill)", "Canvas/AdLoadingPanel/Panel/TryAgainBtn");
  run.Advance("attempt ends", 5.3);
  EXPECT_FALSE(run.PanelShown("panel closed", "AdLoadingPanel"));
  EXPECT_EQ(run.CountEvent("ad on screen", "Rewarded_shown"), 1);
  // Ends the ad on command, without waiting out its configured 6 s; `reward` says whether it was
  // watched far enough to pay. The short advance after it lets the game handle the close.
  run.Do("watched", R"({"cmd":"ad_finish","reward":true})");
  run.Advance("closed", 0.2);
  EXPECT_EQ(run.CountEvent("closed", "Rewarded_Closed"), 1);
  EXPECT_EQ(run.CountEvent("revenue", "ad_impression"), 1);

  // An offer given up: closing the panel forgets it.
  run.Do("no fill again", R"({"cmd":"ads","rewarded":"nofill"})");
  // One second outlasts the 0.5 s latency, so a load begun under the new setting has failed by the
  // time of the second offer.
  run.Advance("next load fails", 1.0);
  run.Do("second offer", R"({"cmd":"call","target":"AdsRespnseHandle.ShowRewardedAd"})");
  // The panel opens only when no ad is ready, so giving up is played just in that case.
  if (run.PanelShown("second offer", "AdLoadingPanel")) {
    run.Press("give up", "Canvas/AdLoadingPanel/Panel/CloseBtn");
    EXPECT_FALSE(run.PanelShown("closed by the player", "AdLoadingPanel"));
  }
}

TEST(ServicesScenario, ALateFillAnEarlyCloseAndAConnectionLostMidAd) {
  ServicesRun run(kQuietAds);
  // Overrides the 0.5 s latency of the settings file. The first load then needs about 8.2 s with
  // initialising: still pending at 2 s, filled by 9 s.
  run.Do("slow network", R"({"cmd":"ads","rewarded":"fill","latency":8})");
  run.Advance("first load still on its way", 2.0);
  run.Do("offer", R"({"cmd":"call","target":"AdsRespnseHandle.ShowRewardedAd"})");
  EXPECT_TRUE(run.PanelShown("nothing ready yet", "AdLoadingPanel"));
  run.Advance("the late fill arrives", 7.0);
  // With an ad already loaded the press shows it at once, with no five-second attempt; hence the
  // panel is checked before any time is advanced.
  run.Press("try again", "Canvas/AdLoadingPanel/Panel/TryAgainBtn");
  EXPECT_FALSE(run.PanelShown("shown at once", "AdLoadingPanel"));
  run.Advance("the network reports it displayed", 0.1);
  EXPECT_EQ(run.CountEvent("on screen", "Rewarded_shown"), 1);

  // Closed early: no reward.
  run.Do("close early", R"({"cmd":"ad_finish","reward":false})");
  run.Advance("closed", 0.2);
  EXPECT_EQ(run.CountEvent("closed", "Rewarded_Closed"), 1);
  // The close is reported either way, but an ad ended without its reward leaves the earned count
  // at zero.
  EXPECT_EQ(run.Get("nothing earned", "AdsRespnseHandle.earnedAds"), 0);

  // The next one, and the connection goes while it plays.
  run.Do("quick network", R"({"cmd":"ads","latency":0.2})");
  run.Advance("next load (the one asked at the close waits out its latency)", 9.0);
  // Must hold before going on: without a loaded ad the second offer would open the loading panel,
  // and no ad would be on screen for the connection to drop under.
  ASSERT_EQ(run.Get("loaded", "AdsRespnseHandle.isRewardedAdLoaded"), true);
  run.Do("second offer", R"({"cmd":"call","target":"AdsRespnseHandle.ShowRewardedAd"})");
  run.Advance("on screen", 0.2);
  run.Do("drop", R"({"cmd":"network","reachable":false})");
  // The game stands still under the ad, its connection watch too: the gate waits for the close.
  run.Advance("under the ad", 5.5);
  EXPECT_EQ(run.Do("held by the ad", R"({"cmd":"state"})")["timeScale"], 0.0);
  EXPECT_FALSE(run.PanelShown("no gate under the ad", "NoInternetPanel"));
  run.Do("watched", R"({"cmd":"ad_finish","reward":true})");
  run.Advance("closed", 0.2);
  // One across both ads: the early close added nothing, the watched one added one.
  EXPECT_EQ(run.Get("earned once", "AdsRespnseHandle.earnedAds"), 1);
  EXPECT_EQ(run.Do("the close resumes the game", R"({"cmd":"state"})")["timeScale"], 1.0);
  // The same 5.5 s that brought no gate under the ad is enough now that game time runs again.
  run.Advance("the watch notices", 5.5);
  EXPECT_TRUE(run.PanelShown("gate", "NoInternetPanel"));
  EXPECT_EQ(run.Do("frozen", R"({"cmd":"state"})")["timeScale"], 0.0);
  run.Advance("still offline", 2.0);
  EXPECT_TRUE(run.PanelShown("the gate stays until try-again", "NoInternetPanel"));
  run.Do("back", R"({"cmd":"network","reachable":true})");
  run.Press("try again", "Canvas/NoInternetPanel/Panel/TryAgainBtn");
  EXPECT_FALSE(run.PanelShown("open", "NoInternetPanel"));
}

TEST(ServicesScenario, TheTimedInterstitialWarnsCountsDownAndPaysItsPopup) {
  test::TempDir remote;
  const fs::path values = remote.path() / "remote.json";
  // The remote values are strings, while the game's own fields are checked as the numbers 12 and 5
  // below.
  std::ofstream(values) << R"({"autoshow": "12", "adinterval": "5", "startingAd": "true"})";
  ServicesRun run(std::string(R"({"ads": {"latencySeconds": 0.5, "initLatencySeconds": 0.2, "interstitialSeconds": 2},
                                 "services": {"remoteConfigFile": ")") +
                  values.string() + R"("}})");
  // Kept under one second so that the values are in place before the countdown takes its first
  // step.
  run.Advance("remote values applied", 0.5);
  EXPECT_EQ(run.Get("remote autoshow", "AdsRespnseHandle.AutoShowTime"), 12);
  EXPECT_EQ(run.Get("remote interval", "AdsRespnseHandle.timeForEventAd"), 5);
  // The countdown's next one-second step (at 1 s) takes the new period: the warning at 10 s,
  // the ad at 14 s.
  run.Advance("quiet phase", 9.8);
  EXPECT_TRUE(run.PanelShown("warning up", "AdWarning"));
  EXPECT_EQ(run.CountEvent("before the ad", "Interstitial_shown"), 0);
  run.Advance("countdown to the ad", 4.0);
  EXPECT_FALSE(run.PanelShown("warning gone", "AdWarning"));
  EXPECT_EQ(run.CountEvent("ad shown", "Interstitial_shown"), 1);
  run.Do("closed", R"({"cmd":"ad_finish","reward":false})");
  run.Advance("popup", 0.3);
  // The claim button sits on this popup, so the rest of the test makes no sense without it.
  ASSERT_TRUE(run.PanelShown("reward popup", "InterstitialReward"));
  // Read first so that the check is on the gain of 10, whatever cash the run starts with.
  const double before = run.Get("cash before", "CurrencyManager.currentCash").get<double>();
  run.Press("claim", "Canvas/InterstitialReward/ClaimBtn");
  EXPECT_DOUBLE_EQ(run.Get("cash after", "CurrencyManager.currentCash").get<double>(), before + 10);
  EXPECT_FALSE(run.PanelShown("popup closed", "InterstitialReward"));
}

TEST(ServicesScenario, ALostConnectionFreezesTheGameUntilTryAgainFindsItBack) {
  ServicesRun run(kQuietAds);
  run.Advance("playing", 1.0);
  EXPECT_FALSE(run.PanelShown("online", "NoInternetPanel"));
  run.Do("drop", R"({"cmd":"network","reachable":false})");
  // The drop is not noticed at once: the game's watch checks at intervals, and 5.3 s is long
  // enough for its next look.
  run.Advance("noticed within the watch", 5.3);
  ASSERT_TRUE(run.PanelShown("gate closed", "NoInternetPanel"));
  EXPECT_EQ(run.Do("frozen", R"({"cmd":"state"})")["timeScale"], 0.0);

  run.Press("try again offline", "Canvas/NoInternetPanel/Panel/TryAgainBtn");
  EXPECT_EQ(run.Get("busy", "InternetManager.rechecking"), true);
  // Time scale is zero behind the gate, so the recheck has to count real time; on game time it
  // would never finish and the button would stay busy.
  run.Advance("recheck in real time", 5.2);
  EXPECT_TRUE(run.PanelShown("still closed", "NoInternetPanel"));
  EXPECT_EQ(run.Get("idle again", "InternetManager.rechecking"), false);

  run.Do("back", R"({"cmd":"network","reachable":true})");
  EXPECT_TRUE(run.PanelShown("only the button notices", "NoInternetPanel"));
  // With the connection back the press opens the gate and restores time at once, with no advance
  // in between, unlike the offline try above.
  run.Press("try again online", "Canvas/NoInternetPanel/Panel/TryAgainBtn");
  EXPECT_FALSE(run.PanelShown("gate open", "NoInternetPanel"));
  EXPECT_EQ(run.Do("running", R"({"cmd":"state"})")["timeScale"], 1.0);
}

TEST(ServicesScenario, TheCountryIsLookedUpOnceAndRemindersFollowTheLastStart) {
  test::LocalHttpServer server;
  // Atomic because the handler counts on a server thread while the test reads on its own.
  std::atomic<int> hits = 0;
  server.Server().Get("/json/", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(R"({"country":"New Zealand"})", "application/json");
  });
  // The fixed start time makes the reminder dates below predictable.
  ServicesRun run(std::string(R"({"clock": {"startUtc": "2024-05-01T08:00:00Z"}, "services": {"countryLookupUrl": ")") +
                  server.Url("") + R"("}})");
  // The answer comes from the HTTP worker: a few real frames until it is in.
  for (int i = 0; i < 200 && run.CountEvent("lookup", "B_C_T1") == 0; ++i) {
    // The advance lets the game take in an answer that has arrived, and the sleep gives the worker
    // real time to fetch it. The loop stops at the first tier event, or after 200 rounds, about a
    // second of sleeping, when the checks below fail.
    run.Advance("lookup", 0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(run.CountEvent("tier event", "B_C_T1"), 1);
  // The event name carries the country without its space: "New Zealand" becomes NewZealand.
  EXPECT_EQ(run.CountEvent("country event", "B_C_T1_NewZealand"), 1);
  EXPECT_EQ(run.Pref("stored", "FirstTimeCountryGet"), 1);

  // Parses without exceptions: a missing, empty or malformed file gives a discarded value, which
  // each caller asserts against.
  auto schedule = [&] {
    std::ifstream in(run.data.path() / "notifications.schedule");
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str(), nullptr, false);
  };
  Json first = schedule();
  ASSERT_FALSE(first.is_discarded());

  // A later start, three days on: no second lookup; one series, counted from that start.
  run.Do("three days later", R"({"cmd":"clock","utc":"2024-05-04T09:30:00Z"})");
  run.Do("restart", R"({"cmd":"restart"})");
  run.Advance("after restart", 3.0);
  // Still one after the restart: the lookup is not repeated once a run has stored its result.
  EXPECT_EQ(hits.load(), 1);
  Json second = schedule();
  ASSERT_FALSE(second.is_discarded());
  const std::string dump = second.dump();
  // The series begins one day after the start it is counted from: a start on 4 May at 09:30 gives
  // 5 May at 09:30. The first start, 1 May at 08:00, gave 2 May at 08:00, and finding that date
  // would mean the old series had been kept beside the new one.
  EXPECT_NE(dump.find("2024-05-05T09:30"), std::string::npos) << dump.substr(0, 400);
  EXPECT_EQ(dump.find("2024-05-02T08:00"), std::string::npos) << "the first series is gone";
}

TEST(ServicesScenario, ABadServicesOrAdFileStopsTheStartNamingIt) {
  // One damaged setting: `from` is the text in `file` to be replaced by `to`, and `problem` is
  // what the start's error must say about it.
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* problem;
  };
  for (Case c : {Case{"services.json", R"("AutoShowTime": 150)", R"("AutoShowTime": "soon")", "adPacing.AutoShowTime"},
                 Case{"ads.json", R"("platformType": "Android")", R"("platformType": "Symbian")",
                      "platformBasedIDs[0].platformType: unknown platform"}}) {
    // Each case edits a full copy of the assets, so the real ones stay untouched and only one file
    // is wrong at a time.
    test::TempDir assets;
    fs::copy(test::AssetDir(), assets.path() / "assets", fs::copy_options::recursive);
    const fs::path file = assets.path() / "assets" / "data" / c.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Closed before the same path is opened for writing below.
    in.close();
    std::string edited = text.str();
    const size_t at = edited.find(c.from);
    // If the shipped file no longer holds this text, the case stops here instead of starting on an
    // undamaged copy.
    ASSERT_NE(at, std::string::npos) << c.from;
    // The length is that of `from`, since the replacement may be longer: 150 becomes "soon" with
    // its quotes.
    edited.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(file, std::ios::trunc) << edited;

    test::TempDir data;
    AppOptions o;
    o.headless = true;
    o.dataDir = data.str();
    o.assetDir = (assets.path() / "assets").string();
    // A bare Session, so that the failed start can be seen through its return value and its error
    // text.
    Session session(o);
    std::string error;
    EXPECT_FALSE(session.Start(error)) << c.file;
    // The message must name both the file and the entry within it, so that whoever edits the data
    // can find the mistake.
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sky
