/*
 * Splits URLs for sending, shortens them for logging, and answers requests from a table of
 * prepared responses. The fake client records each request before looking up its answer, so
 * requests to unknown URLs are listed too.
 */
#include "platform/HttpClient.h"

#include <fmt/format.h>

#include "engine/MainThreadQueue.h"

namespace sky {

bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string s = url.substr(0, scheme);
  if (s != "http" && s != "https") return false;
  size_t slash = url.find_first_of("/?#", scheme + 3);
  origin = url.substr(0, slash);
  if (origin.size() <= scheme + 3) return false;
  // The fragment is never sent; a query straight after the host gets the root path.
  std::string rest = slash == std::string::npos ? std::string() : url.substr(slash, url.find('#', slash) - slash);
  path = rest.starts_with('/') ? std::move(rest) : std::string(1, '/').append(rest);
  return true;
}

std::string RedactUrl(const std::string& url) {
  size_t cut = url.find_first_of("?#");
  bool hadQuery = cut != std::string::npos && url[cut] == '?';
  std::string out = url.substr(0, cut);
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  if (hadQuery) out += "?...";
  return out;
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
  // Posted even though the answer is known, so a caller never sees its completion run inside Get
  // or Post.
  if (done) mainThread_.Post([done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace sky
