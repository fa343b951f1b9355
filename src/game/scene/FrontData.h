#pragma once
// The designer's side of the front of house, read strictly from the game's data: the daily
// reward's day slots (assets/data/daily_rewards.json), and the menu, daily-reward, settings
// and pause texts, the music, the screen fit and the ambient world's placements
// (assets/data/front.json). A file that cannot be used stops the start with
// "FILE: PLACE: REASON".
#include "game/presentation/MusicTrack.h"
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

struct RewardSlotData {
  SKY_RECORD(RewardSlotData)
  int32_t coins = 0;
  std::string icon;  // sprite name; a name with "chest" in it is drawn as a chest
  // The one list of this record's keys. A new member has to be added here, or neither reading nor
  // reflection knows of it; renaming a key string changes the file format, renaming the member
  // does not.
  template <typename V>
  static void Fields(V& v) {
    v("coins", &RewardSlotData::coins);
    v("icon", &RewardSlotData::icon);
  }
  // Goes through Fields, so the reflected names and the file's keys stay the same.
  static void Reflect(Reflector<RewardSlotData>& r) { ReflectFields(r); }
};

struct DailyRewardData {
  SKY_RECORD(DailyRewardData)
  int32_t resetHourUTC = 0;
  std::vector<RewardSlotData> slots;
  template <typename V>
  static void Fields(V& v) {
    v("resetHourUTC", &DailyRewardData::resetHourUTC);
    v("slots", &DailyRewardData::slots);
  }
  static void Reflect(Reflector<DailyRewardData>& r) { ReflectFields(r); }

  // Returns false with the reason in `error` when the text cannot be read or a value breaks a
  // range rule.
  static bool Parse(std::string_view text, std::string_view fileName, DailyRewardData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, DailyRewardData& out, std::string& error);
  // Only joins the path; whether the file exists shows when Load opens it.
  static std::filesystem::path File(const std::filesystem::path& assetDir) {
    return assetDir / "data" / "daily_rewards.json";
  }
};

struct MenuTexts {
  SKY_RECORD(MenuTexts)
  std::string title, subtitle, play, quit, loading;
  template <typename V>
  static void Fields(V& v) {
    v("title", &MenuTexts::title, data::kText);
    v("subtitle", &MenuTexts::subtitle, data::kText);
    v("play", &MenuTexts::play, data::kText);
    v("quit", &MenuTexts::quit, data::kText);
    v("loading", &MenuTexts::loading, data::kText);
  }
  static void Reflect(Reflector<MenuTexts>& r) { ReflectFields(r); }
};

struct DailyTexts {
  SKY_RECORD(DailyTexts)
  std::string title, day, collect, tapToCollect;
  template <typename V>
  static void Fields(V& v) {
    v("title", &DailyTexts::title, data::kText);
    v("day", &DailyTexts::day, data::kText);
    v("collect", &DailyTexts::collect, data::kText);
    v("tapToCollect", &DailyTexts::tapToCollect, data::kText);
  }
  static void Reflect(Reflector<DailyTexts>& r) { ReflectFields(r); }
};

struct SettingsTexts {
  SKY_RECORD(SettingsTexts)
  std::string title, sound, music, vibration, on, off, save, cancel;
  // The progress-file buttons, and the status line while a file is chosen and once it reads.
  std::string saveToFile, loadFromFile, choosing, loading;
  // The player's reading and holding rows, and the one that steps through the languages.
  std::string textSize, leftHanded, calmMotion, language;
  template <typename V>
  static void Fields(V& v) {
    v("title", &SettingsTexts::title, data::kText);
    v("textSize", &SettingsTexts::textSize, data::kText);
    v("leftHanded", &SettingsTexts::leftHanded, data::kText);
    v("calmMotion", &SettingsTexts::calmMotion, data::kText);
    v("saveToFile", &SettingsTexts::saveToFile, data::kText);
    v("loadFromFile", &SettingsTexts::loadFromFile, data::kText);
    v("choosing", &SettingsTexts::choosing, data::kText);
    v("loading", &SettingsTexts::loading, data::kText);
    v("sound", &SettingsTexts::sound, data::kText);
    v("music", &SettingsTexts::music, data::kText);
    v("vibration", &SettingsTexts::vibration, data::kText);
    v("on", &SettingsTexts::on, data::kText);
    v("off", &SettingsTexts::off, data::kText);
    v("save", &SettingsTexts::save, data::kText);
    v("cancel", &SettingsTexts::cancel, data::kText);
    v("language", &SettingsTexts::language, data::kText);
  }
  static void Reflect(Reflector<SettingsTexts>& r) { ReflectFields(r); }
};

