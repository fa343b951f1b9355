/*
 * Exercises the analytics sink from logging to upload: events are stored in an SQLite file, posted
 * in batches when Update has counted enough time, and removed once the collector accepts them.
 * Answers come back through a MainThreadQueue, so a test has to drain or pump it before results
 * become visible. Some tests use a real local HTTP server for timeouts and refusals, others a fake
 * client for exact timing. Several reopen the file, through SQL or a second LocalAnalytics, to
 * prove what reached the disk.
 */
#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/Analytics.h"
#include "platform/HttpClient.h"
#include "platform/SqliteDatabase.h"

namespace sky {
namespace {

using namespace std::chrono;
using test::TempFolder;

// A fixed start, so that stored times can be compared as exact text.
const UtcTime kStart = sys_days{year{2024} / 5 / 1} + hours{8};

TEST(LocalAnalytics, DependencyAnswerArrivesLater) {
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  for (auto [setting, expected] :
       {std::pair{"available", DependencyStatus::Available}, std::pair{"missing", DependencyStatus::UnavailableMissing},
        std::pair{"broken", DependencyStatus::UnavailableOther}}) {
    LocalAnalytics a(queue, clock, nullptr, folder / "analytics.sqlite",
                     LocalAnalytics::Options{ParseDependencyStatus(setting)});
    std::optional<DependencyStatus> got;
    a.CheckDependencies([&](DependencyStatus s) { got = s; });
    // Still empty: the answer is queued rather than given inside the call, so callers must cope
    // with not knowing the status yet.
    EXPECT_FALSE(got);
    queue.Drain();
    EXPECT_EQ(got, expected) << setting;
  }
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(LocalAnalytics, RecordsEventsInOrderWithParametersAndKeepsThemInTheSink) {
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  double gameTime = 12.5;
  {
    LocalAnalytics a(queue, clock, nullptr, folder / "analytics.sqlite", {}, [&] { return gameTime; });
    a.LogEvent("tutorial_start");
    a.LogEvent("ad_impression", {{"ad_platform", std::string("SkyhopSim")},
                                 {"ad_source", std::string("SimNet")},
                                 {"ad_unit_name", std::string("rew-1")},
                                 {"ad_format", std::string("REWARDED")},
                                 {"value", 0.02},
                                 {"currency", std::string("USD")}});
    a.SetCollectionEnabled(false);
    // Logged while collection is off, so it reaches neither the run's list nor the file.
    a.LogEvent("dropped");
    ASSERT_EQ(a.SentEvents().size(), 2u);
    EXPECT_EQ(a.SentEvents()[0].name, "tutorial_start");
    EXPECT_EQ(a.SentEvents()[0].gameTime, 12.5);
    EXPECT_EQ(a.SentEvents()[1].parameters.size(), 6u);
    EXPECT_EQ(a.SentEvents()[1].parameters[4].name, "value");
    EXPECT_EQ(std::get<double>(a.SentEvents()[1].parameters[4].value), 0.02);
    // Without an HTTP client nothing can be uploaded, yet the events still count as pending.
    EXPECT_EQ(a.PendingUploadCount(), 2);
  }
  // The SQL passed here changes nothing, so the rows found are the ones LocalAnalytics wrote.
  auto db = SqliteDatabase::Open(folder / "analytics.sqlite", "SELECT 1;", "analytics");
  SqliteStatement rows(db->Handle(), "SELECT name, parameters, utc FROM events ORDER BY id;");
  ASSERT_EQ(rows.Step(), SQLITE_ROW);
  EXPECT_EQ(rows.ColumnText(0), "tutorial_start");
  EXPECT_EQ(rows.ColumnText(2), "2024-05-01T08:00:00.000Z");
  ASSERT_EQ(rows.Step(), SQLITE_ROW);
  // Parameters keep the order in which they were logged, not alphabetical order, and numbers stay
  // unquoted.
  EXPECT_EQ(
      rows.ColumnText(1),
      R"({"ad_platform":"SkyhopSim","ad_source":"SimNet","ad_unit_name":"rew-1","ad_format":"REWARDED","value":0.02,"currency":"USD"})");
  EXPECT_EQ(rows.Step(), SQLITE_DONE);
}

TEST(LocalAnalytics, UploadsInBatchesAndKeepsWhatTheCollectorRefused) {
  test::LocalHttpServer server;
  // The server's handler runs on another thread, so the received bodies are shared under this
  // mutex and the refuse flag is atomic.
  std::mutex mutex;
  std::vector<std::string> received;
  std::atomic<bool> refuse = true;
  server.Server().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    received.push_back(req.body);
    res.status = refuse ? 500 : 200;
  });
  auto bodies = [&] {
    std::lock_guard lock(mutex);
    return received;
  };
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  auto http = std::make_shared<HttplibHttpClient>(queue, HttpTimeouts{1, 1});
  // Uploads are due every 10 s with at most 2 events per post, so three events need two accepted
  // posts.
  LocalAnalytics a(queue, clock, http, folder / "analytics.sqlite",
                   LocalAnalytics::Options{DependencyStatus::Available, server.Url("/collect"), 10, 2});
  for (const char* e : {"a", "b", "c"}) a.LogEvent(e);

