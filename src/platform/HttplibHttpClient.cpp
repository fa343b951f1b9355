// The web build talks HTTP through the browser instead (app/web/WebHttpClient.cpp, handed in by
// the web host).
#ifndef __EMSCRIPTEN__
// The only file that talks to cpp-httplib. Debian builds the library with TLS and
// compression, so its header must be read with the same switches as the library was built.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"

namespace sky {

HttplibHttpClient::HttplibHttpClient(MainThreadQueue& mainThread, HttpTimeouts timeouts)
    : mainThread_(mainThread), timeouts_(timeouts), worker_([this] { Run(); }) {}

HttplibHttpClient::~HttplibHttpClient() { Close(); }

void HttplibHttpClient::Close() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HttplibHttpClient::Get(const std::string& url, HttpCompletion done) {
  Enqueue(Job{false, url, {}, {}, std::move(done)});
}

void HttplibHttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                             HttpCompletion done) {
  Enqueue(Job{true, url, body, contentType, std::move(done)});
}

void HttplibHttpClient::Enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void HttplibHttpClient::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResponse response = Perform(job);
    // Checked under the lock that Close takes, so nothing reaches the queue after Close.
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (job.done) mainThread_.Post([done = std::move(job.done), response = std::move(response)] { done(response); });
  }
}

namespace {
std::string DescribeError(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "Cannot connect to destination host";
    case httplib::Error::ConnectionTimeout:
      return "Connection timed out";
    case httplib::Error::Read:
      return "Receiving the answer failed or timed out";
    case httplib::Error::Write:
      return "Sending the request failed";
    case httplib::Error::Canceled:
      return "Request canceled";
    default:
      return "Request failed (" + httplib::to_string(error) + ")";
  }
}
void SetTimeout(double seconds, auto&& setter) {
  // A time-out beyond a day is as good as none, and keeps the conversion in range.
  if (!(seconds > 0)) seconds = 0.001;
  if (seconds > 86400) seconds = 86400;
  double whole = std::floor(seconds);
  setter(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}
}  // namespace

HttpResponse HttplibHttpClient::Perform(const Job& job) const {
  HttpResponse out;
  std::string origin, path;
  if (!SplitUrl(job.url, origin, path)) {
    out.error = "Malformed URL: \"" + RedactUrl(job.url) + "\"";
    return out;
  }
  httplib::Client client(origin);
  client.enable_server_certificate_verification(true);  // never talk to an unchecked peer
  SetTimeout(timeouts_.connectSeconds, [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
  SetTimeout(timeouts_.readSeconds, [&](time_t s, time_t us) { client.set_read_timeout(s, us); });
  SetTimeout(timeouts_.readSeconds, [&](time_t s, time_t us) { client.set_write_timeout(s, us); });
  httplib::Result result = job.post ? client.Post(path, job.body, job.contentType) : client.Get(path);
  if (!result) {
    out.error = DescribeError(result.error());
    return out;
  }
  out.status = result->status;
  out.body = result->body;
  if (out.status < 200 || out.status > 299) out.error = fmt::format("HTTP/1.1 {} {}", out.status, result->reason);
  return out;
}

}  // namespace sky
#endif  // __EMSCRIPTEN__
