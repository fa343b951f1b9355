#pragma once
// The web build's HTTP client: the browser's fetch, through Emscripten's fetch API. Requests
// run in the browser; the completion runs on the main thread through the main-thread queue,
// at the start of a later frame, as with the desktop client. The web host hands it to the
// platform services (PlatformConfig::http).
#ifdef __EMSCRIPTEN__
#include "platform/HttpClient.h"

#include <memory>

namespace sky {

class WebHttpClient final : public HttpClient {
 public:
  WebHttpClient(MainThreadQueue& mainThread, HttpTimeouts timeouts);
  ~WebHttpClient() override;  // closes
  // Requests in flight finish without a completion.
  void Close() override;

  void Get(const std::string& url, HttpCompletion done) override;
  void Post(const std::string& url, const std::string& body, const std::string& contentType,
            HttpCompletion done) override;

  struct Pending;

 private:
  void Start(const char* method, const std::string& url, const std::string& body, const std::string& contentType,
             HttpCompletion done);
  MainThreadQueue& mainThread_;
  HttpTimeouts timeouts_;
  // Shared with the requests in flight, which see it cleared once the client closes.
  std::shared_ptr<bool> open_;
};

}  // namespace sky
#endif
