#pragma once
// The analytics service: a dependency check, event collection and the list of what was sent.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"

namespace sky {

class MainThreadQueue;
class HttpClient;
class SqliteDatabase;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdateRequired,
  UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableDisabled", ...
// Reads the settings text ("available", "disabled", "missing", "updaterequired", anything else: other).
DependencyStatus ParseDependencyStatus(std::string_view text);

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEventRecord {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  UtcTime utc{};
  double gameTime = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Asynchronous: the answer arrives on the main thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool IsCollectionEnabled() const = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
  // Events recorded in this run, in order (automation `events`).
  virtual const std::vector<AnalyticsEventRecord>& SentEvents() const = 0;
  virtual void Update(float realDt) { (void)realDt; }
};

// Events go to a SQLite table in the data folder and, when a collector address is set, are
// posted to it in batches ({"events":[...]} as JSON); a batch leaves the table only when the
// collector accepted it, so nothing is lost to a failed upload, a quit or a killed process
// (each row is committed before the event counts as sent). Every uploaded event carries an
// "id" that stays the same when it is posted again (an answer lost on the way, a kill between
// the collector's answer and the local mark), so the collector can drop what it already has.
// Accepted rows are deleted, and the table keeps at most `maxRows` events, the oldest giving
// way, so the file does not grow without bound while no collector takes them; the run's own
// list (SentEvents) keeps the same number, the newest. A collector address that cannot be used
// (a bad scheme, host or port) is said once at start and nothing is posted; failed uploads are
// retried after the upload interval, then after twice as long each time, up to kMaxRetrySeconds.
class LocalAnalytics final : public Analytics {
 public:
  struct Options {
    DependencyStatus dependencies = DependencyStatus::Available;
    std::string collectorUrl;
    double uploadIntervalSeconds = 30;
    int batchSize = 50;
    long long maxRows = 10000;
  };
  static constexpr double kMaxRetrySeconds = 600;
  LocalAnalytics(MainThreadQueue& mainThread, const Clock& clock, std::shared_ptr<HttpClient> http,
                 const std::filesystem::path& sinkFile, Options options, std::function<double()> gameTime = {});
  ~LocalAnalytics() override;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  bool IsCollectionEnabled() const override { return collectionEnabled_; }
  void LogEvent(std::string_view name) override { LogEvent(name, {}); }
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
  const std::vector<AnalyticsEventRecord>& SentEvents() const override { return sent_; }
  void Update(float realDt) override;

  int PendingUploadCount() const;
  // Rows in the sink, uploaded or not.
  int StoredRowCount() const;
  bool IsUploading() const { return uploading_; }
  // The sink's own name, part of every uploaded id ("<sink>-<row>").
  const std::string& SinkId() const { return sinkId_; }

 private:
  void StartUpload();
  void OpenSinkIdentity();
  void Prune(long long lastRow);

  MainThreadQueue& mainThread_;
  const Clock& clock_;
  std::shared_ptr<HttpClient> http_;
  std::unique_ptr<SqliteDatabase> sink_;
  Options options_;
  std::function<double()> gameTime_;
  bool collectionEnabled_ = true;
  std::vector<AnalyticsEventRecord> sent_;
  double sinceUpload_ = 0;
  double waitSeconds_ = 0;  // before the next upload: the interval, longer after failures
  int failures_ = 0;        // uploads failed in a row
  bool uploading_ = false;
  std::string sinkId_;
  bool prunedNoted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Keeps events in memory; the double for game tests. The dependency answer is settable.
class RecordingAnalytics final : public Analytics {
 public:
  explicit RecordingAnalytics(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  int DependencyChecks() const { return checks_; }

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsCollectionEnabled() const override { return enabled_; }
  void LogEvent(std::string_view name) override { LogEvent(name, {}); }
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
  const std::vector<AnalyticsEventRecord>& SentEvents() const override { return sent_; }

 private:
  MainThreadQueue& mainThread_;
  DependencyStatus status_ = DependencyStatus::Available;
  int checks_ = 0;
  bool enabled_ = true;
  std::vector<AnalyticsEventRecord> sent_;
};

}  // namespace sky