struct PauseTexts {
  SKY_RECORD(PauseTexts)
  std::string title, resume, settings;
  template <typename V>
  static void Fields(V& v) {
    v("title", &PauseTexts::title, data::kText);
    v("resume", &PauseTexts::resume, data::kText);
    v("settings", &PauseTexts::settings, data::kText);
  }
  static void Reflect(Reflector<PauseTexts>& r) { ReflectFields(r); }
};

// Groups the texts by the screen that shows them, so a key's place reads like "texts.menu.title".
struct FrontTexts {
  SKY_RECORD(FrontTexts)
  MenuTexts menu;
  DailyTexts daily;
  SettingsTexts settings;
  PauseTexts pause;
  template <typename V>
  static void Fields(V& v) {
    v("menu", &FrontTexts::menu);
    v("daily", &FrontTexts::daily);
    v("settings", &FrontTexts::settings);
    v("pause", &FrontTexts::pause);
  }
  static void Reflect(Reflector<FrontTexts>& r) { ReflectFields(r); }
};

struct MusicData {
  SKY_RECORD(MusicData)
  float tempo = 0.0f;   // beats per minute, 40 to 200
  int32_t bars = 0;     // 1 to 32
  float volume = 0.0f;  // 0 to 1
  int32_t seed = 0;     // picks the tune
  template <typename V>
  static void Fields(V& v) {
    v("tempo", &MusicData::tempo);
    v("bars", &MusicData::bars);
    v("volume", &MusicData::volume);
    v("seed", &MusicData::seed);
  }
  static void Reflect(Reflector<MusicData>& r) { ReflectFields(r); }
  MusicSettings Settings() const;
};

struct ScreenFitData {
  SKY_RECORD(ScreenFitData)
  float pauseDelay = 0.0f;  // StopGame.delay1 of the pause and settings panels
  float ipadValue = 0.0f;   // ResolutionHandler.IpadValue
  // On a touch screen the front canvas's unit is held between these many dp: big enough for a
  // finger on the smallest control, small enough for the widest panel on an upright phone.
  float minDpPerUnit = 0.0f;
  float maxDpPerUnit = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("pauseDelay", &ScreenFitData::pauseDelay);
    v("ipadValue", &ScreenFitData::ipadValue);
    v("minDpPerUnit", &ScreenFitData::minDpPerUnit);
    v("maxDpPerUnit", &ScreenFitData::maxDpPerUnit);
  }
  static void Reflect(Reflector<ScreenFitData>& r) { ReflectFields(r); }
};

// The settings panel on one shape of screen, from the panel's centre, y up: its size, the grid
// of setting cells (so many columns, the first line's centre), the status line, and the centres
// of the pair of progress-file buttons and of the Save and Cancel pair.
struct SettingsShapeData {
  SKY_RECORD(SettingsShapeData)
  Vec2 size{0.0f};
  int32_t columns = 0;
  float firstCellY = 0.0f;
  float statusY = 0.0f;
  Vec2 fileButtons{0.0f};
  Vec2 saveButtons{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("size", &SettingsShapeData::size);
    v("columns", &SettingsShapeData::columns);
    v("firstCellY", &SettingsShapeData::firstCellY);
    v("statusY", &SettingsShapeData::statusY);
    v("fileButtons", &SettingsShapeData::fileButtons);
    v("saveButtons", &SettingsShapeData::saveButtons);
  }
  static void Reflect(Reflector<SettingsShapeData>& r) { ReflectFields(r); }
};