  a.Update(9.9f);
  EXPECT_FALSE(a.IsUploading());  // not yet time
  // 9.9 and 0.2 add up to 10.1 s, just past the interval.
  a.Update(0.2f);
  EXPECT_TRUE(a.IsUploading());
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return !a.IsUploading(); }));
  EXPECT_EQ(bodies().size(), 1u);
  EXPECT_EQ(a.PendingUploadCount(), 3);  // refused: nothing lost

  refuse = false;
  // The first retry waits the plain interval. It sends a and b again and leaves c for the next
  // post.
  a.Update(10.0f);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return a.PendingUploadCount() == 1; }));
  a.Update(10.0f);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return a.PendingUploadCount() == 0; }));
  auto sent = bodies();
  // The bodies are the refused a and b, the same pair accepted, and then c.
  ASSERT_EQ(sent.size(), 3u);
  // An event's id is the sink's id plus a running number from 1. The game time is 0.0 because this
  // sink was given no game-time function.
  EXPECT_EQ(
      sent[1].rfind(R"({"events":[{"name":"a","parameters":{},"utc":"2024-05-01T08:00:00.000Z","gameTime":0.0,"id":")" +
                        a.SinkId() + R"(-1"},)",
                    0),
      0u)
      << sent[1];
  EXPECT_NE(sent[1].find(R"("name":"b")"), std::string::npos);
  EXPECT_EQ(sent[1].find(R"("name":"c")"), std::string::npos);
  EXPECT_NE(sent[2].find(R"("name":"c")"), std::string::npos);
}

// The ids of the events in one posted body.
std::vector<std::string> IdsOf(const std::string& body) {
  std::vector<std::string> ids;
  auto j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return ids;
  for (auto& e : j["events"]) ids.push_back(e.value("id", ""));
  return ids;
}

TEST(LocalAnalytics, EventsSurviveAKilledProcess) {
  TempFolder folder;
  const auto file = folder / "analytics.sqlite";
  // The child creates its own sink after the fork and the parent opens the file after the child
  // has died, so no SQLite connection is carried across the fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MainThreadQueue queue;
    ManualClock clock(kStart);
    LocalAnalytics a(queue, clock, nullptr, file, {});
    for (const char* e : {"tutorial_start", "taskStart_1", "crash_1"}) a.LogEvent(e);
    kill(getpid(), SIGKILL);  // no destructor, no close: as a player's task killer would
    // Reached if the kill fails. The child then exits normally and the parent's WIFSIGNALED check
    // reports it.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  MainThreadQueue queue;
  ManualClock clock(kStart);
  LocalAnalytics after(queue, clock, nullptr, file, {});
  // All three events count, so LogEvent must have put each in the file before returning rather
  // than leaving it for a later flush.
  EXPECT_EQ(after.PendingUploadCount(), 3);
}

