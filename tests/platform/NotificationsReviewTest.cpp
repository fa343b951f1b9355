/*
 * Exercises the desktop versions of local notifications and of the store review prompt. The
 * notification tests put a MemoryFileSystem in place of the disk and a ManualClock in place of the
 * time, then build DesktopNotifications over both; what one instance schedules, or what a test
 * writes to /data/notifications.schedule, is what the next instance loads. The file text therefore
 * has to be in place before the object is built, and a LogCapture has to exist before it too if
 * the loading messages are to be checked. The review test instead follows callbacks through a
 * MainThreadQueue, where nothing arrives until the queue is drained.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/FileSystem.h"
#include "platform/LocalNotifications.h"
#include "platform/StoreReview.h"

namespace sky {
namespace {

using namespace std::chrono;

// The clock's time in the notification tests, 2024-05-01 08:00 UTC. The fire times in the JSON
// texts are whole days from it: 2024-05-02T08:00 is kReviewStart + 24h.
const UtcTime kReviewStart = sys_days{year{2024} / 5 / 1} + hours{8};

NotificationChannel Channel() {
  return NotificationChannel{"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High};
}

// `days` counts from kReviewStart, so 0 gives a reminder that is due at the clock's current time.
// The channel id is the one Channel() carries, so scheduling depends on that channel being
// registered first.
LocalNotification Reminder(int number, int days) {
  return LocalNotification{"Skyhop",    "text " + std::to_string(number), number, kReviewStart + days * 24h, "general",
                           "channel_id"};
}

TEST(DesktopNotifications, KeepsTheScheduleAcrossRunsAndCancels) {
  auto files = std::make_shared<MemoryFileSystem>();
  ManualClock clock(kReviewStart);
  {
    DesktopNotifications n(files, clock, std::nullopt);
    EXPECT_FALSE(n.OpenedFromNotification());
    LogCapture log;
    // 0 is the answer for a refused notification; accepted ones get an id above 0. The refused
    // reminder leaves no entry, which is why the later count is 3 and not 4.
    EXPECT_EQ(n.Schedule(Reminder(1, 1)), 0);  // no channel yet
    EXPECT_TRUE(log.ContainsPart("channel \"channel_id\" is not registered"));
    n.RegisterChannel(Channel());
    n.RegisterChannel(Channel());  // registering again replaces, it does not add
    EXPECT_EQ(n.Channels().size(), 1u);
    // A fire time equal to the current time is still accepted.
    EXPECT_GT(n.Schedule(Reminder(1, 0)), 0);
    n.Schedule(Reminder(2, 2));
    n.Schedule(Reminder(3, 3));
  }
  // Shares only the files and the clock with the first instance, which is gone by now, so whatever
  // it lists must have come through the file.
  DesktopNotifications again(files, clock, std::string("general"));
  EXPECT_EQ(again.OpenedFromNotification(), "general");
  auto list = again.Scheduled();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].notification.number, 2);
  EXPECT_EQ(list[1].notification.fireTime, kReviewStart + 48h);
  EXPECT_EQ(list[1].notification.intentData, "general");
  EXPECT_EQ(list[1].notification.channelId, "channel_id");

  // The clock has not moved, so of the fire times +0, +48h and +72h only the first is due; the
  // other two stay.
  again.CancelAllDisplayed();  // the one due now has been shown
  EXPECT_EQ(again.Scheduled().size(), 2u);
  again.CancelAllScheduled();
  EXPECT_TRUE(again.Scheduled().empty());
  // Without a registered channel Schedule would return 0, and CancelAll would have nothing to
  // remove.
  again.RegisterChannel(Channel());
  again.Schedule(Reminder(4, 1));
  again.CancelAll();
  // One more instance over the same files shows that the cancelling reached the stored schedule
  // and not just the list in memory.
  EXPECT_TRUE(DesktopNotifications(files, clock, std::nullopt).Scheduled().empty());
}

TEST(DesktopNotifications, UnreadableScheduleStartsEmpty) {
  auto files = std::make_shared<MemoryFileSystem>();
  ManualClock clock(kReviewStart);
  // Cut-off JSON: loading must log the problem and go on with no entries.
  files->ReplaceWholeFile("/data/notifications.schedule", "{broken");
  LogCapture log;
  DesktopNotifications n(files, clock, std::nullopt);
  EXPECT_TRUE(n.Scheduled().empty());
  EXPECT_TRUE(log.ContainsPart("cannot be read; starting with none"));
}

// A hand-edited schedule with members of the wrong kind: no crash; what can be read is kept.
TEST(DesktopNotifications, WrongKindsOfMembersAreReadAsDefaults) {
  auto files = std::make_shared<MemoryFileSystem>();
  ManualClock clock(kReviewStart);
  files->ReplaceWholeFile(
      "/data/notifications.schedule",
      R"({"scheduled":[{"id":"7","title":5,"text":null,"number":"two","fireTime":"2024-05-02T08:00:00.000Z",
                                            "intentData":["general"],"channel":"channel_id"},
                                           {"id":3,"fireTime":12345},
                                           {"id":4,"number":99999999999,"fireTime":"2024-05-03T08:00:00.000Z"},
                                           "not an object"]})");
  DesktopNotifications n(files, clock, std::nullopt);
  auto list = n.Scheduled();
  // Of the four elements, the one with a number as its fire time and the bare string go; the first
  // and third stay, in file order.
  ASSERT_EQ(list.size(), 2u);  // the entry without a readable fire time is dropped
  EXPECT_EQ(list[0].notification.title, "");
  EXPECT_EQ(list[0].notification.number, 0);
  EXPECT_EQ(list[0].notification.channelId, "channel_id");
  EXPECT_EQ(list[0].notification.fireTime, kReviewStart + 24h);
  EXPECT_EQ(list[1].id, 4);
  // 99999999999 does not fit a 32-bit int, so it reads as 0, just as the text "two" does above.
  EXPECT_EQ(list[1].notification.number, 0);
  // Its id was the text "7", which is not taken as a number. The highest id read is 4, so it gets
  // 4 + 1 = 5.
  EXPECT_EQ(list[0].id, 5);  // given a fresh id after the highest one read
}

// Ids at the top of an int (a hand edit): new ones take the smallest free id, never wrap.
TEST(DesktopNotifications, IdsAtTheTopOfAnIntDoNotOverflow) {
  auto files = std::make_shared<MemoryFileSystem>();
  ManualClock clock(kReviewStart);
  files->ReplaceWholeFile(
      "/data/notifications.schedule",
      R"({"scheduled":[{"id":2147483647,"fireTime":"2024-05-02T08:00:00.000Z","channel":"channel_id"},
                                           {"id":0,"fireTime":"2024-05-02T08:00:00.000Z","channel":"channel_id"},
                                           {"id":1,"fireTime":"2024-05-02T08:00:00.000Z","channel":"channel_id"}]})");
  DesktopNotifications n(files, clock, std::nullopt);
  auto list = n.Scheduled();
  ASSERT_EQ(list.size(), 3u);
  // The highest id is already the largest int, so "highest plus one" is impossible here.
  EXPECT_EQ(list[0].id, 2147483647);
  // This entry was stored with id 0, the value Schedule returns for a refusal, so it needs a new
  // one: 1 belongs to the third entry, which leaves 2.
  EXPECT_EQ(list[1].id, 2);  // 1 is taken
  n.RegisterChannel(Channel());
  // 1 and 2 are in use by now, so the smallest free id is 3.
  EXPECT_EQ(n.Schedule(Reminder(1, 1)), 3);
}

// Entries that cannot fire are dropped, each with a line that says which and why; a schedule
// nested without limit is refused before it is parsed.
TEST(DesktopNotifications, DroppedEntriesAreSaidAndDeepNestingIsRefused) {
  auto files = std::make_shared<MemoryFileSystem>();
  ManualClock clock(kReviewStart);
  files->ReplaceWholeFile("/data/notifications.schedule",
                          R"({"scheduled":[{"id":1,"title":"Fuel","fireTime":"yesterday"},{"id":2,"title":"Cargo"},
                                           {"id":3,"fireTime":"2024-05-02T08:00:00.000Z"}]})");
  {
    LogCapture log;
    DesktopNotifications n(files, clock, std::nullopt);
    EXPECT_EQ(n.Scheduled().size(), 1u);
    // Entries are counted from 0 in the message, and the title is quoted so that a person can find
    // the entry in the file.
    EXPECT_TRUE(log.ContainsPart("schedule entry 0 (\"Fuel\") has no valid fireTime (\"yesterday\"); dropped"));
    EXPECT_TRUE(log.ContainsPart("schedule entry 1 (\"Cargo\") has no valid fireTime (missing); dropped"));
  }
  // The brackets balance, so this is well-formed JSON and its depth is the only reason to refuse
  // it.
  files->ReplaceWholeFile("/data/notifications.schedule",
                          "{\"scheduled\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  LogCapture log;
  DesktopNotifications n(files, clock, std::nullopt);
  EXPECT_TRUE(n.Scheduled().empty());
  EXPECT_TRUE(log.ContainsPart("cannot be read (nested too deep)"));
}

TEST(DesktopStoreReview, RequestsAsynchronouslyAndMayFail) {
  MainThreadQueue queue;
  DesktopStoreReview review(queue, false);
  std::optional<Result<ReviewInfo>> got;
  review.RequestReviewFlow([&](const Result<ReviewInfo>& r) { got = r; });
  // The callback must not run inside the call itself; the result comes with the next Drain.
  EXPECT_FALSE(got);
  queue.Drain();
  ASSERT_TRUE(got && got->IsOk());
  bool launched = false;
  review.LaunchReviewFlow(got->Value(), [&] { launched = true; });
  queue.Drain();
  EXPECT_TRUE(launched);

  review.SetFails(true);
  // Emptied so that the first, successful result cannot pass for the answer to the second request.
  got.reset();
  review.RequestReviewFlow([&](const Result<ReviewInfo>& r) { got = r; });
  queue.Drain();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->IsOk());
  // The failed request counts as well, while the launch count stays at the one launch made above.
  EXPECT_EQ(review.Requests(), 2);
  EXPECT_EQ(review.Launches(), 1);
}

}  // namespace
}  // namespace sky
