/*
 * Replaces the player's pending reminders each time the enabler is enabled, and records whether
 * the game was opened from one. NotificationEnabler leads: OnEnable first lets
 * NotificationReciveChecking read the notification that opened the game, then cancels everything
 * and schedules a new series through NotificationSchedule. Both helpers are looked up on the same
 * game object, and either may be absent, in which case its part is skipped. A second enabler in
 * the scene destroys its own object and schedules nothing.
 */
#include "game/services/NotificationEnabler.h"

#include "game/core/Strings.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/economy/StoredKeys.h"
#include "game/services/ApplicationInfo.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalNotifications.h"

#include <algorithm>

namespace sky {

// Clears both what is already displayed and what is still to come. NotificationSent relies on this
// to avoid piling a new series on top of the last one.
void CancelAllNotifications(LocalNotifications& n) {
  n.CancelAllDisplayed();
  n.CancelAllScheduled();
  n.CancelAll();
}

// ---- NotificationSchedule ----

void NotificationSchedule::ScheduleNotification(std::string title, std::string massage, int badge, int hoursToFire,
                                                std::string data) {
  LocalNotifications* n = scene().services().Get<LocalNotifications>();
  Clock* clock = scene().services().Get<Clock>();
  if (!n || !clock) {
    Log::Warning("Notifications: no notification service or clock in this run");
    return;
  }
  // The channel is registered ahead of each reminder because the note refers to it by id.
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = NotificationImportance::High;
  channel.canBypassDnd = false;
  channel.canShowBadge = true;
  channel.enableLights = true;
  channel.enableVibration = true;
  channel.lockScreenPublic = true;
  n->RegisterChannel(channel);

  LocalNotification note;
  note.title = std::move(title);
  note.text = std::move(massage);
  note.number = badge;
  // The number is counted in days: a value of 3 gives a fire time 72 hours from now, in UTC.
  note.fireTime = clock->NowUtc() + std::chrono::days(hoursToFire);
  note.intentData = std::move(data);
  note.channelId = kChannelId;
  // An id of 0 means the service did not accept the note. It is only logged, so the rest of the
  // series still goes out.
  if (n->Schedule(note) == 0) Log::Warning("Notifications: the reminder \"{}\" was refused", note.text);
}

void NotificationSchedule::Reflect(Reflector<NotificationSchedule>& r) {
  r.Op("ScheduleNotification", &NotificationSchedule::ScheduleNotification);
}

// ---- NotificationReciveChecking ----

void NotificationReciveChecking::CheckForTrigger() {
  LocalNotifications* n = scene().services().Get<LocalNotifications>();
  if (!n) return;
  // Runs however the game was started; a plain launch also clears the reminders and then leaves
  // just below.
  CancelAllNotifications(*n);
  std::optional<std::string> opened = n->OpenedFromNotification();
  if (!opened) return;
  const std::string& data = *opened;
  lastIntentData = data;
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  // Only these three texts set a flag of their own. The "general" sent by NotificationSent matches
  // none of them and sets just the opened-through-notification flag further down.
  if (store) {
    if (data == "rewarded")
      StoredKeys::RewardedNotification.Set(*store, true);
    else if (data == "rewarded1")
      StoredKeys::RewardedNotification1.Set(*store, true);
    else if (data == "general1")
      StoredKeys::GeneralNotification1.Set(*store, true);
  }
  Log::Info("Push notification: {}", data);
  if (store) StoredKeys::OpenedGameThroughNotification.Set(*store, true);
  // Raised last, so listeners find lastIntentData and the stored flags already up to date.
  if (NotificationReciveCheckingCallBack.Count() > 0) NotificationReciveCheckingCallBack.Raise(data);
}

void NotificationReciveChecking::Reflect(Reflector<NotificationReciveChecking>& r) {
  r.Field("lastIntentData", &NotificationReciveChecking::lastIntentData);
  r.Op("CheckForTrigger", &NotificationReciveChecking::CheckForTrigger);
}

// ---- NotificationEnabler ----

const std::array<std::string, 10>& NotificationEnabler::ReminderTexts() {
  // Said in the active language each time: a reminder goes out in the player's words.
  static std::array<std::string, 10> texts;
  // Looks up "reminder.0" to "reminder.9" on every call and overwrites the one shared array, so a
  // reference kept from an earlier call sees the new texts.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = Strings::Text("reminder." + std::to_string(i));
  return texts;
}

void NotificationEnabler::Awake() {
  // The index wraps round after ten texts, so position 10 would use text 0 again.
  for (size_t i = 0; i < kTexts; ++i) notificationString[i] = ReminderTexts()[i % ReminderTexts().size()];
  notificationSchedule = Ref<NotificationSchedule>(gameObject().GetComponent<NotificationSchedule>());
  _NotificationReciveChecking =
      Ref<NotificationReciveChecking>(gameObject().GetComponent<NotificationReciveChecking>());
  if (scene().FindObjectsOfType<NotificationEnabler>(true).size() > 1) {
    // OnEnable tests this flag, so a duplicate that is still enabled before it is gone cannot
    // cancel and reschedule the first one's reminders.
    duplicate_ = true;
    scene().Destroy(&gameObject());
  }
}

void NotificationEnabler::OnEnable() {
  if (duplicate_) return;
  if (!notificationSchedule)
    notificationSchedule = Ref<NotificationSchedule>(gameObject().GetComponent<NotificationSchedule>());
  if (!_NotificationReciveChecking)
    _NotificationReciveChecking =
        Ref<NotificationReciveChecking>(gameObject().GetComponent<NotificationReciveChecking>());
  // Must come before NotificationSent, so that the opening notification is handled before a new
  // series is scheduled.
  if (_NotificationReciveChecking) _NotificationReciveChecking->CheckForTrigger();
  NotificationSent();
}

void NotificationEnabler::NotificationSent() {
  LocalNotifications* n = scene().services().Get<LocalNotifications>();
  if (!n) return;
  CancelAllNotifications(*n);
  NotificationSchedule* schedule = notificationSchedule.Get();
  if (!schedule) return;
  // The shorter list decides: with 10 texts and 7 delays, only the first 7 texts are used.
  const size_t count = std::min(notificationString.size(), daySequence.size());
  for (size_t k = 0; k < count; ++k) {
    // A negative delay would put the fire time in the past. Skipping it does not renumber the
    // others: if position 2 is skipped, the badges run 1, 2, 4. A delay of 0 is accepted and fires
    // at the current time.
    if (daySequence[k] < 0) {
      Log::Warning("Notifications: position {} has a negative delay ({} days); not scheduled", k, daySequence[k]);
      continue;
    }
    schedule->ScheduleNotification(ApplicationInfo::kDisplayName, notificationString[k], static_cast<int>(k) + 1,
                                   daySequence[k], "general");
  }
}

void NotificationEnabler::Reflect(Reflector<NotificationEnabler>& r) {
  r.Field("notificationString", &NotificationEnabler::notificationString);
  r.Field("daySequence", &NotificationEnabler::daySequence);
  r.Field("notificationSchedule", &NotificationEnabler::notificationSchedule);
  r.Field("_NotificationReciveChecking", &NotificationEnabler::_NotificationReciveChecking);
  r.Op("NotificationSent", &NotificationEnabler::NotificationSent);
}

}  // namespace sky
