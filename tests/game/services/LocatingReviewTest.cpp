/*
 * Plays a country lookup and a store review prompt through real scenes. The lookup tests put a
 * Locating component in a scene whose HTTP client talks to a server on this machine, then tick the
 * scene and read what reached the server, the analytics double and the key-value store. Answers
 * come from another thread, so each ticked frame also sleeps for a moment. Locating::count is
 * static and outlives a scene, so the tests that depend on retries set it to zero before the run.
 * The review test needs no server: it counts requests and launches on a desktop store double.
 */
#include "game/flight/FlightServices.h"
#include "game/services/AndroidReviewManager.h"
#include "game/services/Locating.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Analytics.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalHttpServer.h"
#include "platform/PlatformSettings.h"
#include "platform/StoreReview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace sky {
namespace {

// A scene with the real HTTP client pointed at a local server; the store is kept by the
// test so a second start sees what the first stored.
struct LookupRun {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::shared_ptr<HttplibHttpClient> http;
  std::shared_ptr<RecordingAnalytics> analytics;
  Locating* locating = nullptr;

  // The services are registered before the component is added, so Locating finds them from its
  // first moment in the scene. The store is handed in rather than made here, which is what lets
  // two runs share it.
  LookupRun(std::shared_ptr<KeyValueStore> store, const std::string& baseUrl) {
    http = std::make_shared<HttplibHttpClient>(scene->mainThread(), HttpTimeouts{1.0, 1.0});
    analytics = std::make_shared<RecordingAnalytics>(scene->mainThread());
    auto settings = std::make_shared<PlatformSettings>();
    settings->countryLookupUrl = baseUrl;
    scene->services().Set<HttpClient>(http);
    scene->services().Set<Analytics>(analytics);
    scene->services().Set<KeyValueStore>(std::move(store));
    scene->services().Set<PlatformSettings>(settings);
    locating = scene->CreateGameObject("Analytics")->AddComponent<Locating>();
  }
  ~LookupRun() {
    // The client was given the scene's main-thread queue, so it is closed while that queue still
    // exists; the scene goes afterwards.
    http->Close();
    scene.reset();
  }
  // Frames of 0.05 s, with a short real pause so the worker thread's answers arrive.
  void Run(double seconds) {
    // The added half rounds to the nearest frame, because a plain cast would drop a whole frame
    // when the quotient lands just under it: 0.9 s must give 18 frames, not 17.
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
      scene->Tick(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& e : analytics->SentEvents()) out.push_back(e.name);
    return out;
  }
};

TEST(CountryLookup, AnAnswerIsTieredReportedAndStoredSoTheNextStartSkipsIt) {
  test::LocalHttpServer server;
  // Atomic because the handler counts on the server's thread while the test reads here.
  std::atomic<int> hits = 0;
  std::string path;
  server.Server().Get("/json/", [&](const httplib::Request& req, httplib::Response& res) {
    ++hits;
    // The path comes without its query, so the one parameter of interest is put back to compare
    // both in a single string.
    path = req.path + "?fields=" + req.get_param_value("fields");
    res.set_content(R"({"country":"United Arab Emirates"})", "application/json");
  });
  auto store = std::make_shared<MemoryKeyValueStore>();
  Locating::count = 0;
  {
    LookupRun run(store, server.Url(""));
    // 18 frames take the scene to 0.9 s, still inside the one-second wait; the next 1.5 s ends at
    // 2.4 s, well past it.
    run.Run(0.9);
    EXPECT_EQ(hits.load(), 0) << "the lookup waits a second first";
    run.Run(1.5);
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(path, "/json/?fields=country");
    // The tier event comes first, then the tier with the country. Spaces are taken out of the name
    // for the event and for _country alike.
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"B_C_T2", "B_C_T2_UnitedArabEmirates"}));
    EXPECT_EQ(run.locating->_country, "UnitedArabEmirates");
    EXPECT_EQ(store->GetInt("FirstTimeCountryGet", 0), 1);
  }
  {
    // This base ends in a slash where the first had none. The hit counted after the explicit
    // lookup shows that both forms reach /json/.
    LookupRun again(store, server.Url("/"));
    again.Run(3.0);
    EXPECT_EQ(hits.load(), 1) << "a later start sends no request";
    again.locating->GetCountryData();  // asked for explicitly, it looks up regardless
    again.Run(2.0);
    EXPECT_EQ(hits.load(), 2);
  }
}

