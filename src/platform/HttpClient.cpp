/*
 * Takes addresses apart for requests, explains what is wrong with them and strips them for
 * logging, and implements the two clients that need no network. The address helpers are plain text
 * functions that keep no state. Both clients answer by posting the completion to the main-thread
 * queue, so a caller sees the same order as with a real request: the call returns first, the
 * answer comes later.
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
  // Nothing follows "://", so there is no host. origin has already been overwritten at this point,
  // path has not.
  if (origin.size() <= scheme + 3) return false;
  // The fragment is never sent; a query straight after the host gets the root path.
  std::string rest = slash == std::string::npos ? std::string() : url.substr(slash, url.find('#', slash) - slash);
  path = rest.starts_with('/') ? std::move(rest) : std::string(1, '/').append(rest);
  return true;
}

// Tests scheme, host and port in that order and names the first problem it meets.
std::string UrlProblem(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "it is not an absolute address (scheme://host[:port]/path)";
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return "its scheme is \"" + name.substr(0, 20) + "\", not http or https";
  const size_t hostStart = scheme + 3;
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // The user part goes first, since the colon in "user:word@host" would otherwise pass for the
  // port's.
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // A bracketed IPv6 host may hold colons of its own; the port follows the bracket.
  size_t portColon = std::string::npos;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return "its host has an opening bracket without a closing one";
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return "its host is followed by something other than a port";
      portColon = close + 1;
    }
  } else {
    // Without a colon this stays npos, and the substr below takes the whole authority as the host.
    portColon = authority.rfind(':');
  }
  const std::string host = authority.substr(0, portColon);
  if (host.empty() || host == "[]") return "it has no host";
  if (portColon != std::string::npos) {
    const std::string port = authority.substr(portColon + 1);
    // The limit of five digits keeps stoi from throwing on a huge number. "99999" gets through
    // here and fails the range test; an empty port, as in "host:", fails here.
    const bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535)
      return "its port \"" + port.substr(0, 20) + "\" is not a number from 1 to 65535";
  }
  return {};
}

std::string RedactUrl(const std::string& url) {
  size_t cut = url.find_first_of("?#");
  bool hadQuery = cut != std::string::npos && url[cut] == '?';
  std::string out = url.substr(0, cut);
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  // The search starts at the end of the host, so an "@" in the path is not mistaken for the end of
  // a user name.
  size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  if (hadQuery) out += "?...";
  return out;
}

namespace {
// status stays 0, which marks that no answer arrived.
HttpResponse CannotConnect() {
  HttpResponse response;
  response.error = "Cannot connect to destination host";
  return response;
}
}  // namespace

void OfflineHttpClient::Get(const std::string& url, HttpCompletion done) { Post(url, {}, {}, std::move(done)); }

void OfflineHttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                             HttpCompletion done) {
  (void)url, (void)body, (void)contentType;
  // An empty completion is dropped here, since calling an empty std::function throws.
  if (done) mainThread_.Post([done = std::move(done)] { done(CannotConnect()); });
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

// GET and POST share one table keyed by the exact URL. The response is copied at request time, so
// a later Respond does not change an answer already queued.
void FakeHttpClient::Answer(const std::string& url, HttpCompletion done) {
  auto it = responses_.find(url);
  HttpResponse response = it != responses_.end() ? it->second : CannotConnect();
  if (done) mainThread_.Post([done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace sky
