/*
 * Drives ConfiguredRemoteConfig through fetching, activating and reading typed values, with the
 * values coming from a file or from an HTTP address. The end of a fetch is awaited by pumping a
 * MainThreadQueue until the callback has run, after which the fetch info is read. Fetched values
 * stay apart from the active ones until Activate, and the tests drain the same queue before they
 * look at its result. Most cases run on a hand-moved clock, in-memory files and a fake HTTP
 * client, so times and request counts can be compared exactly; a real folder and a local server
 * cover what those cannot show.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "LocalHttpServer.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/RemoteConfig.h"

namespace sky {
namespace {

using namespace std::chrono;
using test::PumpUntil;

// A fixed start, 08:00 UTC on 1 May 2024, lets fetch times and the end of throttling be compared
// for equality.
const UtcTime kStart = sys_days{year{2024} / 5 / 1} + hours{8};

class RemoteConfigFixture : public ::testing::Test {
 protected:
  // The new object works on the fixture's own queue, clock, files and HTTP client, so a test can
  // change these after making it and see the effect.
  std::unique_ptr<ConfiguredRemoteConfig> Make(std::string url, std::string file, int maxPerHour = 10) {
    return std::make_unique<ConfiguredRemoteConfig>(queue_, clock_, http_, files_,
                                                    ConfiguredRemoteConfig::Options{url, file, maxPerHour});
  }
  // The default cache lifetime of 0 forces a new fetch. The result is returned by value, so it
  // outlives a config that was made only for this call.
  FetchInfo FetchAndWait(RemoteConfig& rc, double cache = 0) {
    bool done = false;
    rc.Fetch(cache, [&] { done = true; });
    EXPECT_TRUE(PumpUntil(queue_, [&] { return done; }));
    return rc.LastFetchInfo();
  }
  // Declared before http_, whose initializer uses it: members are built in declaration order and
  // destroyed in reverse.
  MainThreadQueue queue_;
  ManualClock clock_{kStart};
  std::shared_ptr<MemoryFileSystem> files_ = std::make_shared<MemoryFileSystem>();
  std::shared_ptr<FakeHttpClient> http_ = std::make_shared<FakeHttpClient>(queue_);
};

TEST_F(RemoteConfigFixture, DefaultsThenFetchedValuesAfterActivation) {
  // The values mix JSON types on purpose: "45" is a string and 60 a number, yet both must read as
  // whole numbers below.
  files_->ReplaceWholeFile("/data/remote.json",
                           R"({"adinterval":"45","autoshow":60,"startingAd":false,"config_test_float":2.5})");
  auto rc = Make("", "/data/remote.json");
  rc->SetDefaults({{"config_test_string", std::string("default local string")},
                   {"config_test_int", 1LL},
                   {"config_test_float", 1.0},
                   {"config_test_bool", false}},
                  nullptr);
  EXPECT_EQ(rc->GetValue("config_test_string").StringValue(), "default local string");
  EXPECT_EQ(rc->GetValue("config_test_int").LongValue(), 1);
  EXPECT_EQ(rc->GetValue("config_test_float").source, ConfigValueSource::Default);
  EXPECT_FALSE(rc->GetValue("startingAd").HasValue());

  FetchInfo info = FetchAndWait(*rc);
  EXPECT_EQ(info.status, FetchStatus::Success);
  EXPECT_EQ(info.fetchTime, kStart);
  // A fetch alone must not change what the game reads.
  EXPECT_FALSE(rc->GetValue("adinterval").HasValue());  // fetched, not yet active

  // Starts false, so the check below passes only if the callback ran and reported a change.
  bool changed = false;
  rc->Activate([&](bool c) { changed = c; });
  queue_.Drain();
  EXPECT_TRUE(changed);
  EXPECT_EQ(rc->GetValue("adinterval").StringValue(), "45");
  EXPECT_EQ(rc->GetValue("adinterval").LongValue(), 45);
  EXPECT_EQ(rc->GetValue("autoshow").LongValue(), 60);
  // HasValue tells a fetched false from a key that is absent, since BooleanValue is false here
  // too.
  EXPECT_TRUE(rc->GetValue("startingAd").HasValue());
  EXPECT_FALSE(rc->GetValue("startingAd").BooleanValue());
  EXPECT_EQ(rc->GetValue("config_test_float").DoubleValue(), 2.5);
  EXPECT_EQ(rc->GetValue("config_test_float").source, ConfigValueSource::Remote);
  // The file has no such key, so the default must survive the activation.
  EXPECT_EQ(rc->GetValue("config_test_bool").BooleanValue(), false);
}

TEST(ConfigValue, ReadsTypedValuesStrictly) {
  auto v = [](const char* text) { return ConfigValue{text, ConfigValueSource::Remote}; };
  EXPECT_EQ(v("60").LongValue(), 60);
  EXPECT_EQ(v("-3").LongValue(), -3);
  EXPECT_EQ(v("+7").LongValue(), 7);
  EXPECT_FALSE(v("").LongValue());
  // The last character is the letter O. A parser that stopped at the first bad character would
  // give 6 here and 1 for "1.5", and one that skipped blanks would give 60 for " 60"; each would
  // fail these checks.
  EXPECT_FALSE(v("6O").LongValue());
  EXPECT_FALSE(v("1.5").LongValue());
  EXPECT_FALSE(v(" 60").LongValue());
  for (const char* t : {"true", "TRUE", "1", "yes", "on"}) EXPECT_TRUE(v(t).BooleanValue()) << t;
  for (const char* t : {"false", "0", "", "maybe"}) EXPECT_FALSE(v(t).BooleanValue()) << t;
}

TEST_F(RemoteConfigFixture, HttpSourceSuccessErrorAndGarbage) {
  http_->Respond("http://config/ok", HttpResponse{200, R"({"adinterval":"30"})", ""});
  http_->Respond("http://config/down", HttpResponse{503, "", "HTTP/1.1 503 Service Unavailable"});
  http_->Respond("http://config/garbage", HttpResponse{200, "<html>", ""});
  http_->Respond("http://config/array", HttpResponse{200, "[1,2]", ""});
  struct Case {
    const char* url;
    FetchStatus status;
    FetchFailureReason reason;
    const char* logPart;
  } cases[] = {
      {"http://config/ok", FetchStatus::Success, FetchFailureReason::None, ""},
      {"http://config/down", FetchStatus::Failure, FetchFailureReason::Error, "503 Service Unavailable"},
      {"http://config/garbage", FetchStatus::Failure, FetchFailureReason::Error, "the answer is not JSON"},
      {"http://config/array", FetchStatus::Failure, FetchFailureReason::Error, "the answer is not a JSON object"},
  };
  for (auto& c : cases) {
    // A fresh capture for each row, so a message logged for an earlier address cannot satisfy this
    // one.
    LogCapture log;
    auto rc = Make(c.url, "");
    rc->Fetch(0, nullptr);
    // Checked before the queue is pumped, so the answer has not been handled yet.
    EXPECT_EQ(rc->LastFetchInfo().status, FetchStatus::Pending) << c.url;  // while the request is out
    FetchInfo info = FetchAndWait(*rc);
    EXPECT_EQ(info.status, c.status) << c.url;
    EXPECT_EQ(info.reason, c.reason) << c.url;
    // Tests the first character, so a row without a text to look for skips the log check.
    if (*c.logPart) {
      EXPECT_TRUE(log.ContainsPart(c.logPart)) << c.url;
    }
  }
}

TEST_F(RemoteConfigFixture, NoSourceIsInvalidAndAMissingFileIsAnError) {
  EXPECT_EQ(Make("", "")->LastFetchInfo().reason, FetchFailureReason::Invalid);  // before any fetch
  FetchInfo none = FetchAndWait(*Make("", ""));
  EXPECT_EQ(none.status, FetchStatus::Failure);
  EXPECT_EQ(none.reason, FetchFailureReason::Invalid);
  // A file is named here but does not exist, which must count as a failed read and not as a
  // missing source.
  FetchInfo missing = FetchAndWait(*Make("", "/data/none.json"));
  EXPECT_EQ(missing.status, FetchStatus::Failure);
  EXPECT_EQ(missing.reason, FetchFailureReason::Error);
}

// The remote config file is read like the data files: a FIFO used to hang the start in open,
// and a 200 MB file was read whole.
TEST_F(RemoteConfigFixture, AFileThatIsNoRegularFileOrTooBigIsAnErrorAtOnce) {
  test::TempFolder folder;
  const std::string fifo = (folder / "remote.fifo").string();
  // No one opens the writing end, so a plain blocking open for reading would never return.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (folder / "remote.json").string();
  { std::ofstream(huge) << "{}"; }
  // Extends the two-byte file to 200 * 1048576 = 209715200 bytes, the size expected in the log;
  // the limit named beside it, 16777216, is 16 MiB.
  std::filesystem::resize_file(huge, 200u << 20);
  // These cases need a real FIFO and a real file size, so a LocalFileSystem takes the place of the
  // in-memory files.
  files_.reset();
  auto local = std::make_shared<LocalFileSystem>(folder.Str());
  const std::pair<std::string, const char*> cases[] = {
      {fifo, "is not a regular file"},
      {huge, "is 209715200 bytes, more than the 16777216"},
  };
  for (const auto& [file, why] : cases) {
    SCOPED_TRACE(file);
    auto rc = std::make_unique<ConfiguredRemoteConfig>(queue_, clock_, http_, local,
                                                       ConfiguredRemoteConfig::Options{"", file, 10});
    LogCapture log;
    const FetchInfo info = FetchAndWait(*rc);
    EXPECT_EQ(info.status, FetchStatus::Failure);
    EXPECT_EQ(info.reason, FetchFailureReason::Error);
    EXPECT_TRUE(log.ContainsPart(why)) << why;
  }
}

TEST_F(RemoteConfigFixture, TooManyFetchesAreThrottledUntilTheHourIsOver) {
  http_->Respond("http://config/ok", HttpResponse{200, "{}", ""});
  // Two fetches an hour: the first at kStart and the second after the advance use up the
  // allowance, so the third is refused.
  auto rc = Make("http://config/ok", "", 2);
  EXPECT_EQ(FetchAndWait(*rc).status, FetchStatus::Success);
  clock_.Advance(600);
  EXPECT_EQ(FetchAndWait(*rc).status, FetchStatus::Success);
  FetchInfo third = FetchAndWait(*rc);
  EXPECT_EQ(third.status, FetchStatus::Failure);
  EXPECT_EQ(third.reason, FetchFailureReason::Throttled);
  // The hour counts from the first fetch, not from the second or from the refused one.
  EXPECT_EQ(third.throttledEndTime, kStart + hours{1});
  // The refused fetch sent no request.
  EXPECT_EQ(http_->Requests().size(), 2u);
  // Exactly at the end time, not a moment later, a fetch must be allowed again.
  clock_.Set(kStart + hours{1});
  EXPECT_EQ(FetchAndWait(*rc).status, FetchStatus::Success);
}

TEST_F(RemoteConfigFixture, CacheLifetimeReusesARecentFetch) {
  http_->Respond("http://config/ok", HttpResponse{200, R"({"autoshow":"60"})", ""});
  auto rc = Make("http://config/ok", "");
  FetchAndWait(*rc);
  clock_.Advance(30);
  // The last fetch is 30 old, below the lifetime of 3600, so this succeeds without a second
  // request.
  EXPECT_EQ(FetchAndWait(*rc, 3600).status, FetchStatus::Success);
  EXPECT_EQ(http_->Requests().size(), 1u);
  EXPECT_EQ(FetchAndWait(*rc, 0).status, FetchStatus::Success);  // zero lifetime always asks
  EXPECT_EQ(http_->Requests().size(), 2u);
}

TEST(RemoteConfigOverHttp, FetchesFromALocalServer) {
  test::LocalHttpServer server;
  server.Server().Get("/config", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"adinterval":"90","startingAd":true})", "application/json");
  });
  MainThreadQueue queue;
  ManualClock clock(kStart);
  auto http = std::make_shared<HttplibHttpClient>(queue, HttpTimeouts{1, 1});
  // No file system is needed, as the values come from the address. Declared after the queue and
  // clock it works with, the config is destroyed before them.
  ConfiguredRemoteConfig rc(queue, clock, http, nullptr, {server.Url("/config"), "", 10});
  bool fetched = false, activated = false;
  rc.Fetch(0, [&] { fetched = true; });
  // ASSERT rather than EXPECT, because activating and reading values means nothing if the fetch
  // did not finish.
  ASSERT_TRUE(PumpUntil(queue, [&] { return fetched; }));
  ASSERT_EQ(rc.LastFetchInfo().status, FetchStatus::Success);
  rc.Activate([&](bool) { activated = true; });
  queue.Drain();
  EXPECT_TRUE(activated);
  EXPECT_EQ(rc.GetValue("adinterval").LongValue(), 90);
  EXPECT_TRUE(rc.GetValue("startingAd").BooleanValue());
}

}  // namespace
}  // namespace sky