// The settings panel: a grid of cells, each a setting's icon and name over its switch, laid out
// for a wide screen and for an upright one; the sizes every shape shares.
struct SettingsPanelData {
  SKY_RECORD(SettingsPanelData)
  SettingsShapeData wide, upright;
  Vec2 cell{0.0f};
  Vec2 cellStep{0.0f};
  Vec2 control{0.0f};  // a cell's switch or choice button
  // Inside a cell: the setting's icon (its size across) and name along the top, the control's
  // centre `controlY` above the foot.
  UiPlace cellIcon;
  UiPlace cellLabel;
  float controlY = 0.0f;
  // A switch while off: the cross `switchIconInset` from its left edge, `switchIcon` across, and
  // the word centred `switchWordX` right of the middle in a box `switchWordInset` narrower.
  float switchIcon = 0.0f;
  float switchIconInset = 0.0f;
  float switchWordX = 0.0f;
  float switchWordInset = 0.0f;
  Vec2 fileButton{0.0f};
  float fileButtonGap = 0.0f;
  Vec2 saveButton{0.0f};
  float saveButtonGap = 0.0f;
  Vec2 status{0.0f};
  float titleY = 0.0f;  // from the top edge
  Vec2 title{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("wide", &SettingsPanelData::wide);
    v("upright", &SettingsPanelData::upright);
    v("cell", &SettingsPanelData::cell);
    v("cellStep", &SettingsPanelData::cellStep);
    v("control", &SettingsPanelData::control);
    v("cellIcon", &SettingsPanelData::cellIcon);
    v("cellLabel", &SettingsPanelData::cellLabel);
    v("controlY", &SettingsPanelData::controlY);
    v("switchIcon", &SettingsPanelData::switchIcon);
    v("switchIconInset", &SettingsPanelData::switchIconInset);
    v("switchWordX", &SettingsPanelData::switchWordX);
    v("switchWordInset", &SettingsPanelData::switchWordInset);
    v("fileButton", &SettingsPanelData::fileButton);
    v("fileButtonGap", &SettingsPanelData::fileButtonGap);
    v("saveButton", &SettingsPanelData::saveButton);
    v("saveButtonGap", &SettingsPanelData::saveButtonGap);
    v("status", &SettingsPanelData::status);
    v("titleY", &SettingsPanelData::titleY);
    v("title", &SettingsPanelData::title);
  }
  static void Reflect(Reflector<SettingsPanelData>& r) { ReflectFields(r); }
};

struct BoatData {
  SKY_RECORD(BoatData)
  Vec3 position{0.0f};
  float areaRadius = 0.0f;
  float moveSpeed = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("position", &BoatData::position);
    v("areaRadius", &BoatData::areaRadius);
    v("moveSpeed", &BoatData::moveSpeed);
  }
  static void Reflect(Reflector<BoatData>& r) { ReflectFields(r); }
};

struct KayakData {
  SKY_RECORD(KayakData)
  Vec3 start{0.0f};
  Color color;
  std::vector<Vec3> waypoints;
  float moveSpeed = 0.0f;     // metres a second
  float stopDistance = 0.0f;  // how near a waypoint counts as reached
  template <typename V>
  static void Fields(V& v) {
    v("start", &KayakData::start);
    v("color", &KayakData::color);
    v("waypoints", &KayakData::waypoints);
    v("moveSpeed", &KayakData::moveSpeed);
    v("stopDistance", &KayakData::stopDistance);
  }
  static void Reflect(Reflector<KayakData>& r) { ReflectFields(r); }
};

struct SpinnerData {
  SKY_RECORD(SpinnerData)
  std::string name;
  Vec3 position{0.0f};
  float speed = 0.0f;  // degrees per second
  Vec3 axis{0.0f};
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("name", &SpinnerData::name);
    v("position", &SpinnerData::position);
    v("speed", &SpinnerData::speed);
    v("axis", &SpinnerData::axis);
    v("color", &SpinnerData::color);
  }
  static void Reflect(Reflector<SpinnerData>& r) { ReflectFields(r); }
};

struct BalloonData {
  SKY_RECORD(BalloonData)
  Vec3 spawnerPosition{0.0f};  // balloons start 50 below its height
  float spawnRadius = 0.0f;
  std::vector<Color> colors;  // one template and spawner per colour
  template <typename V>
  static void Fields(V& v) {
    v("spawnerPosition", &BalloonData::spawnerPosition);
    v("spawnRadius", &BalloonData::spawnRadius);
    v("colors", &BalloonData::colors);
  }
  static void Reflect(Reflector<BalloonData>& r) { ReflectFields(r); }
};

