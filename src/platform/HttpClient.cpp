#include "platform/HttpClient.h"

#include <fmt/format.h>

#include "engine/MainThreadQueue.h"

namespace sky {

bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string s = url.substr(0, scheme);
  if (s != "http" && s != "https") return false;
  size_t slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  if (origin.size() <= scheme + 3) return false;
  path = slash == std::string::npos ? "/" : url.substr(slash);
  return true;
}

void FakeHttpClient::Get(const std::string& url, HttpCompletion done) {
  requests_.push_back({"GET", url, {}});
  Answer(url, std::move(done));
}

void FakeHttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                          HttpCompletion done) {
  (void)contentType;
  requests_.push_back({"POST", url, body});
  Answer(url, std::move(done));
}

void FakeHttpClient::Answer(const std::string& url, HttpCompletion done) {
  HttpResponse response;
  auto it = responses_.find(url);
  if (it != responses_.end())
    response = it->second;
  else
    response.error = "Cannot connect to destination host";
  if (done) mainThread_.Post([done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace sky
