/*
 * Starts the reminder components over in-memory files, a key-value store and a hand-moved clock,
 * then reads back what was scheduled and stored. Device holds what survives between starts, and
 * each Run holds one scene with its own notification service. All the work happens when Start
 * activates the object, so no test here ticks a frame. A test that starts twice sees how the
 * second start treats the schedule the first one left.
 */
#include "game/services/NotificationEnabler.h"

#include "engine/Scene.h"
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace sky {
namespace {

using namespace std::chrono;

// A fixed moment lets fire times be compared exactly.
const UtcTime kStart = sys_days{year{2024} / 5 / 1} + hours{8};

// One run of the game over shared notification and store doubles, so a test can start it twice.
struct Device {
  std::shared_ptr<MemoryFileSystem> files = std::make_shared<MemoryFileSystem>();
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  // Runs refer to this clock without owning it, so a Device must outlive the runs it starts.
  ManualClock clock{kStart};
  // The intent data of the notification that opened the game; empty means an ordinary start. It is
  // read when Start is called, so set it before.
  std::optional<std::string> openedFrom;

  struct Run {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::shared_ptr<DesktopNotifications> notes;
    NotificationEnabler* enabler = nullptr;
  };

  Run Start(std::vector<int32_t> days) {
    Run r;
    r.notes = std::make_shared<DesktopNotifications>(files, clock, openedFrom);
    r.scene->services().Set<LocalNotifications>(r.notes);
    r.scene->services().Set<KeyValueStore>(store);
    // A shared pointer built on an empty owner points at the clock but never deletes it, which is
    // needed because the clock is a plain member of Device.
    r.scene->services().Set<Clock>(std::shared_ptr<Clock>(std::shared_ptr<Clock>{}, &clock));
    GameObject* go = r.scene->CreateGameObject("Notifications");
    // The object stays inactive while it is put together, so the enabler does not start before
    // daySequence is set. Activating it last starts the three components together.
    go->SetActive(false);
    go->AddComponent<NotificationSchedule>();
    go->AddComponent<NotificationReciveChecking>();
    r.enabler = go->AddComponent<NotificationEnabler>();
    r.enabler->daySequence = std::move(days);
    go->SetActive(true);
    return r;
  }
};

TEST(Reminders, ThreeDaysScheduleThreeTextsWithBadgesCountedFromTheStart) {
  Device d;
  auto run = d.Start({1, 2, 3});
  auto s = run.notes->Scheduled();
  ASSERT_EQ(s.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s[i].notification.title, "Skyhop");
    EXPECT_EQ(s[i].notification.text, NotificationEnabler::ReminderTexts()[i]);
    // The badge follows the position in the series, while the fire time follows the day given.
    // Here they agree: entry 0 is badge 1, one day after the start.
    EXPECT_EQ(s[i].notification.number, i + 1);
    EXPECT_EQ(s[i].notification.fireTime, kStart + days(i + 1));
    EXPECT_EQ(s[i].notification.intentData, "general");
    EXPECT_EQ(s[i].notification.channelId, "channel_id");
  }
  auto channels = run.notes->Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, NotificationImportance::High);
}

TEST(Reminders, TheTextsAreTheTenInOrderTwice) {
  Device d;
  auto run = d.Start({});
  const auto& t = run.enabler->notificationString;
  // Emoji and typographic marks are written as UTF-8 bytes, so the comparison does not hang on how
  // this source is encoded.
  EXPECT_EQ(t[0],
            "\xF0\x9F\x9A\xA8 Emergency Delivery Needed!\nThe hospital\xE2\x80\x99s power is out again. Can we count "
            "on you, pilot?");
  EXPECT_EQ(t[4], "\xE2\x9C\x88\xEF\xB8\x8F Assemble. Fly. Save lives.\nReturn now and unlock new missions!");
  EXPECT_EQ(t[8],
            "\xF0\x9F\x9B\xAC VIP Medic Waiting at Skyport!\nTransport them safely to Hospital Island \xE2\x80\x94 "
            "lives depend on you.");
  EXPECT_EQ(t[9], "\xF0\x9F\x93\xA6 Supplies are low\xE2\x80\xA6 again!\nThe islands are counting on your next drop.");
  // Slots 10 to 19 repeat slots 0 to 9, so ten texts cover a series of twenty reminders.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[i], t[i + 10]);
  EXPECT_TRUE(run.notes->Scheduled().empty());
}

TEST(Reminders, ARestartLeavesOneSeriesCountedFromTheSecondStart) {
  Device d;
  std::vector<int32_t> days(25, 0);
  for (int i = 0; i < 25; ++i) days[i] = i;  // longer than the texts: only 20 are used
  {
    // The block ends the first scene, as quitting would, while the files and the store stay in the
    // Device.
    auto first = d.Start(days);
    ASSERT_EQ(first.notes->Scheduled().size(), 20u);
  }
  // After three days and a minute the reminders for days 0 to 3 are past and 16 are still to come.
  // Left in place, those would make 36 entries instead of 20.
  d.clock.Advance(3 * 24 * 3600.0 + 60);
  auto second = d.Start(days);
  auto s = second.notes->Scheduled();
  ASSERT_EQ(s.size(), 20u);
  EXPECT_EQ(s[0].notification.fireTime, d.clock.NowUtc()) << "a delay of 0 days is now";
  EXPECT_EQ(s[19].notification.fireTime, d.clock.NowUtc() + std::chrono::days(19));
  EXPECT_EQ(s[19].notification.number, 20);
  EXPECT_EQ(d.store->GetInt("OpenedGameThroughNotification", 0), 0) << "not opened from one";
}

TEST(Reminders, AStartFromANotificationIsRecordedByItsIntentData) {
  struct Case {
    const char* data;
    const char* key;
  };
  // The key is the intent data with "notification" put before any digit. Plain "general" has no
  // key of its own and sets just the common flag.
  for (Case c : {Case{"general1", "generalnotification1"}, Case{"rewarded", "rewardednotification"},
                 Case{"rewarded1", "rewardednotification1"}, Case{"general", nullptr}}) {
    Device d;
    d.openedFrom = c.data;
    std::string heard;
    // The callback is static and the handler refers to a local string, so it is added before the
    // start that raises it and removed before the string goes.
    int id =
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Add([&](const std::string& s) { heard = s; });
    auto run = d.Start({1});
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Remove(id);
    EXPECT_EQ(d.store->GetInt("OpenedGameThroughNotification", 0), 1) << c.data;
    // All three keys are read in each case, so a start that set a neighbour's key would show. The
    // null test comes first because a string must not be compared with a null pointer.
    for (const char* key : {"generalnotification1", "rewardednotification", "rewardednotification1"})
      EXPECT_EQ(d.store->GetInt(key, 0), c.key && std::string(key) == c.key ? 1 : 0) << c.data << " " << key;
    EXPECT_EQ(heard, c.data);
  }
}

}  // namespace
}  // namespace sky
