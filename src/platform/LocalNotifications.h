#pragma once
// The device's local notification service: channels, notifications with a fire time,
// cancelling, and the notification whose tap opened the game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace sky {

class FileSystem;

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = true;
  bool lockScreenPublic = true;
};

struct LocalNotification {
  std::string title;
  std::string text;
  int number = 0;  // badge count
  UtcTime fireTime{};
  std::string intentData;
  std::string channelId;
};

struct ScheduledNotification {
  int id = 0;
  LocalNotification notification;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's id; 0 when its channel is not registered.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAllDisplayed() = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
  virtual std::vector<NotificationChannel> Channels() const = 0;
  // The intent data of the notification that opened the game this run, if any.
  virtual std::optional<std::string> OpenedFromNotification() const = 0;
};

// Desktop: there is no notification centre, so the schedule is kept as a JSON file in the
// data folder (where a person or a test can look at it); the notification that "opened" the
// game comes from `--opened-from-notification`. A notification whose fire time has passed
// counts as displayed.
class DesktopNotifications final : public LocalNotifications {
 public:
  DesktopNotifications(std::shared_ptr<FileSystem> files, const Clock& clock, std::optional<std::string> openedFrom);
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAllDisplayed() override;
  void CancelAllScheduled() override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
  std::vector<NotificationChannel> Channels() const override { return channels_; }
  std::optional<std::string> OpenedFromNotification() const override { return openedFrom_; }

  std::string SchedulePath() const;

 private:
  void Load();
  void Save() const;
  int NextId();

  std::shared_ptr<FileSystem> files_;
  const Clock& clock_;
  std::optional<std::string> openedFrom_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  int lastId_ = 0;
};

}  // namespace sky
