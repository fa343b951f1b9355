#pragma once
// Reminders: at every start all of the game's notifications are cancelled and a fresh series
// is scheduled, counted from now, so a player who comes back before a reminder's day never
// sees it. A start from a notification is recorded in the key-value store.
//
// Three components on one object share the work: NotificationEnabler owns the texts and the
// schedule, NotificationSchedule hands one notification to the platform, and
// NotificationReciveChecking looks at the notification that opened the game.
#include "engine/Component.h"
#include "platform/PlatformEvent.h"

#include <array>
#include <string>
#include <vector>

namespace sky {

class LocalNotifications;

class NotificationSchedule : public Component {
  SKY_COMPONENT(NotificationSchedule)

  static constexpr const char* kChannelId = "channel_id";

  // `hoursToFire` counts whole days (the name is the platform wrapper's, the unit is days).
  void ScheduleNotification(std::string title, std::string massage, int badge, int hoursToFire, std::string data);

  static void Reflect(Reflector<NotificationSchedule>& r);
};

class NotificationReciveChecking : public Component {
  SKY_COMPONENT(NotificationReciveChecking)

  // Raised with the intent data when the game was opened from a notification.
  static inline PlatformEvent<const std::string&> NotificationReciveCheckingCallBack;

  std::string lastIntentData;  // of the notification that opened this run, if any

  void CheckForTrigger();

  static void Reflect(Reflector<NotificationReciveChecking>& r);
};

class NotificationEnabler : public Component {
  SKY_COMPONENT(NotificationEnabler)

  static constexpr size_t kTexts = 20;

  std::array<std::string, kTexts> notificationString;
  std::vector<int32_t> daySequence;  // per position, the delay in days
  Ref<NotificationSchedule> notificationSchedule;
  Ref<NotificationReciveChecking> _NotificationReciveChecking;

  void Awake() override;
  void OnEnable() override;

  void NotificationSent();

  // The ten reminder texts (headline, line feed, body); positions 10 to 19 repeat them.
  static const std::array<std::string, 10>& ReminderTexts();

  static void Reflect(Reflector<NotificationEnabler>& r);

 private:
  bool duplicate_ = false;
};

// Cancels every displayed and scheduled notification of the game.
void CancelAllNotifications(LocalNotifications& n);

}  // namespace sky