// The ambient pieces' own colours (a kayak's hull, a spinner's blades and a balloon's envelope
// are their entries'): the boat's hull, stripe, cabin and mast, a kayak's paddler and paddle, a
// spinner's post and a beacon's cap, a balloon's basket.
struct AmbientLook {
  SKY_RECORD(AmbientLook)
  Color hull, stripe, cabin, mast, paddler, paddle, post, cap, basket;
  template <typename V>
  static void Fields(V& v) {
    v("hull", &AmbientLook::hull);
    v("stripe", &AmbientLook::stripe);
    v("cabin", &AmbientLook::cabin);
    v("mast", &AmbientLook::mast);
    v("paddler", &AmbientLook::paddler);
    v("paddle", &AmbientLook::paddle);
    v("post", &AmbientLook::post);
    v("cap", &AmbientLook::cap);
    v("basket", &AmbientLook::basket);
  }
  static void Reflect(Reflector<AmbientLook>& r) { ReflectFields(r); }
};

struct AmbientData {
  SKY_RECORD(AmbientData)
  AmbientLook look;
  BoatData boat;
  std::vector<KayakData> kayaks;
  std::vector<SpinnerData> spinners;
  BalloonData balloons;
  template <typename V>
  static void Fields(V& v) {
    v("look", &AmbientData::look);
    v("boat", &AmbientData::boat);
    v("kayaks", &AmbientData::kayaks);
    v("spinners", &AmbientData::spinners);
    v("balloons", &AmbientData::balloons);
  }
  static void Reflect(Reflector<AmbientData>& r) { ReflectFields(r); }
};

// The logo plate's insides, from its centre: the game's name and the subtitle in boxes
// `wordsMargin` narrower than the plate (clear of its rounded ends), the accent line, the shine
// band that sweeps it and its speed on the menu and on the loading screen.
struct LogoData {
  SKY_RECORD(LogoData)
  float wordsMargin = 0.0f;
  float titleY = 0.0f;
  float titleHeight = 0.0f;
  int titleFont = 0;
  float subtitleY = 0.0f;
  float subtitleHeight = 0.0f;
  UiPlace accent;
  Vec2 shine{0.0f};
  float shineSpeed = 0.0f;
  float splashShineSpeed = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("wordsMargin", &LogoData::wordsMargin);
    v("titleY", &LogoData::titleY);
    v("titleHeight", &LogoData::titleHeight);
    v("titleFont", &LogoData::titleFont);
    v("subtitleY", &LogoData::subtitleY);
    v("subtitleHeight", &LogoData::subtitleHeight);
    v("accent", &LogoData::accent);
    v("shine", &LogoData::shine);
    v("shineSpeed", &LogoData::shineSpeed);
    v("splashShineSpeed", &LogoData::splashShineSpeed);
  }
  static void Reflect(Reflector<LogoData>& r) { ReflectFields(r); }
};

// A control that breathes: so many seconds a breath, so much larger at its fullest, after so long.
struct PulseData {
  SKY_RECORD(PulseData)
  float seconds = 0.0f;
  float scale = 0.0f;
  float delay = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("seconds", &PulseData::seconds);
    v("scale", &PulseData::scale);
    v("delay", &PulseData::delay);
  }
  static void Reflect(Reflector<PulseData>& r) { ReflectFields(r); }
};

// The island behind the start menu: the camera turning about the home runway at `turnSpeed`
// degrees a second from `camera` (from the runway), looking `lookAbove` over it, seeing
// `viewDistance` far; the balloons gather `balloonHeight` over the runway.
struct MenuWorldData {
  SKY_RECORD(MenuWorldData)
  float turnSpeed = 0.0f;
  Vec3 camera{0.0f};
  float lookAbove = 0.0f;
  float viewDistance = 0.0f;
  float balloonHeight = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("turnSpeed", &MenuWorldData::turnSpeed);
    v("camera", &MenuWorldData::camera);
    v("lookAbove", &MenuWorldData::lookAbove);
    v("viewDistance", &MenuWorldData::viewDistance);
    v("balloonHeight", &MenuWorldData::balloonHeight);
  }
  static void Reflect(Reflector<MenuWorldData>& r) { ReflectFields(r); }
};