TEST(CountryLookup, ABadBodyOrAnErrorRecordsNothingAndErrorsRetryTwice) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    int expectedHits;
  };
  // An answer with status 200 is final even when its body is useless, so those cases cost one hit.
  // The 500 is tried again twice: 1 + 2 = 3 hits.
  for (Case c : {Case{"not JSON", 200, "<html>hello</html>", 1}, Case{"no country", 200, R"({"status":"fail"})", 1},
                 Case{"country not a text", 200, R"({"country":7})", 1},
                 Case{"empty country", 200, R"({"country":""})", 1}, Case{"server error", 500, "oops", 3}}) {
    test::LocalHttpServer server;
    std::atomic<int> hits = 0;
    server.Server().Get("/json/", [&](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = c.status;
      res.set_content(c.body, "text/plain");
    });
    auto store = std::make_shared<MemoryKeyValueStore>();
    // Without this the retries of an earlier case or test would count against this one.
    Locating::count = 0;
    LookupRun run(store, server.Url(""));
    // Nine seconds leave room for the first wait and both retries, and would also show a fourth
    // request if one were sent.
    run.Run(9.0);
    EXPECT_EQ(hits.load(), c.expectedHits) << c.name;
    EXPECT_TRUE(run.Events().empty()) << c.name;
    EXPECT_EQ(store->GetInt("FirstTimeCountryGet", 0), 0) << c.name;
  }
}

TEST(CountryLookup, AnUnreachableServiceIsRetriedTwiceThenLeftAlone) {
  LogCapture log;
  auto store = std::make_shared<MemoryKeyValueStore>();
  Locating::count = 0;
  std::string deadUrl;
  {
    test::LocalHttpServer gone;  // a port that was free a moment ago and is closed now
    deadUrl = gone.Url("");
  }
  LookupRun run(store, deadUrl);
  run.Run(10.0);
  int errors = 0;
  // Searching backwards from position 0 can match nowhere but at the start, so this counts lines
  // that begin with the text.
  for (auto& l : log.Lines())
    if (l.text.rfind("DD--Error : ", 0) == 0) ++errors;
  EXPECT_EQ(errors, 3) << "the first try and two retries";
  // The counter holds retries, not tries: three errors leave it at 2.
  EXPECT_EQ(Locating::count, 2);
  // The flag stays unset after a failure, so a later start is not held back from looking up.
  EXPECT_EQ(store->GetInt("FirstTimeCountryGet", 0), 0);
}

TEST(CountryLookup, WithoutAnAddressThereIsNoLookup) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  LogCapture log;
  LookupRun run(store, "");
  run.Run(2.0);
  EXPECT_TRUE(run.Events().empty());
  // The reason is logged in place of a request. The capture is created before the run so that it
  // hears the start as well.
  EXPECT_TRUE(log.ContainsPart("no service address"));
}

TEST(CountryLookup, TiersAreExactNames) {
  Locating l;
  struct Case {
    const char* name;
    int tier;
  };
  // The match is by whole name and by case: "India" is tier 3 but "india" falls to 4, and
  // "Czechia" is not taken for "Czech Republic". A name on none of the lists gets 4.
  for (Case c : {Case{"New Zealand", 1}, Case{"United States", 1}, Case{"Czech Republic", 2}, Case{"Czechia", 4},
                 Case{"South Korea", 2}, Case{"india", 4}, Case{"India", 3}, Case{"Zambia", 3}, Case{"Atlantis", 4}})
    EXPECT_EQ(l.TierOf(c.name), c.tier) << c.name;
  EXPECT_EQ(l.tier1.size(), 19u);
  EXPECT_EQ(l.tier2.size(), 63u);
  EXPECT_EQ(l.tier3.size(), 64u);
}

TEST(ReviewPrompt, EachRequestAsksTheStoreAndLaunchesOnlyOnSuccess) {
  Scene scene;
  auto review = std::make_shared<DesktopStoreReview>(scene.mainThread(), false);
  scene.services().Set<StoreReview>(review);
  AndroidReviewManager* m = scene.CreateGameObject("Review")->AddComponent<AndroidReviewManager>();
  ASSERT_EQ(AndroidReviewManager::Instance(), m);
  m->ReviewRequest();
  m->ReviewRequest();  // no limit of the game's own: the store's quota decides
  // The store double answers through the scene's queue, so frames have to run before the counts
  // mean anything.
  scene.Tick(0.02f);
  scene.Tick(0.02f);
  EXPECT_EQ(review->Requests(), 2);
  EXPECT_EQ(review->Launches(), 2);

  LogCapture log;
  review->SetFails(true);
  m->ReviewRequest();
  scene.Tick(0.02f);
  scene.Tick(0.02f);
  // The failed request is still counted as asked, but launches stay at 2.
  EXPECT_EQ(review->Requests(), 3);
  EXPECT_EQ(review->Launches(), 2);
  EXPECT_TRUE(log.Contains("Error"));

  // The flight's moments (first tutorial take-off and landing) reach the store through here.
  RequestStoreReview();
  scene.Tick(0.02f);
  scene.Tick(0.02f);
  EXPECT_EQ(review->Requests(), 4);

  // A request whose answer comes after the manager is gone touches nothing.
  review->SetFails(false);
  // The store is set to succeed again first. With a failing store the launch count would stay at 2
  // anyway and prove nothing about the destroyed manager.
  m->ReviewRequest();
  scene.Destroy(&m->gameObject());
  scene.Tick(0.02f);
  scene.Tick(0.02f);
  EXPECT_EQ(review->Launches(), 2);
}

}  // namespace
}  // namespace sky
