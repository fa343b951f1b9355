/*
 * Carries out the analytics service in two ways: one keeps events in a SQLite table and posts them
 * in batches, the other only remembers them in memory. In the first, LogEvent inserts a row,
 * prunes, then extends the run's list, while Update counts frame time until StartUpload posts the
 * oldest rows. The answer to that post either deletes the rows or lengthens the wait. Only one
 * batch is in flight at a time. Without a sink, events still reach the run's list but none are
 * uploaded.
 */
#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"
#include "platform/SqliteDatabase.h"

namespace sky {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The match is exact and case-sensitive, and these words are not the ones DependencyStatusName
// gives: "Available" read back yields UnavailableOther.
DependencyStatus ParseDependencyStatus(std::string_view text) {
  if (text == "available") return DependencyStatus::Available;
  if (text == "disabled") return DependencyStatus::UnavailableDisabled;
  if (text == "missing") return DependencyStatus::UnavailableMissing;
  if (text == "updaterequired") return DependencyStatus::UnavailableUpdateRequired;
  return DependencyStatus::UnavailableOther;
}

namespace {

// AUTOINCREMENT matters because uploaded rows are deleted: a plain integer key would start again
// at 1 once the table is empty, and ids already sent to the collector would repeat.
constexpr std::string_view kSinkSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, utc TEXT NOT NULL, game_time REAL NOT NULL, uploaded INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS sink(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Starting from object() makes an event without parameters store {} and not null. Parameters keep
// the order given; if a name comes twice, the last value wins.
nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& p : parameters) std::visit([&](auto& v) { out[p.name] = v; }, p.value);
  return out;
}

// The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
// throw out of LogEvent or StartUpload.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAnalytics::LocalAnalytics(MainThreadQueue& mainThread, const Clock& clock, std::shared_ptr<HttpClient> http,
                               const std::filesystem::path& sinkFile, Options options, std::function<double()> gameTime)
    : mainThread_(mainThread),
      clock_(clock),
      http_(std::move(http)),
      sink_(SqliteDatabase::Open(sinkFile, kSinkSchema, "analytics")),
      options_(std::move(options)),
      gameTime_(std::move(gameTime)) {
  // In WAL mode NORMAL still makes every committed row survive a killed process; only a power
  // cut may lose the last ones, which is acceptable for analytics.
  if (sink_) sink_->Exec("PRAGMA synchronous=NORMAL;");
  // Needs sink_ and clock_, which the initialiser list has already set.
  OpenSinkIdentity();
  waitSeconds_ = options_.uploadIntervalSeconds;
  if (!options_.collectorUrl.empty()) {
    if (const std::string problem = UrlProblem(options_.collectorUrl); !problem.empty()) {
      // Said now, once: every upload would fail the same way, and a retry log line every few
      // seconds would bury everything else.
      Log::Error("Analytics: the collector address {} cannot be used: {}; events are kept here and not uploaded",
                 RedactUrl(options_.collectorUrl), problem);
      // An empty address is the off switch for uploads: Update returns at once, while LogEvent
      // goes on storing.
      options_.collectorUrl.clear();
    }
  }
}

void LocalAnalytics::OpenSinkIdentity() {
  if (!sink_) return;
  SqliteStatement read(sink_->Handle(), "SELECT value FROM sink WHERE key = 'id';");
  if (read.Step() == SQLITE_ROW) {
    sinkId_ = read.ColumnText(0);
    if (!sinkId_.empty()) return;
  }
  // A new sink file (first start, or the old one was damaged and moved aside) gets a new name,
  // so its row numbers, which start again at 1, never repeat an id the collector has seen.
  std::random_device device;
  // Of the 64 bits built from two draws, the mask below keeps the low 48, exactly what twelve hex
  // digits can hold. The time in front sets apart names made at different moments.
  const unsigned long long token = (static_cast<unsigned long long>(device()) << 32) ^ device();
  sinkId_ = fmt::format("{:x}{:012x}", static_cast<unsigned long long>(clock_.NowUtc().time_since_epoch().count()),
                        token & 0xFFFFFFFFFFFFull);
  // REPLACE is needed because a row with an empty name may already sit under this key.
  SqliteStatement write(sink_->Handle(), "INSERT OR REPLACE INTO sink(key, value) VALUES('id', ?1);");
  write.BindText(1, sinkId_);
  if (write.Step() != SQLITE_DONE) Log::Error("Analytics: could not name the sink: {}", sink_->LastError());
}

