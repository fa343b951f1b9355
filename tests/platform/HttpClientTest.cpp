#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "platform/HttpClient.h"

namespace sky {
namespace {

using test::LocalHttpServer;
using test::PumpUntil;

class Http : public ::testing::Test {
 protected:
  Http() {
    server_.Server().Get("/json/", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(R"({"country":")" + req.get_param_value("fields") + R"("})", "application/json");
    });
    server_.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    // Answers only when the test opens the gate (or after 3 s), so a time-out costs only the time-out.
    server_.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(gateMutex_);
      slowEntered_ = true;
      gateChanged_.notify_all();
      gateChanged_.wait_for(lock, std::chrono::seconds(3), [this] { return gateOpen_; });
      res.set_content("late", "text/plain");
    });
    server_.Server().Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x01\xff{not json", 11), "application/json");
    });
    server_.Server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      posted_ = req.body;
      res.status = 204;
    });
  }

  HttpResponse Fetch(const std::string& url) {
    std::optional<HttpResponse> got;
    std::thread::id completedOn;
    client_.Get(url, [&](const HttpResponse& r) {
      got = r;
      completedOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(PumpUntil(queue_, [&] { return got.has_value(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());  // handed back on the main thread
    return got.value_or(HttpResponse{});
  }

  ~Http() override { OpenGate(); }
  void OpenGate() {
    std::lock_guard lock(gateMutex_);
    gateOpen_ = true;
    gateChanged_.notify_all();
  }
  bool WaitUntilSlowEntered() {
    std::unique_lock lock(gateMutex_);
    return gateChanged_.wait_for(lock, std::chrono::seconds(3), [this] { return slowEntered_; });
  }

  std::mutex gateMutex_;
  std::condition_variable gateChanged_;
  bool gateOpen_ = false;
  bool slowEntered_ = false;
  LocalHttpServer server_;
  MainThreadQueue queue_;
  HttplibHttpClient client_{queue_, HttpTimeouts{0.5, 0.2}};
  std::string posted_;
};

TEST_F(Http, SuccessCarriesStatusAndBody) {
  HttpResponse r = Fetch(server_.Url("/json/?fields=country"));
  EXPECT_TRUE(r.IsOk()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"country":"country"})");
}

TEST_F(Http, ErrorStatusIsAnErrorWithItsBody) {
  HttpResponse r = Fetch(server_.Url("/missing"));
  EXPECT_FALSE(r.IsOk());
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(r.body, "nope");
}

TEST_F(Http, SlowAnswerTimesOut) {
  HttpResponse r = Fetch(server_.Url("/slow"));
  EXPECT_FALSE(r.IsOk());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "Receiving the answer failed or timed out");
}

// At quit the worker is stopped while a request is out: nothing may reach the queue afterwards
// (the queue may be gone by then), and later requests are dropped.
TEST_F(Http, CloseStopsTheWorkerAndPostsNothingMore) {
  bool completed = false;
  client_.Get(server_.Url("/slow"), [&](const HttpResponse&) { completed = true; });
  client_.Get(server_.Url("/json/?fields=country"), [&](const HttpResponse&) { completed = true; });
  ASSERT_TRUE(WaitUntilSlowEntered());
  client_.Close();  // returns once the request under way has timed out
  client_.Get(server_.Url("/json/?fields=country"), [&](const HttpResponse&) { completed = true; });
  client_.Close();  // twice is harmless
  EXPECT_TRUE(queue_.Empty());
  queue_.Drain();
  EXPECT_FALSE(completed);
}

TEST_F(Http, GarbageBodyReachesTheCallerUntouched) {
  HttpResponse r = Fetch(server_.Url("/garbage"));
  EXPECT_TRUE(r.IsOk());
  EXPECT_EQ(r.body, std::string("\x01\xff{not json", 11));
}

TEST_F(Http, NoServerAndBadAddressesAreErrors) {
  std::string closed;
  {
    LocalHttpServer gone;
    closed = gone.Url("/json/");
  }
  EXPECT_EQ(Fetch(closed).error, "Cannot connect to destination host");
  EXPECT_EQ(Fetch("ip-api.com/json/").error, "Malformed URL: \"ip-api.com/json/\"");
  EXPECT_EQ(Fetch("ftp://host/x").error, "Malformed URL: \"ftp://host/x\"");
  // A key in the address never reaches the log through the error text.
  EXPECT_EQ(Fetch("ftp://user:secret@host/x?key=secret").error, "Malformed URL: \"ftp://host/x?...\"");
}

TEST_F(Http, PostSendsTheBody) {
  std::optional<HttpResponse> got;
  client_.Post(server_.Url("/collect"), R"({"events":[]})", "application/json",
               [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(PumpUntil(queue_, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->IsOk());
  EXPECT_EQ(got->status, 204);
  EXPECT_EQ(posted_, R"({"events":[]})");
}

TEST(UrlProblem, NamesWhatMakesAnAddressUnusable) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8080/collect", ""},
      {"https://user:key@collector.example:443/v1?key=1", ""},
      {"http://[::1]:9000/c", ""},
      {"http://host/c", ""},
      {"ftp://host/c", "its scheme is \"ftp\", not http or https"},
      {"htp:/host", "it is not an absolute address"},
      {"collector.example/c", "it is not an absolute address"},
      {"http://:8080/c", "it has no host"},
      {"http://host:0/c", "its port \"0\" is not a number from 1 to 65535"},
      {"http://host:99999/c", "its port \"99999\" is not a number"},
      {"http://host:80x/c", "its port \"80x\" is not a number"},
      {"http://host:/c", "its port \"\" is not a number"},
      {"http://[::1/c", "opening bracket without a closing one"},
  };
  for (const auto& [url, problem] : cases) {
    const std::string got = UrlProblem(url);
    if (*problem == 0)
      EXPECT_EQ(got, "") << url;
    else
      EXPECT_NE(got.find(problem), std::string::npos) << url << ": " << got;
  }
}

TEST(SplitUrl, SeparatesOriginAndPath) {
  std::string origin, path;
  ASSERT_TRUE(SplitUrl("http://127.0.0.1:9/json/?fields=country", origin, path));
  EXPECT_EQ(origin, "http://127.0.0.1:9");
  EXPECT_EQ(path, "/json/?fields=country");
  ASSERT_TRUE(SplitUrl("https://example.org", origin, path));
  EXPECT_EQ(path, "/");
  EXPECT_FALSE(SplitUrl("http://", origin, path));
  ASSERT_TRUE(SplitUrl("http://geo?fields=country#top", origin, path));
  EXPECT_EQ(origin, "http://geo");
  EXPECT_EQ(path, "/?fields=country");
}

TEST(RedactUrl, DropsCredentialsAndQuery) {
  struct Case {
    const char* url;
    const char* shown;
  } cases[] = {
      {"http://127.0.0.1:8081/collect", "http://127.0.0.1:8081/collect"},
      {"https://collector.example/v1?api_key=abc&x=1", "https://collector.example/v1?..."},
      {"https://me:pw@collector.example/v1", "https://collector.example/v1"},
      {"https://me:pw@collector.example", "https://collector.example"},
      {"http://host/a@b", "http://host/a@b"},  // an @ in the path is not a user name
      {"http://host/page#frag", "http://host/page"},
  };
  for (auto& c : cases) EXPECT_EQ(RedactUrl(c.url), c.shown) << c.url;
}

TEST(FakeHttp, AnswersFromItsTableThroughTheQueue) {
  MainThreadQueue queue;
  FakeHttpClient http(queue);
  http.Respond("http://geo/json/?fields=country", HttpResponse{200, R"({"country":"Norway"})", ""});
  std::vector<HttpResponse> got;
  http.Get("http://geo/json/?fields=country", [&](const HttpResponse& r) { got.push_back(r); });
  http.Get("http://elsewhere/", [&](const HttpResponse& r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());  // never inside the call
  queue.Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].body, R"({"country":"Norway"})");
  EXPECT_FALSE(got[1].IsOk());
  EXPECT_EQ(http.Requests().size(), 2u);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Without a network of its own every request fails as an unreachable host would, and only on a
// later frame, through the main-thread queue, as the real clients answer.
TEST(OfflineHttp, EveryRequestAnswersACannotConnectOnTheMainThreadQueue) {
  MainThreadQueue queue;
  OfflineHttpClient http(queue);
  std::vector<HttpResponse> answers;
  http.Get("http://127.0.0.1:1/country", [&](const HttpResponse& r) { answers.push_back(r); });
  http.Post("http://127.0.0.1:1/events", "[]", "application/json",
            [&](const HttpResponse& r) { answers.push_back(r); });
  http.Get("http://127.0.0.1:1/ignored", nullptr);  // no completion: nothing to call
  EXPECT_TRUE(answers.empty()) << "answered before the frame's queue ran";
  queue.Drain();
  ASSERT_EQ(answers.size(), 2u);
  for (const HttpResponse& r : answers) {
    EXPECT_FALSE(r.IsOk());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "Cannot connect to destination host");
  }
}

}  // namespace
}  // namespace sky
