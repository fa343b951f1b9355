#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"
#include "platform/SqliteDatabase.h"

namespace sky {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

DependencyStatus ParseDependencyStatus(std::string_view text) {
  if (text == "available") return DependencyStatus::Available;
  if (text == "disabled") return DependencyStatus::UnavailableDisabled;
  if (text == "missing") return DependencyStatus::UnavailableMissing;
  if (text == "updaterequired") return DependencyStatus::UnavailableUpdateRequired;
  return DependencyStatus::UnavailableOther;
}

namespace {

constexpr std::string_view kSinkSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, utc TEXT NOT NULL, game_time REAL NOT NULL, uploaded INTEGER NOT NULL DEFAULT 0);";

nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& p : parameters) std::visit([&](auto& v) { out[p.name] = v; }, p.value);
  return out;
}

std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAnalytics::LocalAnalytics(MainThreadQueue& mainThread, const Clock& clock, std::shared_ptr<HttpClient> http,
                               const std::filesystem::path& sinkFile, Options options,
                               std::function<double()> gameTime)
    : mainThread_(mainThread),
      clock_(clock),
      http_(std::move(http)),
      sink_(SqliteDatabase::Open(sinkFile, kSinkSchema, "analytics")),
      options_(std::move(options)),
      gameTime_(std::move(gameTime)) {
  if (sink_) sink_->Exec("PRAGMA synchronous=NORMAL;");  // an event lost to a power cut is acceptable
}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = options_.dependencies;
  if (done) mainThread_.Post([done = std::move(done), status] { done(status); });
}

void LocalAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (!collectionEnabled_) return;
  AnalyticsEventRecord record{std::string(name), std::move(parameters), clock_.NowUtc(),
                              gameTime_ ? gameTime_() : 0.0};
  if (sink_) {
    SqliteStatement insert(sink_->Handle(),
                           "INSERT INTO events(name, parameters, utc, game_time) VALUES(?1, ?2, ?3, ?4);");
    insert.BindText(1, record.name);
    insert.BindText(2, Dump(ParametersJson(record.parameters)));
    insert.BindText(3, FormatUtcIso8601(record.utc));
    insert.BindDouble(4, record.gameTime);
    if (insert.Step() != SQLITE_DONE) Log::Error("Analytics: could not record \"{}\": {}", record.name, sink_->LastError());
  }
  sent_.push_back(std::move(record));
}

int LocalAnalytics::PendingUploadCount() const {
  if (!sink_) return 0;
  SqliteStatement count(sink_->Handle(), "SELECT COUNT(*) FROM events WHERE uploaded = 0;");
  return count.Step() == SQLITE_ROW ? sqlite3_column_int(count.Get(), 0) : 0;
}

void LocalAnalytics::Update(float realDt) {
  if (options_.collectorUrl.empty() || !http_ || !sink_ || uploading_) return;
  sinceUpload_ += realDt;
  if (sinceUpload_ < options_.uploadIntervalSeconds) return;
  sinceUpload_ = 0;
  StartUpload();
}

void LocalAnalytics::StartUpload() {
  SqliteStatement select(sink_->Handle(),
                         "SELECT id, name, parameters, utc, game_time FROM events WHERE uploaded = 0 ORDER BY id LIMIT ?1;");
  select.BindInt64(1, options_.batchSize);
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  long long lastId = -1;
  while (select.Step() == SQLITE_ROW) {
    lastId = sqlite3_column_int64(select.Get(), 0);
    nlohmann::ordered_json e;
    e["name"] = select.ColumnText(1);
    auto params = nlohmann::ordered_json::parse(select.ColumnText(2), nullptr, false);
    e["parameters"] = params.is_discarded() ? nlohmann::ordered_json::object() : params;
    e["utc"] = select.ColumnText(3);
    e["gameTime"] = sqlite3_column_double(select.Get(), 4);
    events.push_back(std::move(e));
  }
  if (lastId < 0) return;
  nlohmann::ordered_json body;
  body["events"] = std::move(events);
  uploading_ = true;
  std::weak_ptr<bool> alive = alive_;
  http_->Post(options_.collectorUrl, Dump(body), "application/json", [this, alive, lastId](const HttpResponse& r) {
    if (!alive.lock()) return;
    uploading_ = false;
    if (!r.IsOk()) {
      Log::Warning("Analytics: upload failed, will retry: {}", r.error);
      return;
    }
    // Rows are always taken oldest first, so the accepted batch is everything up to lastId.
    SqliteStatement mark(sink_->Handle(), "UPDATE events SET uploaded = 1 WHERE uploaded = 0 AND id <= ?1;");
    mark.BindInt64(1, lastId);
    if (mark.Step() != SQLITE_DONE) Log::Error("Analytics: could not mark a batch as sent: {}", sink_->LastError());
  });
}

void RecordingAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  ++checks_;
  DependencyStatus status = status_;
  if (done) mainThread_.Post([done = std::move(done), status] { done(status); });
}

void RecordingAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (!enabled_) return;
  sent_.push_back(AnalyticsEventRecord{std::string(name), std::move(parameters), {}, 0});
}

}  // namespace sky