struct MenuLayoutData {
  SKY_RECORD(MenuLayoutData)
  // The logo plate and the loading bar's track, as built for a wide screen and on an upright
  // phone, whose safe area is narrower than the wide plate.
  Vec2 logo{0.0f};
  Vec2 uprightLogo{0.0f};
  Vec2 track{0.0f};
  Vec2 uprightTrack{0.0f};
  Vec2 uprightDailyReward{0.0f};  // the day's reward popup, its days in two rows
  LogoData logoInside;
  // The menu, from the screen's centre: the logo's top edge `logoY` below the top, Play (which
  // breathes) and Quit.
  float logoY = 0.0f;
  UiPlace play;
  UiPlace quit;
  PulseData playPulse;
  // The loading screen: its dim, the logo, the track with its fill `fillInset` smaller, the
  // percentage and the loading line, and how much the track pops as it shows.
  Color loadingDim;
  float loadingLogoY = 0.0f;
  float trackY = 0.0f;
  Vec2 fillInset{0.0f};
  UiPlace percent;
  UiPlace loadingText;
  float trackPop = 0.0f;
  MenuWorldData world;
  template <typename V>
  static void Fields(V& v) {
    v("logo", &MenuLayoutData::logo);
    v("uprightLogo", &MenuLayoutData::uprightLogo);
    v("track", &MenuLayoutData::track);
    v("uprightTrack", &MenuLayoutData::uprightTrack);
    v("uprightDailyReward", &MenuLayoutData::uprightDailyReward);
    v("logoInside", &MenuLayoutData::logoInside);
    v("logoY", &MenuLayoutData::logoY);
    v("play", &MenuLayoutData::play);
    v("quit", &MenuLayoutData::quit);
    v("playPulse", &MenuLayoutData::playPulse);
    v("loadingDim", &MenuLayoutData::loadingDim);
    v("loadingLogoY", &MenuLayoutData::loadingLogoY);
    v("trackY", &MenuLayoutData::trackY);
    v("fillInset", &MenuLayoutData::fillInset);
    v("percent", &MenuLayoutData::percent);
    v("loadingText", &MenuLayoutData::loadingText);
    v("trackPop", &MenuLayoutData::trackPop);
    v("world", &MenuLayoutData::world);
  }
  static void Reflect(Reflector<MenuLayoutData>& r) { ReflectFields(r); }
};

// The daily reward popup, from its centre, y up: its size and title line, the day slots in a
// row (on an upright phone in two rows, so many days in the first), the rim that marks a waiting
// day, the day's picture and the tick of a collected one; under them the call to collect, the
// countdown and the collect button; the close button in the top right corner.
struct DailyRewardLayoutData {
  SKY_RECORD(DailyRewardLayoutData)
  Vec2 size{0.0f};
  float titleY = 0.0f;  // from the top edge
  Vec2 title{0.0f};
  Vec2 slot{0.0f};
  float slotStep = 0.0f;
  float slotY = 0.0f;
  int32_t uprightFirstRow = 0;
  Vec2 uprightRowsY{0.0f};
  float markRim = 0.0f;
  // Inside a day's box: its name along the top, the picture (and the tick over it) `pictureY`
  // above the middle, the amount along the foot.
  UiPlace day;
  float picture = 0.0f;
  float pictureY = 0.0f;
  UiPlace amount;
  float tick = 0.0f;
  // From the bottom edge: the call to collect, the countdown, the button.
  float tapY = 0.0f;
  Vec2 tap{0.0f};
  float timerY = 0.0f;
  Vec2 timer{0.0f};
  float collectY = 0.0f;
  Vec2 collectButton{0.0f};
  float closeButton = 0.0f;
  float closeInset = 0.0f;  // the close button's centre from the top right corner
  float shadowRim = 0.0f;   // the upright plate's shadow beyond it, all round
  // The collect button breathes while the popup is up: so many seconds a breath, so much
  // larger at its fullest, after so long.
  float pulseSeconds = 0.0f;
  float pulseScale = 0.0f;
  float pulseDelay = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("size", &DailyRewardLayoutData::size);
    v("titleY", &DailyRewardLayoutData::titleY);
    v("title", &DailyRewardLayoutData::title);
    v("slot", &DailyRewardLayoutData::slot);
    v("slotStep", &DailyRewardLayoutData::slotStep);
    v("slotY", &DailyRewardLayoutData::slotY);
    v("uprightFirstRow", &DailyRewardLayoutData::uprightFirstRow);
    v("uprightRowsY", &DailyRewardLayoutData::uprightRowsY);
    v("markRim", &DailyRewardLayoutData::markRim);
    v("day", &DailyRewardLayoutData::day);
    v("picture", &DailyRewardLayoutData::picture);
    v("pictureY", &DailyRewardLayoutData::pictureY);
    v("amount", &DailyRewardLayoutData::amount);
    v("tick", &DailyRewardLayoutData::tick);
    v("tapY", &DailyRewardLayoutData::tapY);
    v("tap", &DailyRewardLayoutData::tap);
    v("timerY", &DailyRewardLayoutData::timerY);
    v("timer", &DailyRewardLayoutData::timer);
    v("collectY", &DailyRewardLayoutData::collectY);
    v("collectButton", &DailyRewardLayoutData::collectButton);
    v("closeButton", &DailyRewardLayoutData::closeButton);
    v("closeInset", &DailyRewardLayoutData::closeInset);
    v("shadowRim", &DailyRewardLayoutData::shadowRim);
    v("pulseSeconds", &DailyRewardLayoutData::pulseSeconds);
    v("pulseScale", &DailyRewardLayoutData::pulseScale);
    v("pulseDelay", &DailyRewardLayoutData::pulseDelay);
  }
  static void Reflect(Reflector<DailyRewardLayoutData>& r) { ReflectFields(r); }
};