int LocalAnalytics::StoredRowCount() const {
  if (!sink_) return 0;
  SqliteStatement count(sink_->Handle(), "SELECT COUNT(*) FROM events;");
  return count.Step() == SQLITE_ROW ? sqlite3_column_int(count.Get(), 0) : 0;
}

// Works from row ids, not from a count. With maxRows 10000 and lastRow 10250, ids up to 250 go and
// 251 to 10250 may stay, so at most 10000 rows remain. A maxRows of zero or less turns pruning
// off.
void LocalAnalytics::Prune(long long lastRow) {
  if (!sink_ || options_.maxRows <= 0 || lastRow <= options_.maxRows) return;
  SqliteStatement drop(sink_->Handle(), "DELETE FROM events WHERE id <= ?1;");
  drop.BindInt64(1, lastRow - options_.maxRows);
  if (drop.Step() != SQLITE_DONE) {
    Log::Error("Analytics: could not prune the sink: {}", sink_->LastError());
    return;
  }
  // Zero changes means that range was already empty, for instance because its rows were uploaded,
  // so there is nothing to warn about.
  if (sqlite3_changes(sink_->Handle()) > 0 && !prunedNoted_) {
    prunedNoted_ = true;
    Log::Warning("Analytics: the sink holds more than {} events; the oldest are dropped", options_.maxRows);
  }
}

// Defined here because destroying the unique_ptr needs the complete SqliteDatabase, which the
// header only declares.
LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = options_.dependencies;
  // The status is copied into the queued work, so the answer does not touch this object when it
  // runs later.
  if (done) mainThread_.Post([done = std::move(done), status] { done(status); });
}

// Events logged while collection is off are dropped, not held back for later.
void LocalAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (!collectionEnabled_) return;
  AnalyticsEventRecord record{std::string(name), std::move(parameters), clock_.NowUtc(), gameTime_ ? gameTime_() : 0.0};
  if (sink_) {
    SqliteStatement insert(sink_->Handle(),
                           "INSERT INTO events(name, parameters, utc, game_time) VALUES(?1, ?2, ?3, ?4);");
    insert.BindText(1, record.name);
    insert.BindText(2, Dump(ParametersJson(record.parameters)));
    insert.BindText(3, FormatUtcIso8601(record.utc));
    insert.BindDouble(4, record.gameTime);
    if (insert.Step() != SQLITE_DONE)
      Log::Error("Analytics: could not record \"{}\": {}", record.name, sink_->LastError());
    else
      Prune(sqlite3_last_insert_rowid(sink_->Handle()));
  }
  // The move must come last, since the insert and its error message still read the record. An
  // event the sink refused is listed here all the same.
  sent_.push_back(std::move(record));
  // The run's list keeps what the sink keeps, the newest: a long run must not grow it for ever.
  if (options_.maxRows > 0 && static_cast<long long>(sent_.size()) > options_.maxRows)
    sent_.erase(sent_.begin(), sent_.end() - options_.maxRows);
}

// Counts the batch in flight too, because its rows stay in the table until the collector accepts
// them.
int LocalAnalytics::PendingUploadCount() const {
  if (!sink_) return 0;
  SqliteStatement count(sink_->Handle(), "SELECT COUNT(*) FROM events WHERE uploaded = 0;");
  return count.Step() == SQLITE_ROW ? sqlite3_column_int(count.Get(), 0) : 0;
}

