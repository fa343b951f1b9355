/*
 * Fetches key/value settings from a URL or a local file and serves them with typed conversions and
 * defaults. Values pass through two stages: Fetch stores an answer in fetched_, and only Activate
 * moves it to active_, where GetValue looks before it tries the defaults. The outcome of a fetch
 * is recorded in info_ before the caller's callback runs. The fake follows the same two stages,
 * with its outcome chosen by the test and no source contacted.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"

namespace sky {

// The whole text must be one number: "12" gives 12, while "12abc", an empty text, a lone "+" and a
// value too large for long long give nothing. The plus sign is skipped by hand because from_chars
// does not accept one.
std::optional<long long> ConfigValue::LongValue() const {
  long long v = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return v;
}

std::optional<double> ConfigValue::DoubleValue() const {
  double v = 0;
  auto [ptr, ec] = compat::FromChars(text.data(), text.data() + text.size(), v);
  // Trailing characters make the text invalid, so "1.5s" gives nothing instead of 1.5.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Case is ignored, and text outside these four words is false; there is no separate result for
// text that is not a boolean.
bool ConfigValue::BooleanValue() const {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

std::string ConfigDefaultText(const ConfigDefault& value) {
  struct {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(long long v) const { return std::to_string(v); }
    // Uses the JSON writer, as ParseValues does for remote numbers, so a default of 0.5 reads
    // "0.5" from either source; std::to_string would give "0.500000".
    std::string operator()(double v) const { return nlohmann::json(v).dump(); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  } visitor;
  return std::visit(visitor, value);
}

bool ConfiguredRemoteConfig::ParseValues(std::string_view json, std::map<std::string, std::string>& out,
                                         std::string& error) {
  auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    error = "the answer is not JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  // Cleared only after the root has been accepted, so a failed parse leaves the caller's map
  // untouched. An entry of an unsupported type is skipped without failing the rest.
  out.clear();
  for (auto& [key, value] : root.items()) {
    if (value.is_string())
      out[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      out[key] = value.dump();
    else
      Log::Warning("Remote config: ignoring \"{}\", which is neither text, number nor boolean", key);
  }
  return true;
}

ConfiguredRemoteConfig::ConfiguredRemoteConfig(MainThreadQueue& mainThread, const Clock& clock,
                                               std::shared_ptr<HttpClient> http, std::shared_ptr<FileSystem> files,
                                               Options options)
    : mainThread_(mainThread),
      clock_(clock),
      http_(std::move(http)),
      files_(std::move(files)),
      options_(std::move(options)) {}

ConfiguredRemoteConfig::~ConfiguredRemoteConfig() = default;

void ConfiguredRemoteConfig::SetDefaults(std::vector<std::pair<std::string, ConfigDefault>> defaults,
                                         std::function<void()> done) {
  // Merges into the existing defaults: keys named again are replaced, others stay. If the list
  // repeats a key, its last entry wins.
  for (auto& [key, value] : defaults) defaults_[key] = ConfigDefaultText(value);
  if (done) mainThread_.Post(std::move(done));
}

void ConfiguredRemoteConfig::Complete(bool ok, FetchFailureReason reason, std::map<std::string, std::string> values,
                                      std::string error, std::function<void()> done) {
  // Only a success moves lastSuccess_, so a failure never starts a cache period. A failure also
  // keeps fetched_, so an earlier answer still waiting for Activate is not lost.
  if (ok) {
    info_.status = FetchStatus::Success;
    info_.reason = FetchFailureReason::None;
    info_.fetchTime = clock_.NowUtc();
    lastSuccess_ = info_.fetchTime;
    fetched_ = std::move(values);
  } else {
    info_.status = FetchStatus::Failure;
    info_.reason = reason;
    if (!error.empty()) Log::Warning("Remote config: fetch failed: {}", error);
  }
  if (done) done();
}

// Answers from the cache, refuses, or starts a real fetch, in that order of checks. The cached and
// refused answers are posted to the queue, so done does not run inside this call.
void ConfiguredRemoteConfig::Fetch(double cacheLifetimeSeconds, std::function<void()> done) {
  UtcTime now = clock_.NowUtc();
  // The queued work holds only a weak reference, so work that runs after this object is gone is
  // dropped, and its done callback is then not called.
  std::weak_ptr<bool> alive = alive_;
  auto post = [this, alive](auto work) {
    mainThread_.Post([alive, work = std::move(work)]() mutable {
      if (alive.lock()) work();
    });
  };
  // Compared in seconds as a double, so any lifetime (even a huge one) is safe.
  if (lastSuccess_ && cacheLifetimeSeconds > 0 &&
      std::chrono::duration<double>(now - *lastSuccess_).count() < cacheLifetimeSeconds) {
    // The last success is still fresh: with a lifetime of 3600 seconds and a success 100 seconds
    // ago, no source is read and no fetch is counted. A lifetime of zero or less skips this
    // branch.
    post([this, done = std::move(done)] {
      info_.status = FetchStatus::Success;
      info_.reason = FetchFailureReason::None;
      if (done) done();
    });
    return;
  }
  while (!recentFetches_.empty() && now - recentFetches_.front() >= std::chrono::hours(1)) recentFetches_.pop_front();
  // recentFetches_ now holds only starts from the past hour, oldest first. With a limit of 10 and
  // ten fetches from 12:00 to 12:09, one at 12:30 is refused, and throttledEndTime is 13:00, when
  // the oldest drops out.
  if (static_cast<int>(recentFetches_.size()) >= options_.maxFetchesPerHour) {
    info_.throttledEndTime = recentFetches_.front() + std::chrono::hours(1);
    post([this, done = std::move(done)]() mutable {
      Complete(false, FetchFailureReason::Throttled, {}, {}, std::move(done));
    });
    return;
  }
  if (options_.url.empty() && options_.file.empty()) {
    post([this, done = std::move(done)]() mutable {
      Complete(false, FetchFailureReason::Invalid, {}, {}, std::move(done));
    });
    return;
  }
  // Counted at the start, so a fetch that later fails uses up the hourly allowance too. The
  // refusals above return before this and cost nothing.
  recentFetches_.push_back(now);
  info_.status = FetchStatus::Pending;
  info_.reason = FetchFailureReason::None;
  if (!options_.url.empty() && http_) {
    http_->Get(options_.url, [this, alive, done = std::move(done)](const HttpResponse& r) mutable {
      if (!alive.lock()) return;
      std::map<std::string, std::string> values;
      std::string error = r.error;
      // The body is parsed only after a good response; otherwise error keeps the client's text.
      bool ok = r.IsOk() && ParseValues(r.body, values, error);
      Complete(ok, FetchFailureReason::Error, std::move(values), error, std::move(done));
    });
    return;
  }
  // Reached when there is no URL or no HTTP client. The file is read when the queue runs this, so
  // the status stays Pending until then.
  post([this, done = std::move(done)]() mutable {
    std::map<std::string, std::string> values;
    std::string error;
    auto text = files_ ? files_->ReadWholeFile(options_.file) : Result<std::string>::Failure("no file system");
    bool ok = false;
    if (!text)
      error = text.Error();
    else
      ok = ParseValues(text.Value(), values, error);
    if (!ok) error = fmt::format("{}: {}", options_.file, error);
    Complete(ok, FetchFailureReason::Error, std::move(values), error, std::move(done));
  });
}

void ConfiguredRemoteConfig::Activate(std::function<void(bool)> done) {
  bool changed = false;
  if (fetched_) {
    // Copied into a map with a transparent comparator, which lets GetValue search by string_view
    // without building a string.
    std::map<std::string, std::string, std::less<>> next(fetched_->begin(), fetched_->end());
    changed = next != active_;
    active_ = std::move(next);
    // Each answer is activated once; calling again without a new fetch reports false. False is
    // also reported when the new values equal the active ones.
    fetched_.reset();
  }
  if (done) mainThread_.Post([done = std::move(done), changed] { done(changed); });
}

// A key found in neither map gives a default-constructed ConfigValue.
ConfigValue ConfiguredRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValueSource::Default};
  return {};
}

// Stays in force for later fetches until it is set again.
void FakeRemoteConfig::SetNextFetchResult(FetchStatus status, FetchFailureReason reason) {
  nextStatus_ = status;
  nextReason_ = reason;
}

void FakeRemoteConfig::SetDefaults(std::vector<std::pair<std::string, ConfigDefault>> defaults,
                                   std::function<void()> done) {
  for (auto& [key, value] : defaults) defaults_[key] = ConfigDefaultText(value);
  if (done) mainThread_.Post(std::move(done));
}

void FakeRemoteConfig::Fetch(double cacheLifetimeSeconds, std::function<void()> done) {
  (void)cacheLifetimeSeconds;
  ++fetches_;
  info_.status = FetchStatus::Pending;
  mainThread_.Post([this, done = std::move(done)] {
    // The chosen outcome is read when the queue runs, so a SetNextFetchResult made after Fetch but
    // before that still applies.
    info_.status = nextStatus_;
    info_.reason = nextStatus_ == FetchStatus::Failure ? nextReason_ : FetchFailureReason::None;
    fetched_ = nextStatus_ == FetchStatus::Success;
    if (done) done();
  });
}

void FakeRemoteConfig::Activate(std::function<void(bool)> done) {
  bool changed = false;
  if (fetched_) {
    // The whole active set is replaced, so a key no longer in remote_ falls back to its default.
    std::map<std::string, std::string, std::less<>> next(remote_.begin(), remote_.end());
    changed = next != active_;
    active_ = std::move(next);
    fetched_ = false;
  }
  if (done) mainThread_.Post([done = std::move(done), changed] { done(changed); });
}

ConfigValue FakeRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValueSource::Default};
  return {};
}

}  // namespace sky