TEST(LocalAnalytics, AcceptedBatchesLeaveTheSinkAndAResendKeepsItsIds) {
  test::LocalHttpServer server;
  std::mutex mutex;
  std::vector<std::string> received;
  std::atomic<bool> slow = true;
  server.Server().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      received.push_back(req.body);
    }
    // The collector keeps the batch but its answer is too late for the game, which must then
    // post the same events again.
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    res.status = 200;
  });
  auto bodies = [&] {
    std::lock_guard lock(mutex);
    return received;
  };
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  // The 0.5 s limit is well below the server's 1.3 s delay, so the first upload ends as a failure
  // although the collector has the events.
  auto http = std::make_shared<HttplibHttpClient>(queue, HttpTimeouts{1, 0.5});
  std::string sink;
  {
    LocalAnalytics a(queue, clock, http, folder / "analytics.sqlite",
                     LocalAnalytics::Options{DependencyStatus::Available, server.Url("/collect"), 1, 50});
    sink = a.SinkId();
    for (const char* e : {"a", "b"}) a.LogEvent(e);
    a.Update(1.0f);
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return !a.IsUploading(); }));
    EXPECT_EQ(a.PendingUploadCount(), 2) << "no answer in time: kept";
  }
  slow = false;
  // The next start posts them again under the same ids, and then removes them.
  LocalAnalytics b(queue, clock, http, folder / "analytics.sqlite",
                   LocalAnalytics::Options{DependencyStatus::Available, server.Url("/collect"), 1, 50});
  // The sink's id is kept in the file. With a new id at each start, a resent event would look like
  // a different one to the collector.
  EXPECT_EQ(b.SinkId(), sink);
  b.Update(1.0f);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return b.PendingUploadCount() == 0 && !b.IsUploading(); }));
  auto sent = bodies();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(IdsOf(sent[0]), (std::vector<std::string>{sink + "-1", sink + "-2"}));
  EXPECT_EQ(IdsOf(sent[1]), IdsOf(sent[0]));
  EXPECT_EQ(b.StoredRowCount(), 0) << "uploaded rows are pruned";
  b.LogEvent("c");
  b.Update(1.0f);
  ASSERT_TRUE(test::PumpUntil(queue, [&] { return b.PendingUploadCount() == 0 && !b.IsUploading(); }));
  ASSERT_EQ(bodies().size(), 3u);
  // The table was empty before c was logged, yet c gets number 3: numbering does not restart when
  // uploaded rows are removed.
  EXPECT_EQ(IdsOf(bodies()[2]), (std::vector<std::string>{sink + "-3"})) << "nothing sent twice, ids never reused";
}

TEST(LocalAnalytics, WithoutACollectorTheSinkKeepsOnlyTheNewestRows) {
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  LocalAnalytics::Options o;
  o.maxRows = 5;
  LocalAnalytics a(queue, clock, nullptr, folder / "analytics.sqlite", o);
  // Twelve events, e0 to e11, against a limit of five: e0 to e6 are dropped and e7 to e11 remain.
  for (int i = 0; i < 12; ++i) a.LogEvent("e" + std::to_string(i));
  EXPECT_EQ(a.StoredRowCount(), 5);
  auto db = SqliteDatabase::Open(folder / "analytics.sqlite", "SELECT 1;", "analytics");
  SqliteStatement first(db->Handle(), "SELECT name FROM events ORDER BY id LIMIT 1;");
  ASSERT_EQ(first.Step(), SQLITE_ROW);
  EXPECT_EQ(first.ColumnText(0), "e7");
  // The run's own list keeps what the sink keeps (it used to grow without end).
  ASSERT_EQ(a.SentEvents().size(), 5u);
  EXPECT_EQ(a.SentEvents().front().name, "e7");
  EXPECT_EQ(a.SentEvents().back().name, "e11");
}