// The pause panel, from its top edge for the title and icon and from its bottom edge for the
// Resume and Settings buttons.
struct PausePanelData {
  SKY_RECORD(PausePanelData)
  Vec2 size{0.0f};
  float titleY = 0.0f;
  Vec2 title{0.0f};
  float iconY = 0.0f;
  float icon = 0.0f;
  float resumeY = 0.0f;
  Vec2 resume{0.0f};
  float settingsY = 0.0f;
  Vec2 settings{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("size", &PausePanelData::size);
    v("titleY", &PausePanelData::titleY);
    v("title", &PausePanelData::title);
    v("iconY", &PausePanelData::iconY);
    v("icon", &PausePanelData::icon);
    v("resumeY", &PausePanelData::resumeY);
    v("resume", &PausePanelData::resume);
    v("settingsY", &PausePanelData::settingsY);
    v("settings", &PausePanelData::settings);
  }
  static void Reflect(Reflector<PausePanelData>& r) { ReflectFields(r); }
};

// The front's own colours: the dim behind a popup (and over a collected day), a day's or a
// setting's box, the tick of a collected day, a switch while off; and how soon a popup grows in.
struct FrontLook {
  SKY_RECORD(FrontLook)
  Color dim;
  Color slot;
  Color claimed;
  Color off;
  float popupDelay = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("dim", &FrontLook::dim);
    v("slot", &FrontLook::slot);
    v("claimed", &FrontLook::claimed);
    v("off", &FrontLook::off);
    v("popupDelay", &FrontLook::popupDelay);
  }
  static void Reflect(Reflector<FrontLook>& r) { ReflectFields(r); }
};

struct FrontData {
  SKY_RECORD(FrontData)
  FrontTexts texts;
  FrontLook look;
  MusicData music;
  ScreenFitData screen;
  MenuLayoutData menu;
  SettingsPanelData settingsPanel;
  DailyRewardLayoutData dailyRewardPanel;
  PausePanelData pausePanel;
  AmbientData ambient;
  template <typename V>
  static void Fields(V& v) {
    v("texts", &FrontData::texts);
    v("look", &FrontData::look);
    v("music", &FrontData::music);
    v("screen", &FrontData::screen);
    v("menu", &FrontData::menu);
    v("settingsPanel", &FrontData::settingsPanel);
    v("dailyRewardPanel", &FrontData::dailyRewardPanel);
    v("pausePanel", &FrontData::pausePanel);
    v("ambient", &FrontData::ambient);
  }
  static void Reflect(Reflector<FrontData>& r) { ReflectFields(r); }

  static bool Parse(std::string_view text, std::string_view fileName, FrontData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, FrontData& out, std::string& error);
  // The menu and the islands share this one file, so a change to its texts or music reaches both.
  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "front.json"; }
};

}  // namespace sky
