#pragma once
// HTTP requests for the services (country lookup, remote configuration, analytics upload).
// Requests run on a worker thread; the completion always runs on the main thread, through
// the main-thread queue, at the start of a later frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sky {

class MainThreadQueue;

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  std::string body;
  std::string error;  // empty on a 2xx answer; otherwise what went wrong, for the log
  bool IsOk() const { return error.empty(); }
};

using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void Get(const std::string& url, HttpCompletion done) = 0;
  virtual void Post(const std::string& url, const std::string& body, const std::string& contentType,
                    HttpCompletion done) = 0;
  // At quit: clients with threads of their own stop them, and post no completion afterwards.
  virtual void Close() {}
};

struct HttpTimeouts {
  double connectSeconds = 5.0;
  double readSeconds = 10.0;
};

// cpp-httplib on one worker thread (http and https). Closing waits for the request under way
// (bounded by the time-outs) and drops the ones not started; after Close no completion is
// posted any more, so the main-thread queue may go away once it returns.
class HttplibHttpClient final : public HttpClient {
 public:
  HttplibHttpClient(MainThreadQueue& mainThread, HttpTimeouts timeouts);
  ~HttplibHttpClient() override;  // closes
  // Stops the worker; later requests are dropped without a completion. Safe to call twice.
  void Close() override;
  HttplibHttpClient(const HttplibHttpClient&) = delete;
  HttplibHttpClient& operator=(const HttplibHttpClient&) = delete;

  void Get(const std::string& url, HttpCompletion done) override;
  void Post(const std::string& url, const std::string& body, const std::string& contentType,
            HttpCompletion done) override;

 private:
  struct Job {
    bool post = false;
    std::string url, body, contentType;
    HttpCompletion done;
  };
  void Enqueue(Job job);
  void Run();
  HttpResponse Perform(const Job& job) const;

  MainThreadQueue& mainThread_;
  HttpTimeouts timeouts_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

// No network at all: every request answers a connection error, through the main-thread queue
// like the real clients. For a front end that brings no client of its own where cpp-httplib is
// not built (the web).
class OfflineHttpClient final : public HttpClient {
 public:
  explicit OfflineHttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  void Get(const std::string& url, HttpCompletion done) override;
  void Post(const std::string& url, const std::string& body, const std::string& contentType,
            HttpCompletion done) override;

 private:
  MainThreadQueue& mainThread_;
};

// Answers from a table instead of the network; the double for game tests. Unknown URLs
// answer a connection error. Completions go through the main-thread queue like the real one.
class FakeHttpClient final : public HttpClient {
 public:
  explicit FakeHttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  void Respond(const std::string& url, HttpResponse response) { responses_[url] = std::move(response); }
  void Get(const std::string& url, HttpCompletion done) override;
  void Post(const std::string& url, const std::string& body, const std::string& contentType,
            HttpCompletion done) override;

  struct Request {
    std::string method, url, body;
  };
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  void Answer(const std::string& url, HttpCompletion done);
  MainThreadQueue& mainThread_;
  std::map<std::string, HttpResponse> responses_;
  std::vector<Request> requests_;
};

// Splits "http://host:port/path?query" into the origin and the path; false when it is not
// an absolute http(s) address.
bool SplitUrl(const std::string& url, std::string& origin, std::string& path);
// Why an address cannot be used for requests ("its scheme is ftp, not http or https", "its port
// 99999 is not a number from 1 to 65535", ...), or nothing when it can.
std::string UrlProblem(const std::string& url);
// The address as it may appear in a log line: without a user name, password or query, which
// is where service keys travel.
std::string RedactUrl(const std::string& url);

}  // namespace sky
