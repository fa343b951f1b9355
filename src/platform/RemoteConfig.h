#pragma once
// Remote configuration: in-app defaults, a fetch with a cache lifetime, activation of what was
// fetched, typed reads of a value and the status of the last fetch.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"

namespace sky {

class MainThreadQueue;
class HttpClient;
class FileSystem;

enum class FetchStatus { Success, Pending, Failure };
enum class FetchFailureReason { None, Invalid, Throttled, Error };

struct FetchInfo {
  FetchStatus status = FetchStatus::Failure;
  FetchFailureReason reason = FetchFailureReason::Invalid;  // no fetch has been made yet
  UtcTime fetchTime{};                                      // the last successful fetch
  UtcTime throttledEndTime{};                               // when a throttled fetch may be tried again
};

enum class ConfigValueSource { Static, Default, Remote };

// One value as text, read as the type the caller wants.
struct ConfigValue {
  std::string text;
  ConfigValueSource source = ConfigValueSource::Static;

  bool HasValue() const { return source != ConfigValueSource::Static; }
  const std::string& StringValue() const { return text; }
  // A decimal whole number (optional sign, nothing else); nothing for other texts.
  std::optional<long long> LongValue() const;
  std::optional<double> DoubleValue() const;
  // "true"/"1"/"yes"/"on" (any case) read true; everything else false.
  bool BooleanValue() const;
};

using ConfigDefault = std::variant<std::string, long long, double, bool>;

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void SetDefaults(std::vector<std::pair<std::string, ConfigDefault>> defaults, std::function<void()> done) = 0;
  // Fetched values within `cacheLifetimeSeconds` of the last success are reused; otherwise the
  // source is asked. `done` runs on the main thread; LastFetchInfo tells how it went.
  virtual void Fetch(double cacheLifetimeSeconds, std::function<void()> done) = 0;
  // Makes the last fetched values the active ones; `done(changed)` on the main thread.
  virtual void Activate(std::function<void(bool)> done) = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;
  virtual FetchInfo LastFetchInfo() const = 0;
};

// Values from the configured address (a JSON object of key -> value) or from a local JSON
// file; with neither, a fetch fails with the "invalid" reason. More than `maxFetchesPerHour`
// fetches within an hour of clock time are throttled.
class ConfiguredRemoteConfig final : public RemoteConfig {
 public:
  struct Options {
    std::string url;
    std::string file;
    int maxFetchesPerHour = 10;
  };
  ConfiguredRemoteConfig(MainThreadQueue& mainThread, const Clock& clock, std::shared_ptr<HttpClient> http,
                         std::shared_ptr<FileSystem> files, Options options);
  ~ConfiguredRemoteConfig() override;

  void SetDefaults(std::vector<std::pair<std::string, ConfigDefault>> defaults, std::function<void()> done) override;
  void Fetch(double cacheLifetimeSeconds, std::function<void()> done) override;
  void Activate(std::function<void(bool)> done) override;
  ConfigValue GetValue(std::string_view key) const override;
  FetchInfo LastFetchInfo() const override { return info_; }

  // Reads a JSON object of key -> value into texts (strings as they are, numbers and booleans
  // as JSON writes them); an error text for anything else.
  static bool ParseValues(std::string_view json, std::map<std::string, std::string>& out, std::string& error);

 private:
  void Complete(bool ok, FetchFailureReason reason, std::map<std::string, std::string> values, std::string error,
                std::function<void()> done);

  MainThreadQueue& mainThread_;
  const Clock& clock_;
  std::shared_ptr<HttpClient> http_;
  std::shared_ptr<FileSystem> files_;
  Options options_;
  FetchInfo info_;
  std::map<std::string, std::string, std::less<>> defaults_, active_;
  std::optional<std::map<std::string, std::string>> fetched_;  // waiting for activation
  std::optional<UtcTime> lastSuccess_;
  std::deque<UtcTime> recentFetches_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Answers what the test says; the double for game tests.
class FakeRemoteConfig final : public RemoteConfig {
 public:
  explicit FakeRemoteConfig(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  // What the next fetches produce: success with these values, or a failure status.
  void SetRemoteValues(std::map<std::string, std::string> values) { remote_ = std::move(values); }
  void SetNextFetchResult(FetchStatus status, FetchFailureReason reason = FetchFailureReason::None);
  int FetchCount() const { return fetches_; }

  void SetDefaults(std::vector<std::pair<std::string, ConfigDefault>> defaults, std::function<void()> done) override;
  void Fetch(double cacheLifetimeSeconds, std::function<void()> done) override;
  void Activate(std::function<void(bool)> done) override;
  ConfigValue GetValue(std::string_view key) const override;
  FetchInfo LastFetchInfo() const override { return info_; }

 private:
  MainThreadQueue& mainThread_;
  std::map<std::string, std::string> remote_;
  std::map<std::string, std::string, std::less<>> defaults_, active_;
  FetchStatus nextStatus_ = FetchStatus::Success;
  FetchFailureReason nextReason_ = FetchFailureReason::None;
  FetchInfo info_;
  bool fetched_ = false;
  int fetches_ = 0;
};

std::string ConfigDefaultText(const ConfigDefault& value);

}  // namespace sky
