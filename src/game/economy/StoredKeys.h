#pragma once
// Every key the game keeps in the key-value store, defined once: its name, type and default,
// with who writes and who reads it. Components read and write stored state only through
// these, so a name or a default cannot drift between writer and reader.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

namespace sky {

// A whole-number key.
struct IntKey {
  std::string name;
  int defaultValue = 0;
  int Get(const KeyValueStore& store) const { return store.GetInt(name, defaultValue); }
  void Set(KeyValueStore& store, int value) const { store.SetInt(name, value); }
  bool Has(const KeyValueStore& store) const { return store.HasKey(name); }
};

// A boolean kept as an integer: 1 for true, 0 for false; set only when it reads exactly 1.
struct FlagKey {
  std::string name;
  int defaultValue = 0;
  int Get(const KeyValueStore& store) const { return store.GetInt(name, defaultValue); }
  bool IsSet(const KeyValueStore& store) const { return Get(store) == 1; }
  void Set(KeyValueStore& store, bool value) const { store.SetInt(name, value ? 1 : 0); }
  bool Has(const KeyValueStore& store) const { return store.HasKey(name); }
};

// A number with decimals, kept as a double: a float written reads back as that float.
struct FloatKey {
  std::string name;
  float defaultValue = 0.0f;
  double Get(const KeyValueStore& store) const { return store.GetDouble(name, defaultValue); }
  double Get(const KeyValueStore& store, double fallback) const { return store.GetDouble(name, fallback); }
  void Set(KeyValueStore& store, double value) const { store.SetDouble(name, value); }
  bool Has(const KeyValueStore& store) const { return store.HasKey(name); }
};

struct StringKey {
  std::string name;
  std::string defaultValue;
  std::string Get(const KeyValueStore& store) const { return store.GetString(name, defaultValue); }
  void Set(KeyValueStore& store, std::string_view value) const { store.SetString(name, value); }
  bool Has(const KeyValueStore& store) const { return store.HasKey(name); }
};

namespace StoredKeys {

// Cash balance (a number with decimals, kept as a double so every whole amount up to the
// balance's bound is exact; older builds wrote floats, which read back unchanged). The key is the cash manager's
// `CashKey` setting; this is its default. Written by CurrencyManager: 500 by SetDefaultCash while the tutorial is not
// completed, `defaultCash` at first start, the new balance after every change (flushed). Read by
// CurrencyManager.LoadCash.
inline const FloatKey PlayerCash{"PlayerCash", 0.0f};
// What CurrencyManager passes as the fallback at first start to tell "never stored".
inline constexpr float PlayerCashMissingSentinel = -99999.0f;

// Written by TutorialManager.TutorialEnd (1). Read by TutorialManager at creation (tutorial runs
// while 0), CurrencyManager when enabled (resets the balance while 0), DailyRewardManager each
// frame (the popup opens by itself only when not 0).
inline const FlagKey TutorialCompleted{"TutorialCompleted", 0};

// Written by OrderCompleteScreen.OnClickOrderComplete (1 at the first claim); read by the same
// (while 0 the claim also schedules the first-claim gift).
inline const FlagKey OneTimeOffer{"OneTimeOffer", 0};

// Crash shields held. No writer. Read by CrashShield.Open (activate enabled above 0).
inline const IntKey CrashShield{"CrashShield", 0};

// Written 1 by GameManager.FireWithDelay, SimpleAirPlaneController.ResetPlane and SetToLastRunway;
// 0 by TutorialManager at creation and SimpleAirPlaneController.Crash. No reader.
inline const FlagKey IsBuildPlane{"IsBuildPlane", 0};

// No writer. Read by GlowingMaterial_Setting.Add_Glowing: any value but 0 suppresses the glow.
inline const IntKey GuideLevel{"GuideLevel", 0};

// Written by DailyRewardManager.ClaimReward (next slot, wrapping; flushed).
// Read by DailyRewardManager.LoadRewardState.
inline const IntKey CurrentDayIndex{"CurrentDayIndex", 0};

// Written by DailyRewardManager.ClaimReward (the claim instant) and SimulateNextDay (one day back).
// Read by DailyRewardManager.LoadRewardState (presence is tested first). Use the two helpers below:
// the text is ISO 8601 in UTC, so it reads back the same whatever the device's culture.
inline const StringKey LastClaimDate{"LastClaimDate", ""};

// The latest clock time the game has seen, ISO 8601 in UTC like LastClaimDate. Written by
// DailyRewardManager when the clock reaches a new reset period and at a claim; read by
// DailyRewardManager.LoadRewardState. A clock set back never goes below it, so no period pays twice.
inline const StringKey LatestClockSeen{"LatestClockSeen", ""};

// Written by Locating (1 after the first successful lookup); read by Locating at start.
inline const FlagKey FirstTimeCountryGet{"FirstTimeCountryGet", 0};

// Written together by SoundManager.SaveSettings (flushed); read by SoundManager.LoadSettings.
inline const FlagKey SoundOn{"SoundOn", 1};
inline const FlagKey MusicOn{"MusicOn", 1};
inline const FlagKey VibrationOn{"VibrationOn", 1};

// The player's reading and holding settings, written by the settings panel the moment one
// changes (flushed, so a killed game keeps them) and read at start before the first screen
// is built. Language: a language code such as "es"; empty follows the device's languages.
// TextSize: 100, 125 or 150 (percent of the authored sizes). LeftHanded mirrors the stick and
// the throttle. CalmMotion stops camera shake and the bouncing UI animations.
inline const StringKey Language{"Language", ""};
inline const IntKey TextSize{"TextSize", 100};
inline const FlagKey LeftHanded{"LeftHanded", 0};
inline const FlagKey CalmMotion{"CalmMotion", 0};

// Written 1 by NotificationReciveChecking.CheckForTrigger when the game was opened from a
// notification whose intent data is "rewarded", "rewarded1", "general1"; and, for any
// notification, "OpenedGameThroughNotification". No readers.
inline const FlagKey RewardedNotification{"rewardednotification", 0};
inline const FlagKey RewardedNotification1{"rewardednotification1", 0};
inline const FlagKey GeneralNotification1{"generalnotification1", 0};
inline const FlagKey OpenedGameThroughNotification{"OpenedGameThroughNotification", 0};

// The cash key under a scene-configured `CashKey` name.
FloatKey CashKey(std::string_view cashKeyName);

// "<airportID>_lastInstruction_Run": the index of the airport's next predefined order.
// Written by AirportRequestHandler (0 at creation during the tutorial; the next index, wrapping,
// on completing a request); read by AirportRequestHandler at creation.
IntKey LastInstructionRun(std::string_view airportId);

// Plane name, part-kind name and item id joined with no separator (e.g. "Plane1" "Wing" "0").
// Written by TemplateObject.PurchaseItem (1, flushed) and GameManager.CrashEdit (0 for every
// mounted part on a rebuild); read by TemplateObject.OnInitialized and OnInitialized1.
FlagKey PartPurchased(std::string_view planeName, std::string_view partKindName, int itemId);

// "<PlaneName><PartName>Mounted": the Id of the entry mounted in that slot, -1 for none, so a
// plane that was built stays built across runs. Written by TemplateObject.OnEndDrag (flushed)
// and GameManager.CrashEdit (-1 for every slot a crash empties); read by PlanBuilderManager at
// creation once the tutorial is done.
IntKey PartMounted(std::string_view planeName, std::string_view partKindName);

// The last claim instant, or nothing when it is absent. A stored text that is not an ISO 8601
// date-time (an older build, a hand edit) is logged and counts as absent.
std::optional<UtcTime> ReadLastClaimDate(const KeyValueStore& store);
void WriteLastClaimDate(KeyValueStore& store, UtcTime when);

// One row of the table above, for tools and the automation driver.
struct KeyDescription {
  std::string name;  // a pattern in angle brackets for the composed keys
  std::string type;  // "int", "int flag", "int count", "float", "string"
  std::string defaultValue;
  std::string writers;
  std::string readers;
};
const std::vector<KeyDescription>& Table();

}  // namespace StoredKeys

}  // namespace sky
