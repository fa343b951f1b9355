/*
 * Holds the daily reward's and the front's data to rules on their values. Parse takes text already
 * in memory and Load takes a path; both pass the shared reader a Check overload, and the type of
 * `out` decides which one. A Check stops at the first rule broken and returns its place and
 * reason, so a file with several mistakes shows them one at a time. Settings then turns the music
 * entry into the form the music track takes.
 */
#include "game/scene/FrontData.h"

#include "game/core/StrictReader.h"

#include <utility>

namespace sky {
namespace {

// What the files' form cannot say. Empty when the data can be used.
std::string Check(const DailyRewardData& d) {
  if (d.resetHourUTC < 0 || d.resetHourUTC > 23) return "resetHourUTC: must be an hour from 0 to 23";
  if (d.slots.empty()) return "slots: the cycle needs at least one day";
  // Seven itself passes; an eighth day is refused, and the message gives the count found.
  if (d.slots.size() > 7) return "slots: at most 7 days fit the popup, got " + std::to_string(d.slots.size());
  // ListEntry names the entry by its index, so the message points at the day to mend. A day worth
  // 0 coins is refused like a negative one.
  for (size_t i = 0; i < d.slots.size(); ++i) {
    if (d.slots[i].coins < 1) return ListEntry("slots", i) + ".coins: must be 1 or more";
    if (d.slots[i].icon.empty()) return ListEntry("slots", i) + ".icon: is empty";
  }
  return {};
}

// The order of the tests matters only for which message comes first, except where a later test
// compares two fields. The loops pair each field's name in the file with its value, so a renamed
// field needs its string here changed too.
std::string Check(const FrontData& f) {
  if (f.look.popupDelay < 0.0f || f.look.popupDelay > 5.0f) return "look.popupDelay: must be 0 to 5 seconds";
  const MusicData& m = f.music;
  if (m.tempo < 40.0f || m.tempo > 200.0f) return "music.tempo: must be 40 to 200 beats a minute";
  if (m.bars < 1 || m.bars > 32) return "music.bars: must be 1 to 32";
  if (m.volume < 0.0f || m.volume > 1.0f) return "music.volume: must be 0 to 1";
  // Settings casts the seed to unsigned, where -1 would turn into 4294967295.
  if (m.seed < 0) return "music.seed: must not be negative";
  if (f.screen.pauseDelay < 0.0f || f.screen.pauseDelay > 5.0f) return "screen.pauseDelay: must be 0 to 5 seconds";
  if (f.screen.ipadValue < 0.0f || f.screen.ipadValue > 1.0f) return "screen.ipadValue: must be 0 to 1";
  if (f.screen.minDpPerUnit < 0.0f || f.screen.minDpPerUnit > 4.0f) return "screen.minDpPerUnit: must be 0 to 4";
  if (f.screen.maxDpPerUnit < 0.0f || f.screen.maxDpPerUnit > 4.0f) return "screen.maxDpPerUnit: must be 0 to 4";
  // A maximum of 0 skips this comparison, so a minimum of 1.5 passes with a maximum of 0 but not
  // with one of 1.2.
  if (f.screen.maxDpPerUnit > 0.0f && f.screen.maxDpPerUnit < f.screen.minDpPerUnit)
    return "screen.maxDpPerUnit: must not be below minDpPerUnit";
  // Both sides must reach their minimum: 400 by 19 is refused although it is wide enough.
  for (const auto& [name, size] :
       {std::pair{"logo", f.menu.logo}, std::pair{"uprightLogo", f.menu.uprightLogo}, std::pair{"track", f.menu.track},
        std::pair{"uprightTrack", f.menu.uprightTrack}, std::pair{"uprightDailyReward", f.menu.uprightDailyReward}})
    if (size.x < 100.0f || size.y < 20.0f) return std::string("menu.") + name + ": must be at least 100 by 20";
  const LogoData& logo = f.menu.logoInside;
  // The words' box is the plate's width less this margin, so on a plate 600 wide a margin of 600
  // leaves nothing and is refused, while 599 passes.
  if (logo.wordsMargin < 0.0f || logo.wordsMargin >= f.menu.uprightLogo.x)
    return "menu.logoInside.wordsMargin: must leave the words a box on the narrower plate";
  if (logo.titleFont < 8 || logo.titleFont > 160) return "menu.logoInside.titleFont: a text size from 8 to 160";
  if (f.menu.playPulse.seconds <= 0.0f) return "menu.playPulse.seconds: must be positive";
  if (f.menu.world.viewDistance <= 0.0f) return "menu.world.viewDistance: must be positive";
  // Equality is refused as well, since an inset as large as the track would leave a fill of size
  // zero.
  if (f.menu.fillInset.x >= f.menu.uprightTrack.x || f.menu.fillInset.y >= f.menu.track.y)
    return "menu.fillInset: must leave the fill a size inside the track";
  const SettingsPanelData& sp = f.settingsPanel;
  // The shapes go in by pointer, which spares copying them; `at` puts the shape's name into the
  // message, as in "settingsPanel.upright.columns".
  for (const auto& [name, shape] : {std::pair{"wide", &sp.wide}, std::pair{"upright", &sp.upright}}) {
    const std::string at = std::string("settingsPanel.") + name;
    if (shape->size.x < 100.0f || shape->size.y < 100.0f) return at + ".size: must be at least 100 x 100";
    if (shape->columns < 1 || shape->columns > 8) return at + ".columns: must be 1 to 8";
  }
  for (const auto& [name, size] : {std::pair{"cell", sp.cell}, std::pair{"cellStep", sp.cellStep},
                                   std::pair{"control", sp.control}, std::pair{"saveButton", sp.saveButton}})
    if (size.x <= 0.0f || size.y <= 0.0f) return std::string("settingsPanel.") + name + ": must be positive";
  // A control exactly as large as its cell is accepted.
  if (sp.control.x > sp.cell.x || sp.control.y > sp.cell.y) return "settingsPanel.control: must fit in a cell";
  for (const auto& [name, size] : {std::pair{"cellIcon", sp.cellIcon.size}, std::pair{"cellLabel", sp.cellLabel.size}})
    if (size.x <= 0.0f || size.y <= 0.0f) return std::string("settingsPanel.") + name + ".size: must be positive";
  // The word's box is the control's width less this inset: with a control 200 wide, 200 is refused
  // and 199 leaves a box 1 wide.
  if (sp.switchWordInset >= sp.control.x) return "settingsPanel.switchWordInset: must leave the word a box";
  if (sp.saveButtonGap < 0.0f) return "settingsPanel.saveButtonGap: must not be negative";
  if (sp.fileButton.x <= 0.0f || sp.fileButton.y <= 0.0f) return "settingsPanel.fileButton: must be positive";
  if (sp.fileButtonGap < 0.0f) return "settingsPanel.fileButtonGap: must not be negative";
  if (sp.status.x <= 0.0f || sp.status.y <= 0.0f) return "settingsPanel.status: must be positive";
  if (sp.title.x <= 0.0f || sp.title.y <= 0.0f) return "settingsPanel.title: must be positive";
  const DailyRewardLayoutData& dr = f.dailyRewardPanel;
  for (const auto& [name, size] :
       {std::pair{"size", dr.size}, std::pair{"title", dr.title}, std::pair{"slot", dr.slot}, std::pair{"tap", dr.tap},
        std::pair{"timer", dr.timer}, std::pair{"collectButton", dr.collectButton}})
    if (size.x <= 0.0f || size.y <= 0.0f) return std::string("dailyRewardPanel.") + name + ": must be positive";
  for (const auto& [name, size] : {std::pair{"day", dr.day.size}, std::pair{"amount", dr.amount.size}})
    if (size.x <= 0.0f || size.y <= 0.0f) return std::string("dailyRewardPanel.") + name + ".size: must be positive";
  if (dr.pulseSeconds <= 0.0f) return "dailyRewardPanel.pulseSeconds: must be positive";
  // A scale of 1 is allowed and leaves the button at its own size, while the breath's length above
  // must still be positive.
  if (dr.pulseScale < 1.0f || dr.pulseScale > 2.0f) return "dailyRewardPanel.pulseScale: must be 1 to 2";
  // The step runs from one slot to the next, so slots 150 wide with a step of 150 just touch and a
  // step of 140 would overlap them by 10.
  if (dr.slotStep < dr.slot.x) return "dailyRewardPanel.slotStep: must be at least the slot's width";
  // The upper limit matches the most days a cycle may have. The days are in the other data file,
  // so their real number cannot be compared here.
  if (dr.uprightFirstRow < 1 || dr.uprightFirstRow > 7) return "dailyRewardPanel.uprightFirstRow: must be 1 to 7";
  // Unlike the boxes above, these lengths may be 0.
  for (const auto& [name, length] : {std::pair{"markRim", dr.markRim}, std::pair{"picture", dr.picture},
                                     std::pair{"tick", dr.tick}, std::pair{"closeButton", dr.closeButton}})
    if (length < 0.0f) return std::string("dailyRewardPanel.") + name + ": must not be negative";
  const PausePanelData& pp = f.pausePanel;
  for (const auto& [name, size] : {std::pair{"size", pp.size}, std::pair{"title", pp.title},
                                   std::pair{"resume", pp.resume}, std::pair{"settings", pp.settings}})
    if (size.x <= 0.0f || size.y <= 0.0f) return std::string("pausePanel.") + name + ": must be positive";
  if (pp.icon < 0.0f) return "pausePanel.icon: must not be negative";
  if (f.ambient.boat.areaRadius <= 0.0f) return "ambient.boat.areaRadius: must be positive";
  // This pass covers every kayak before the next looks at speeds, so a short route on the second
  // kayak is reported ahead of a bad speed on the first. A list with no kayaks passes both.
  for (size_t i = 0; i < f.ambient.kayaks.size(); ++i)
    if (f.ambient.kayaks[i].waypoints.size() < 2)
      return ListEntry("ambient.kayaks", i) + ".waypoints: a kayak needs 2 or more";
  for (size_t i = 0; i < f.ambient.kayaks.size(); ++i) {
    if (f.ambient.kayaks[i].moveSpeed <= 0.0f) return ListEntry("ambient.kayaks", i) + ".moveSpeed: must be positive";
    if (f.ambient.kayaks[i].stopDistance <= 0.0f)
      return ListEntry("ambient.kayaks", i) + ".stopDistance: must be positive";
  }
  // Each colour gets its own template and spawner, so an empty list would leave no balloons.
  if (f.ambient.balloons.colors.empty()) return "ambient.balloons.colors: needs at least one colour";
  // Balloons start 50 below the spawner: at height 50 they would start at 0, which is refused, and
  // at 60 they start at 10.
  if (f.ambient.balloons.spawnerPosition.y <= 50.0f)
    return "ambient.balloons.spawnerPosition: must be higher than 50, or no balloon is ever released";
  return {};
}

}  // namespace

// Expects data that has passed Check, which is what makes the seed's cast keep its value.
MusicSettings MusicData::Settings() const {
  MusicSettings s;
  s.tempo = tempo;
  s.bars = bars;
  s.volume = volume;
  s.seed = static_cast<uint32_t>(seed);
  return s;
}

bool DailyRewardData::Parse(std::string_view text, std::string_view fileName, DailyRewardData& out,
                            std::string& error) {
  return ParseDataFile(text, fileName, out, error, Check);
}
bool DailyRewardData::Load(const std::filesystem::path& file, DailyRewardData& out, std::string& error) {
  return LoadDataFile(file, out, error, Check);
}
bool FrontData::Parse(std::string_view text, std::string_view fileName, FrontData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error, Check);
}
bool FrontData::Load(const std::filesystem::path& file, FrontData& out, std::string& error) {
  return LoadDataFile(file, out, error, Check);
}

}  // namespace sky
