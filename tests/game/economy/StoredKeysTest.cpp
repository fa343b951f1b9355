/*
 * Pins the names, defaults and stored forms of the saved keys against a store in memory. Several
 * tests use StoredKeys on one side and the plain text name on the other, so a renamed key fails
 * here instead of quietly losing touch with values already saved.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/economy/StoredKeys.h"

namespace sky {
namespace {

using namespace std::chrono;

TEST(StoredKeys, UnwrittenKeysReadTheirDefaults) {
  MemoryKeyValueStore store;
  EXPECT_TRUE(StoredKeys::SoundOn.IsSet(store));
  EXPECT_TRUE(StoredKeys::MusicOn.IsSet(store));
  EXPECT_TRUE(StoredKeys::VibrationOn.IsSet(store));
  EXPECT_EQ(StoredKeys::TutorialCompleted.Get(store), 0);
  EXPECT_FALSE(StoredKeys::TutorialCompleted.IsSet(store));
  EXPECT_EQ(StoredKeys::CurrentDayIndex.Get(store), 0);
  // The sentinel is passed as the fallback, which lets a caller tell a balance never saved from a
  // real balance of 0.
  EXPECT_EQ(StoredKeys::PlayerCash.Get(store, StoredKeys::PlayerCashMissingSentinel), -99999.0f);
  EXPECT_FALSE(StoredKeys::ReadLastClaimDate(store));
}

TEST(StoredKeys, FlagsAreIntegersAndCountOnlyAtExactlyOne) {
  MemoryKeyValueStore store;
  StoredKeys::TutorialCompleted.Set(store, true);
  EXPECT_EQ(store.GetInt("TutorialCompleted"), 1);
  StoredKeys::SoundOn.Set(store, false);
  // The fallback is 1, so reading 0 proves that switching the flag off was written and did not
  // just leave the key absent.
  EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
  // A flag is not simply "non-zero": 2 counts as unset.
  store.SetInt("FirstTimeCountryGet", 2);
  EXPECT_FALSE(StoredKeys::FirstTimeCountryGet.IsSet(store));
}

TEST(StoredKeys, ComposedKeysAreJoinedWithoutSeparators) {
  // The three parts are joined as they are, spaces included. Adding a separator would change the
  // key, and purchases saved under the old one would no longer be found.
  EXPECT_EQ(StoredKeys::PartPurchased("P", "Wing", 0).name, "PWing0");
  EXPECT_EQ(StoredKeys::PartPurchased("Cessna 2", "VStabilizer", 12).name, "Cessna 2VStabilizer12");
  EXPECT_EQ(StoredKeys::LastInstructionRun("Wind_Turbine").name, "Wind_Turbine_lastInstruction_Run");
  EXPECT_EQ(StoredKeys::CashKey("Coins").name, "Coins");
  EXPECT_EQ(StoredKeys::PlayerCash.name, "PlayerCash");
  EXPECT_EQ(StoredKeys::RewardedNotification1.name, "rewardednotification1");
}

TEST(StoredKeys, LastClaimDateRoundTripsAndBadTextCountsAsAbsent) {
  MemoryKeyValueStore store;
  // The odd 123 milliseconds show that the text keeps fractions of a second; without them the
  // claim read back would not equal this one.
  UtcTime claim = sys_days{year{2024} / 5 / 1} + hours{7} + minutes{59} + milliseconds{123};
  StoredKeys::WriteLastClaimDate(store, claim);
  EXPECT_EQ(store.GetString("LastClaimDate"), "2024-05-01T07:59:00.123Z");
  EXPECT_EQ(StoredKeys::ReadLastClaimDate(store), claim);

  store.SetString("LastClaimDate", "5/1/2024 7:59:00 AM");  // a culture-formatted text of an older build
  // The capture starts before the read, so that it catches the message logged during it.
  LogCapture log;
  EXPECT_FALSE(StoredKeys::ReadLastClaimDate(store));
  EXPECT_TRUE(
      log.Contains("Stored \"LastClaimDate\" is not a date-time: \"5/1/2024 7:59:00 AM\"; treating it as absent"));
}

TEST(StoredKeys, TableNamesEveryFixedKeyOnce) {
  std::set<std::string> names;
  // insert() reports false for a name already in the set, so a key listed twice fails here.
  for (auto& row : StoredKeys::Table()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
  // These lists are written by hand, one for each key type, so a new key has to be added here as
  // well for its place in the table to be checked.
  for (const FlagKey* k :
       {&StoredKeys::TutorialCompleted, &StoredKeys::OneTimeOffer, &StoredKeys::IsBuildPlane,
        &StoredKeys::FirstTimeCountryGet, &StoredKeys::SoundOn, &StoredKeys::MusicOn, &StoredKeys::VibrationOn,
        &StoredKeys::RewardedNotification, &StoredKeys::RewardedNotification1, &StoredKeys::GeneralNotification1,
        &StoredKeys::OpenedGameThroughNotification})
    EXPECT_TRUE(names.count(k->name)) << k->name;
  for (const IntKey* k : {&StoredKeys::CrashShield, &StoredKeys::GuideLevel, &StoredKeys::CurrentDayIndex})
    EXPECT_TRUE(names.count(k->name)) << k->name;
  EXPECT_TRUE(names.count(StoredKeys::LastClaimDate.name));
}

}  // namespace
}  // namespace sky
