/*
 * Builds the store keys whose names are composed at run time, reads and writes the last claim
 * instant as text, and serves a descriptive table of keys. The builders only assemble a name and a
 * default; the store is touched when the caller uses Get or Set on the returned key. Writer and
 * reader must therefore pass the same parts, or they address different entries.
 */
#include "game/economy/StoredKeys.h"

#include "engine/Log.h"

namespace sky::StoredKeys {

// The default equals that of PlayerCash, so an absent balance reads 0 under a configured name too.
// Telling "never stored" apart needs the Get overload that takes a fallback.
FloatKey CashKey(std::string_view cashKeyName) { return FloatKey{std::string(cashKeyName), 0.0f}; }

// An airport id of "A1" gives "A1_lastInstruction_Run". Changing the suffix would orphan the
// indexes players already have stored.
IntKey LastInstructionRun(std::string_view airportId) {
  return IntKey{std::string(airportId) + "_lastInstruction_Run", 0};
}

FlagKey PartPurchased(std::string_view planeName, std::string_view partKindName, int itemId) {
  return FlagKey{std::string(planeName) + std::string(partKindName) + std::to_string(itemId), 0};
}

// The default is -1 because 0 can be a real item id: "Plane1" and "Wing" give "Plane1WingMounted",
// and an absent key must not read as item 0 mounted.
IntKey PartMounted(std::string_view planeName, std::string_view partKindName) {
  return IntKey{std::string(planeName) + std::string(partKindName) + "Mounted", -1};
}

// Absent and unreadable both come back as nothing, so a caller that must tell them apart has to
// ask LastClaimDate.Has as well.
std::optional<UtcTime> ReadLastClaimDate(const KeyValueStore& store) {
  // Presence is tested first so that a game with no claim yet returns before the parser and logs
  // no error.
  if (!LastClaimDate.Has(store)) return std::nullopt;
  std::string text = LastClaimDate.Get(store);
  auto when = ParseUtcIso8601(text);
  if (!when) Log::Error("Stored \"LastClaimDate\" is not a date-time: \"{}\"; treating it as absent", text);
  return when;
}

// Only sets the value. The claim is meant to be committed together with the new slot and the cash,
// by the cash manager's flush.
void WriteLastClaimDate(KeyValueStore& store, UtcTime when) { LastClaimDate.Set(store, FormatUtcIso8601(when)); }

// The rows are plain text, not derived from the key constants, so a changed name, default, writer
// or reader has to be edited here by hand as well. The table is built on the first call, and the
// returned reference stays valid afterwards.
const std::vector<KeyDescription>& Table() {
  static const std::vector<KeyDescription> table = {
      {"PlayerCash (CashKey)", "float", "0; -99999 at first start",
       "CurrencyManager: SetDefaultCash, first start, SaveCash (flush)", "CurrencyManager.LoadCash"},
      {"TutorialCompleted", "int flag", "0", "TutorialManager.TutorialEnd",
       "TutorialManager, CurrencyManager, DailyRewardManager"},
      {"<airportID>_lastInstruction_Run", "int", "0", "AirportRequestHandler", "AirportRequestHandler"},
      {"<PlaneName><PartName><Id>", "int flag", "0", "TemplateObject.PurchaseItem (flush), GameManager.CrashEdit",
       "TemplateObject.OnInitialized, OnInitialized1"},
      {"<PlaneName><PartName>Mounted", "int", "-1", "TemplateObject.OnEndDrag (flush), GameManager.CrashEdit",
       "PlanBuilderManager at creation"},
      {"OneTimeOffer", "int flag", "0", "OrderCompleteScreen.OnClickOrderComplete",
       "OrderCompleteScreen.OnClickOrderComplete"},
      {"CrashShield", "int count", "0", "", "CrashShield.Open"},
      {"IsBuildPlane", "int flag", "",
       "GameManager.FireWithDelay, SimpleAirPlaneController.ResetPlane/SetToLastRunway/Crash, TutorialManager", ""},
      {"GuideLevel", "int", "0", "", "GlowingMaterial_Setting.Add_Glowing"},
      {"CurrentDayIndex", "int", "0", "DailyRewardManager.ClaimReward (flush)", "DailyRewardManager.LoadRewardState"},
      {"LastClaimDate", "string", "", "DailyRewardManager.ClaimReward, SimulateNextDay",
       "DailyRewardManager.LoadRewardState"},
      {"LatestClockSeen", "string", "", "DailyRewardManager (a new reset period, ClaimReward)",
       "DailyRewardManager.LoadRewardState"},
      {"FirstTimeCountryGet", "int flag", "0", "Locating", "Locating"},
      {"SoundOn", "int flag", "1", "SoundManager.SaveSettings (flush)", "SoundManager.LoadSettings"},
      {"MusicOn", "int flag", "1", "SoundManager.SaveSettings (flush)", "SoundManager.LoadSettings"},
      {"VibrationOn", "int flag", "1", "SoundManager.SaveSettings (flush)", "SoundManager.LoadSettings"},
      {"rewardednotification", "int flag", "", "NotificationReciveChecking.CheckForTrigger", ""},
      {"rewardednotification1", "int flag", "", "NotificationReciveChecking.CheckForTrigger", ""},
      {"generalnotification1", "int flag", "", "NotificationReciveChecking.CheckForTrigger", ""},
      {"OpenedGameThroughNotification", "int flag", "", "NotificationReciveChecking.CheckForTrigger", ""},
  };
  return table;
}

}  // namespace sky::StoredKeys
