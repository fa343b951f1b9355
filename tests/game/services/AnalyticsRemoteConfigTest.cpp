/*
 * Checks how analytics events wait for the SDK and how remote config values reach the ad settings.
 * Events reported before the dependency check succeeds are queued, and they are sent in order once
 * it does. Remote values are fetched when there is a connection, judged key by key, and written to
 * the fields of s.handle; a key that fails leaves the scene's own value in place. Tests that need
 * a start-up condition set it on the simulated services before the first Run, since the start-up
 * checks and the fetch happen during those frames.
 */
#include "ServicesFixture.h"

#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/services/ApplicationInfo.h"
#include "game/services/Locating.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::ServicesScene;

TEST(AnalyticsGate, EventsBeforeReadinessWaitAndGoOutInOrderWithCleanNames) {
  ServicesScene s;
  // Has to come before the first Run, or the start-up check would succeed and nothing would be
  // queued.
  s.analytics->SetDependencyStatus(DependencyStatus::UnavailableMissing);
  s.Run(0.5);
  ASSERT_FALSE(s.analyticsManager->isAnalyticsInitailized);
  const int checksBefore = s.analytics->DependencyChecks();
  s.analyticsManager->ReportEvent("tutorial start");
  s.analyticsManager->ReportEvent("taskStart_1");
  s.Run(0.2);
  EXPECT_EQ(s.Count("tutorial_start"), 0) << "nothing is sent before readiness";
  EXPECT_GT(s.analytics->DependencyChecks(), checksBefore) << "each early event asks for a check";
  EXPECT_EQ(s.analyticsManager->QueuedCount(), 2u);

  s.analytics->SetDependencyStatus(DependencyStatus::Available);
  // Nothing initializes the manager explicitly here: this event asks for a new check, which now
  // succeeds. The event itself goes out behind the two already waiting, and the spaces in its name
  // become underscores.
  s.analyticsManager->ReportEvent("successful land Hospital");
  s.Run(0.2);
  ASSERT_TRUE(s.analyticsManager->isAnalyticsInitailized);
  std::vector<std::string> game;
  for (auto& n : s.EventNames())
    if (n != "ad_impression") game.push_back(n);
  EXPECT_EQ(game, (std::vector<std::string>{"tutorial_start", "taskStart_1", "successful_land_Hospital"}));
  s.analyticsManager->ReportEvent("crash_1");
  // Read without running a frame in between: once the manager is ready, an event is sent directly
  // and skips the queue.
  EXPECT_EQ(s.EventNames().back(), "crash_1");
  EXPECT_EQ(s.analyticsManager->QueuedCount(), 0u);
}

// A full queue drops from the front. With five events more than it can hold, e0 to e4 are lost and
// e5 is the oldest one to be sent.
TEST(AnalyticsGate, TheWaitingQueueIsBoundedAndTheGameManagerRoadArrives) {
  ServicesScene s;
  s.analytics->SetDependencyStatus(DependencyStatus::UnavailableDisabled);
  s.Run(0.2);
  for (size_t i = 0; i < AnalyticsManager::kMaxQueuedEvents + 5; ++i)
    s.analyticsManager->ReportEvent("e" + std::to_string(i));
  EXPECT_EQ(s.analyticsManager->QueuedCount(), AnalyticsManager::kMaxQueuedEvents);
  s.Run(0.2);  // the check those events asked for answers "disabled"
  EXPECT_FALSE(s.analyticsManager->isAnalyticsInitailized);
  s.analytics->SetDependencyStatus(DependencyStatus::Available);
  // This starts the check that empties the queue without reporting another event, which would push
  // out one more of the waiting ones.
  s.remoteManager->initAnalytics();
  s.Run(0.2);
  ASSERT_EQ(s.Count("e0"), 0) << "the oldest gave way";
  EXPECT_EQ(s.Count("e5"), 1);

  // GameManager's road: spaces and hyphens cleaned, handed over 0.1 s of real time later.
  GameObject* gm = s.scene->CreateGameObject("GameManager");
  GameManager* manager = gm->AddComponent<GameManager>();
  s.Frame();
  manager->ReportAnalyticsEvent("plane unlocked-Plane2");
  // The checks fall on either side of the 0.1 s hand-over: the event is absent after 0.05 s and
  // there after 0.15 s.
  s.Run(0.05);
  EXPECT_EQ(s.Count("plane_unlocked_Plane2"), 0);
  s.Run(0.1);
  EXPECT_EQ(s.Count("plane_unlocked_Plane2"), 1);
}

