/*
 * Keeps the list of scheduled notifications in memory and mirrors it in a JSON file in the data
 * folder. Construction loads the file; from then on each change to the list rewrites it whole.
 * Channels are held in memory only, so they have to be registered before anything is scheduled on
 * them. Whether an entry counts as displayed or still waiting is not stored but follows from
 * comparing its fire time with the clock.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/DataFile.h"
#include "platform/FileSystem.h"

namespace sky {

using OrderedJson = nlohmann::ordered_json;

namespace {
// A member of the expected kind, or the fallback: a hand-edited file must not stop the game
// (OrderedJson::value throws on a member of another type).
std::string TextOf(const OrderedJson& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A number with decimals, even 3.0, is not an integer to the JSON library and gives 0. So does
// 3000000000, which does not fit an int.
int IntOf(const OrderedJson& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return 0;
  long long v = it->get<long long>();
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
}
// A value for a log line; the file's nesting is bounded before anything is parsed.
std::string Shown(const OrderedJson& v) {
  // The replace handler matters: dump would otherwise throw on text that is not valid UTF-8.
  return TextExcerpt(v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace), 60);
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::shared_ptr<FileSystem> files, const Clock& clock,
                                           std::optional<std::string> openedFrom)
    : files_(std::move(files)), clock_(clock), openedFrom_(std::move(openedFrom)) {
  Load();
}

std::string DesktopNotifications::SchedulePath() const { return files_->DataFolder() + "/notifications.schedule"; }

// Registering an id again replaces the channel, so repeating it at each start adds no duplicates.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
  if (it == channels_.end())
    channels_.push_back(channel);
  else
    *it = channel;
}

// Returns the new id, or 0 when the channel is unknown, in which case neither the list nor the
// file changes.
int DesktopNotifications::Schedule(const LocalNotification& notification) {
  bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == notification.channelId; });
  if (!known) {
    Log::Error("Notifications: channel \"{}\" is not registered; \"{}\" was not scheduled", notification.channelId,
               notification.title);
    return 0;
  }
  const int id = NextId();
  scheduled_.push_back({id, notification});
  Save();
  return id;
}

// A fire time equal to now counts as displayed here and is left alone by CancelAllScheduled, so
// each entry belongs to exactly one of the two.
void DesktopNotifications::CancelAllDisplayed() {
  UtcTime now = clock_.NowUtc();
  std::erase_if(scheduled_, [&](auto& s) { return s.notification.fireTime <= now; });
  Save();
}

void DesktopNotifications::CancelAllScheduled() {
  UtcTime now = clock_.NowUtc();
  std::erase_if(scheduled_, [&](auto& s) { return s.notification.fireTime > now; });
  Save();
}

void DesktopNotifications::CancelAll() {
  scheduled_.clear();
  Save();
}

void DesktopNotifications::Load() {
  if (!files_->Exists(SchedulePath())) return;
  auto text = files_->ReadWholeFile(SchedulePath());
  // Depth is measured on the raw text before parsing. Counting stops once past the limit, which is
  // enough for the comparison.
  const bool tooDeep = text && JsonNestingDepth(text.Value(), kMaxJsonNesting) > kMaxJsonNesting;
  // The false argument turns off exceptions: broken JSON gives a discarded value, which the next
  // check catches.
  OrderedJson root = text && !tooDeep ? OrderedJson::parse(text.Value(), nullptr, false) : OrderedJson();
  if (!text || tooDeep || root.is_discarded() || !root.is_object() || !root.contains("scheduled") ||
      !root["scheduled"].is_array()) {
    Log::Error("Notifications: the schedule file {} cannot be read{}; starting with none", SchedulePath(),
               tooDeep ? " (nested too deep)" : "");
    return;
  }
  size_t index = 0;
  for (auto& n : root["scheduled"]) {
    // Taken before any entry is dropped, so the number in a warning is the position in the file.
    const size_t at = index++;
    if (!n.is_object()) {
      Log::Warning("Notifications: schedule entry {} is {}, not an object; dropped", at, Shown(n));
      continue;
    }
    ScheduledNotification s;
    s.id = IntOf(n, "id");
    s.notification.title = TextOf(n, "title");
    s.notification.text = TextOf(n, "text");
    s.notification.number = IntOf(n, "number");
    s.notification.intentData = TextOf(n, "intentData");
    s.notification.channelId = TextOf(n, "channel");
    auto fire = ParseUtcIso8601(TextOf(n, "fireTime"));
    // The one member an entry cannot do without; missing texts become empty and missing numbers 0.
    if (!fire) {
      Log::Warning("Notifications: schedule entry {} (\"{}\") has no valid fireTime ({}); dropped", at,
                   TextExcerpt(s.notification.title, 40), n.contains("fireTime") ? Shown(n["fireTime"]) : "missing");
      continue;
    }
    s.notification.fireTime = *fire;
    // Raises the count past every loaded id, so new notifications do not reuse one.
    lastId_ = std::max(lastId_, s.id);
    scheduled_.push_back(std::move(s));
  }
  // A second pass, because ids may be handed out only after all those in the file are known. With
  // ids 0 and 7 loaded, the first entry gets 8.
  for (auto& s : scheduled_)
    if (s.id <= 0) s.id = NextId();  // an entry without a usable id still fires
}

// Ids count up; once the count reaches the top of an int it takes the smallest free one instead
// of wrapping (a hand-edited file may hold 2147483647).
int DesktopNotifications::NextId() {
  // The fallback below looks only at scheduled_, so a new id must be stored there before the next
  // call, or the same one comes back.
  if (lastId_ < INT32_MAX) return ++lastId_;
  int id = 1;
  std::vector<int> used;
  for (auto& s : scheduled_)
    if (s.id > 0) used.push_back(s.id);
  std::sort(used.begin(), used.end());
  // With 1, 2 and 4 in use, id moves to 2, then 3, and the 4 ends the search with 3 free. A
  // duplicate is smaller than id by then and changes nothing.
  for (int u : used) {
    if (u > id) break;
    if (u == id) ++id;
  }
  return id;
}

void DesktopNotifications::Save() const {
  OrderedJson list = OrderedJson::array();
  for (auto& s : scheduled_) {
    OrderedJson n;
    n["id"] = s.id;
    n["title"] = s.notification.title;
    n["text"] = s.notification.text;
    n["number"] = s.notification.number;
    n["fireTime"] = FormatUtcIso8601(s.notification.fireTime);
    n["intentData"] = s.notification.intentData;
    n["channel"] = s.notification.channelId;
    list.push_back(std::move(n));
  }
  OrderedJson root;
  root["scheduled"] = std::move(list);
  // A failed save is only logged. The list in memory stays as changed, and the next change writes
  // it in full again.
  Status s = files_->ReplaceWholeFile(SchedulePath(), root.dump(2, ' ', false, OrderedJson::error_handler_t::replace));
  if (!s) Log::Error("Notifications: could not save the schedule: {}", s.Error());
}

}  // namespace sky