void LocalAnalytics::Update(float realDt) {
  // Returning before the time is added means the wait only starts to run once the previous answer
  // is in.
  if (options_.collectorUrl.empty() || !http_ || !sink_ || uploading_) return;
  sinceUpload_ += realDt;
  if (sinceUpload_ < waitSeconds_) return;
  // Reset even if StartUpload finds no rows, so an empty table is queried once per wait and not on
  // each frame.
  sinceUpload_ = 0;
  StartUpload();
}

void LocalAnalytics::StartUpload() {
  SqliteStatement select(
      sink_->Handle(),
      "SELECT id, name, parameters, utc, game_time FROM events WHERE uploaded = 0 ORDER BY id LIMIT ?1;");
  select.BindInt64(1, options_.batchSize);
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  long long lastId = -1;
  while (select.Step() == SQLITE_ROW) {
    lastId = sqlite3_column_int64(select.Get(), 0);
    nlohmann::ordered_json e;
    e["name"] = select.ColumnText(1);
    // With exceptions turned off, unreadable text comes back as a discarded value and is sent as
    // {}, so one damaged row cannot hold up the batch.
    auto params = nlohmann::ordered_json::parse(select.ColumnText(2), nullptr, false);
    e["parameters"] = params.is_discarded() ? nlohmann::ordered_json::object() : params;
    e["utc"] = select.ColumnText(3);
    e["gameTime"] = sqlite3_column_double(select.Get(), 4);
    e["id"] = sinkId_ + "-" + std::to_string(lastId);
    events.push_back(std::move(e));
  }
  // Row ids start at 1, so -1 still here means no row was read; uploading_ stays false and no
  // request goes out.
  if (lastId < 0) return;
  nlohmann::ordered_json body;
  body["events"] = std::move(events);
  uploading_ = true;
  // The handler captures a raw this. The weak pointer expires with the object, and the handler
  // then returns before using any member.
  std::weak_ptr<bool> alive = alive_;
  http_->Post(options_.collectorUrl, Dump(body), "application/json", [this, alive, lastId](const HttpResponse& r) {
    if (!alive.lock()) return;
    uploading_ = false;
    if (!r.IsOk()) {
      // The first retry comes after the usual interval, then each waits twice as long.
      ++failures_;
      const double interval = options_.uploadIntervalSeconds;
      // With an interval of 30 s the waits run 30, 60, 120, 240, 480, then 600. The cap is never
      // below the interval: at 900 s each retry waits 900.
      waitSeconds_ = failures_ == 1 ? interval : std::min(std::max(interval, kMaxRetrySeconds), waitSeconds_ * 2);
      Log::Warning("Analytics: upload failed, will retry in {:.0f} s: {}", waitSeconds_, r.error);
      return;
    }
    if (failures_ > 0) Log::Info("Analytics: upload works again after {} failed tries", failures_);
    failures_ = 0;
    waitSeconds_ = options_.uploadIntervalSeconds;
    // Rows are always taken oldest first, so the accepted batch is everything up to lastId; it
    // is deleted at once (should a kill come first, the rows go again with the same ids).
    SqliteStatement done(sink_->Handle(), "DELETE FROM events WHERE id <= ?1;");
    // Events logged while the request was out have higher ids, so they survive this and go with a
    // later batch.
    done.BindInt64(1, lastId);
    if (done.Step() != SQLITE_DONE) Log::Error("Analytics: could not remove an uploaded batch: {}", sink_->LastError());
  });
}

void RecordingAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  // Counts the call even when no callback is given.
  ++checks_;
  DependencyStatus status = status_;
  if (done) mainThread_.Post([done = std::move(done), status] { done(status); });
}

void RecordingAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (!enabled_) return;
  // Time and game time stay at their zero values, and the list is not trimmed.
  sent_.push_back(AnalyticsEventRecord{std::string(name), std::move(parameters), {}, 0});
}

}  // namespace sky