// The second manager must be gone after one frame, and Instance must still name the first, because
// the events and the queue live in that one.
TEST(AnalyticsGate, ADuplicateManagerRemovesItself) {
  ServicesScene s;
  GameObject* second = s.scene->CreateGameObject("Analytics2");
  second->AddComponent<AnalyticsManager>();
  s.Frame();
  EXPECT_EQ(s.scene->FindObjectsOfType<AnalyticsManager>().size(), 1u);
  EXPECT_EQ(AnalyticsManager::Instance(), s.analyticsManager);
}

TEST(RemoteConfig, OfflineAtStartFetchesWithinASecondOfTheConnection) {
  ServicesScene s;
  // Set before any frame runs, so the start-up fetch finds no connection. The count stays 0 for
  // three seconds, which shows that no fetch is attempted while offline.
  s.reach->Set(false);
  s.remote->SetRemoteValues({{"adinterval", "45"}, {"autoshow", "60"}, {"startingAd", "false"}});
  s.Run(3.0);
  EXPECT_EQ(s.remote->FetchCount(), 0);
  EXPECT_TRUE(s.analyticsManager->isAnalyticsInitailized) << "events still go out offline";
  s.reach->Set(true);
  // A little over one second, enough for the waiting code to notice the connection, fetch and
  // apply the values.
  s.Run(1.1);
  EXPECT_EQ(s.remote->FetchCount(), 1);
  EXPECT_EQ(s.handle->timeForEventAd, 45);
  EXPECT_FLOAT_EQ(s.handle->nextEventAdShowTime, 45.0f);
  EXPECT_EQ(s.handle->AutoShowTime, 60);
  EXPECT_EQ(s.handle->nextAdShowTime, 60) << "the timed countdown restarts at the remote period";
  EXPECT_FALSE(s.handle->showWithoutInterval);
  // This key is not among the remote values above, so the local default has to remain after the
  // fetch.
  EXPECT_EQ(s.remote->GetValue("config_test_string").text, "default local string");
  EXPECT_EQ(s.remoteManager->AutoShowTime, "60");
}

// The last three fields are the settings expected after the fetch. The scene starts from 30, 90
// and true, so a row that repeats one of these numbers expects that key to be refused.
struct BadValueCase {
  const char* name;
  std::map<std::string, std::string> values;
  int interval;
  int autoShow;
  bool withoutInterval;
};

class RemoteValues : public ::testing::TestWithParam<BadValueCase> {};

// Each key is judged alone. In the row with "x" and "61" the interval stays at 30 while the timed
// period becomes 61, so a value that cannot be parsed must not end the loop over the others.
TEST_P(RemoteValues, WrongTypeOrOutOfRangeKeepsTheScenesValue) {
  const BadValueCase c = GetParam();
  ServicesScene::Options o;
  o.eventInterval = 30;
  o.autoShow = 90;
  ServicesScene s(o);
  s.remote->SetRemoteValues(c.values);
  s.Run(0.5);
  EXPECT_EQ(s.handle->timeForEventAd, c.interval) << c.name;
  EXPECT_EQ(s.handle->AutoShowTime, c.autoShow) << c.name;
  EXPECT_EQ(s.handle->showWithoutInterval, c.withoutInterval) << c.name;
}

