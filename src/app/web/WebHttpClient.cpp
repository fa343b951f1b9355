/*
 * Turns each GET or POST into one browser fetch and brings the answer back through the main-thread
 * queue. Start puts what a request needs in a heap-allocated Pending, whose pointer travels
 * through the fetch as user data; Finish reads it back, builds the response, posts the completion
 * and deletes the Pending. The client and its requests share the open flag, so a reply that
 * arrives after Close is dropped without touching the client.
 */
#ifdef __EMSCRIPTEN__
#include "app/web/WebHttpClient.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace sky {

struct WebHttpClient::Pending {
  // Held by bare pointer and used only while open is true, so the queue must live until the client
  // closes.
  MainThreadQueue* mainThread = nullptr;
  std::shared_ptr<bool> open;
  HttpCompletion done;
  std::string url, body, contentType;
};

namespace {

void Finish(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<WebHttpClient::Pending*>(fetch->userData);
  HttpResponse r;
  r.status = fetch->status;
  if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  // Finish serves success and failure alike, so the status decides: 204 leaves error empty, 404
  // sets it and keeps any body.
  if (r.status == 0)
    r.error = "Cannot connect to destination host";
  else if (r.status < 200 || r.status >= 300)
    r.error = "HTTP status " + std::to_string(r.status);
  // Closing frees the fetch's data, which is why the body was copied first.
  emscripten_fetch_close(fetch);
  if (*pending->open && pending->done)
    pending->mainThread->Post([done = std::move(pending->done), r = std::move(r)] { done(r); });
  delete pending;
}

}  // namespace

WebHttpClient::WebHttpClient(MainThreadQueue& mainThread, HttpTimeouts timeouts)
    : mainThread_(mainThread), timeouts_(timeouts), open_(std::make_shared<bool>(true)) {}

WebHttpClient::~WebHttpClient() { Close(); }

void WebHttpClient::Close() { *open_ = false; }

void WebHttpClient::Get(const std::string& url, HttpCompletion done) { Start("GET", url, {}, {}, std::move(done)); }

void WebHttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                         HttpCompletion done) {
  Start("POST", url, body, contentType, std::move(done));
}

void WebHttpClient::Start(const char* method, const std::string& url, const std::string& body,
                          const std::string& contentType, HttpCompletion done) {
  // After Close a request is dropped and done is not called.
  if (!*open_) return;
  auto* pending = new Pending{&mainThread_, open_, std::move(done), url, body, contentType};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // One limit covers the whole request, so 5 s to connect and 10 s to read give 15000 ms.
  attr.timeoutMSecs = static_cast<unsigned long>((timeouts_.connectSeconds + timeouts_.readSeconds) * 1000.0);
  attr.onsuccess = Finish;
  attr.onerror = Finish;
  attr.userData = pending;
  // The header list and body must outlive the call: they live in `pending`.
  static const char* kNoHeaders[] = {nullptr};
  const char* headers[] = {"Content-Type", pending->contentType.c_str(), nullptr};
  // A POST with an empty body still comes here, so its content type is sent.
  if (!pending->body.empty() || std::strcmp(method, "POST") == 0) {
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
    attr.requestHeaders = pending->contentType.empty() ? kNoHeaders : headers;
  }
  if (!emscripten_fetch(&attr, pending->url.c_str())) {
    Log::Error("Cannot start a request to {}", RedactUrl(url));
    HttpResponse r;
    r.error = "Cannot connect to destination host";
    if (pending->done) mainThread_.Post([done = std::move(pending->done), r] { done(r); });
    delete pending;
  }
}

}  // namespace sky
#endif