// A collector address that cannot work is said once at start and never posted to (it used to
// be a "will retry" warning at every upload interval).
TEST(LocalAnalytics, AnUnusableCollectorAddressIsSaidOnceAtStart) {
  // An unsupported scheme, a port above 65535 and an address without a host.
  for (const char* url : {"ftp://collector/c", "http://collector:99999/c", "http://:80/c"}) {
    SCOPED_TRACE(url);
    MainThreadQueue queue;
    ManualClock clock(kStart);
    TempFolder folder;
    auto http = std::make_shared<FakeHttpClient>(queue);
    // Set up before the sink, because the line it has to catch is logged during construction.
    LogCapture log;
    LocalAnalytics a(queue, clock, http, folder / "analytics.sqlite",
                     LocalAnalytics::Options{DependencyStatus::Available, url, 0.25, 5});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("cannot be used")) << "said at start";
    // 600 steps of 0.1 s make 60 s, or 240 upload intervals of 0.25 s, in which neither a request
    // nor a second log line may appear.
    for (int i = 0; i < 600; ++i) {
      a.LogEvent("e");
      a.Update(0.1f);
      queue.Drain();
    }
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(a.PendingUploadCount(), 600) << "the events stay in the sink";
  }
}

// Failed uploads are retried after the interval, then twice as long each time; one that works
// brings the interval back.
TEST(LocalAnalytics, FailedUploadsBackOff) {
  MainThreadQueue queue;
  ManualClock clock(kStart);
  TempFolder folder;
  auto http = std::make_shared<FakeHttpClient>(queue);  // no answer set: cannot connect
  LogCapture log;
  LocalAnalytics a(queue, clock, http, folder / "analytics.sqlite",
                   LocalAnalytics::Options{DependencyStatus::Available, "http://collector/c", 1, 5});
  a.LogEvent("e");
  std::vector<double> postedAt;
  double t = 0;
  auto runFor = [&](double seconds) {
    // The small margin stops rounding in the repeated 0.1 additions from causing an extra step.
    // Since t lives outside the lambda, later runs continue the same timeline.
    for (const double end = t + seconds; t < end - 1e-9; t += 0.1) {
      const size_t before = http->Requests().size();
      a.Update(0.1f);
      queue.Drain();
      // Noted as the end of the step, since Update has already counted its 0.1 s when it posts.
      if (http->Requests().size() > before) postedAt.push_back(t + 0.1);
    }
  };
  runFor(60);
  // Posts at 1, 2, 4, 8, 16 and 32 s (each wait doubling after the first retry): not 60.
  ASSERT_EQ(postedAt.size(), 6u);
  const double expected[] = {1, 2, 4, 8, 16, 32};
  // The tolerance allows a post to land one 0.1 s step late through rounding.
  for (size_t i = 0; i < postedAt.size(); ++i) EXPECT_NEAR(postedAt[i], expected[i], 0.15) << i;
  // Each failure names the wait that follows it: the one near 16 s waits 16 s and the one near 32
  // s waits 32 s, so this text appears once.
  EXPECT_EQ(log.Count("Analytics: upload failed, will retry in 32 s: Cannot connect to destination host"), 1u);
  http->Respond("http://collector/c", HttpResponse{200, "{}", ""});
  postedAt.clear();
  // Runs from 60 to 124 s. The retry falls near 64 s and succeeds, and with no event left no
  // further post follows.
  runFor(64);  // the wait is 64 s now
  ASSERT_EQ(postedAt.size(), 1u);
  a.LogEvent("f");
  // Had the long wait survived the success, the new event would not go out within about a second.
  runFor(1.05);
  EXPECT_EQ(postedAt.size(), 2u) << "back to the interval";
  EXPECT_EQ(a.PendingUploadCount(), 0);
}

TEST(RecordingAnalytics, CountsChecksAndKeepsEvents) {
  MainThreadQueue queue;
  RecordingAnalytics a(queue);
  // The double's answer is chosen by the test but still passes through the queue, as with the real
  // sink.
  a.SetDependencyStatus(DependencyStatus::UnavailableDisabled);
  std::optional<DependencyStatus> got;
  a.CheckDependencies([&](DependencyStatus s) { got = s; });
  queue.Drain();
  EXPECT_EQ(got, DependencyStatus::UnavailableDisabled);
  EXPECT_EQ(a.DependencyChecks(), 1);
  a.LogEvent("B_C_T1");
  EXPECT_EQ(a.SentEvents().at(0).name, "B_C_T1");
}

}  // namespace
}  // namespace sky