// The refused texts cover different checks: "12.5" is no whole number, "-4" and "86401" parse but
// lie outside the accepted range, and the twenty nines do not fit even a 64-bit integer, so the
// parser has to report overflow instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValues,
    ::testing::Values(
        BadValueCase{"all good", {{"adinterval", "20"}, {"autoshow", "120"}, {"startingAd", "false"}}, 20, 120, false},
        BadValueCase{
            "not numbers", {{"adinterval", "soon"}, {"autoshow", "12.5"}, {"startingAd", "maybe"}}, 30, 90, true},
        BadValueCase{"out of range", {{"adinterval", "-4"}, {"autoshow", "2"}, {"startingAd", "TRUE"}}, 30, 90, true},
        BadValueCase{"too long", {{"adinterval", "99999999999999999999"}, {"autoshow", "86401"}}, 30, 90, true},
        BadValueCase{"a bad one does not stop the rest", {{"adinterval", "x"}, {"autoshow", "61"}}, 30, 61, true},
        BadValueCase{"empty texts are skipped", {{"adinterval", ""}, {"autoshow", ""}}, 30, 90, true}));

TEST(RemoteConfig, FailedFetchesAreLoggedAndTheSceneValuesStay) {
  struct Case {
    FetchStatus status;
    FetchFailureReason reason;
    const char* line;
  };
  // Every outcome gets its own scene and log, so a line or a fetch from one case cannot satisfy
  // the next.
  for (Case c : {Case{FetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason"},
                 Case{FetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until "},
                 Case{FetchStatus::Pending, FetchFailureReason::None, "Latest Fetch call still pending."}}) {
    LogCapture log;
    ServicesScene s;
    // Differs from the scene's 30, so applying it in spite of the failed fetch would show in
    // timeForEventAd.
    s.remote->SetRemoteValues({{"adinterval", "5"}});
    s.remote->SetNextFetchResult(c.status, c.reason);
    s.Run(0.5);
    // Compared by part, because the throttled line goes on after "until".
    EXPECT_TRUE(log.ContainsPart(c.line)) << c.line;
    EXPECT_EQ(s.handle->timeForEventAd, 30);
    EXPECT_EQ(s.remote->FetchCount(), 1) << "no automatic retry";
  }
  // Here the fetch is left to succeed with no remote values set: the missing key is logged and the
  // scene's setting stays true.
  LogCapture log;
  ServicesScene s;
  s.Run(0.5);
  EXPECT_TRUE(log.Contains("Remote config key 'startingAd' is not available or not fetched yet."));
  EXPECT_TRUE(s.handle->showWithoutInterval);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Two seconds let the start-up check finish and give steady baselines for lookups and checks. The
// flag is then cleared by hand so that InitSdk has work to do again.
TEST(AnalyticsGate, ItsOwnCheckStartsTheCountryLookupAndATestBuildStartsNone) {
  ServicesScene::Options o;
  ServicesScene s(o);
  GameObject* go = &s.analyticsManager->gameObject();
  Locating* locating = go->AddComponent<Locating>();
  s.Run(2.0);
  const int lookups = locating->lookups;
  s.analyticsManager->isAnalyticsInitailized = false;
  const int checks = s.analytics->DependencyChecks();
  s.analyticsManager->InitSdk();
  s.analyticsManager->InitSdk();  // one under way: the second does nothing
  // Two calls but one check: the first call marks initialization as under way, and the second
  // returns on that.
  EXPECT_EQ(s.analytics->DependencyChecks(), checks + 1);
  s.Run(1.5);
  EXPECT_TRUE(s.analyticsManager->isAnalyticsInitailized);
  EXPECT_FALSE(s.analyticsManager->isSdkIntializing);
  EXPECT_EQ(locating->lookups, lookups) << "no address in this run: the lookup starts and stops at once";

  LogCapture log;
  // With the testing identifier InitSdk returns before the check, so the count does not move; the
  // log line shows that this was the reason.
  s.analyticsManager->packageIdentifier = ApplicationInfo::kTestingPackageIdentifier;
  s.analyticsManager->InitSdk();
  EXPECT_EQ(s.analytics->DependencyChecks(), checks + 1);
  EXPECT_TRUE(log.ContainsPart("test build"));
}

}  // namespace
}  // namespace sky
