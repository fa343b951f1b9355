#pragma once
// The designer's side of the front of house, read from the game's data: the daily reward's day
// slots (assets/data/daily_rewards.json) and the menu, settings and pause texts, the music and
// the ambient world's placements (assets/data/front.json). Read strictly: a file that cannot
// be used is refused whole, with the file, the place and the reason.
#include "engine/Math.h"
#include "game/presentation/MusicTrack.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct DailyRewardData {
  int resetHourUTC = 8;
  struct Slot {
    int coins = 0;
    std::string icon;
  };
  std::vector<Slot> slots;

  static bool Parse(std::string_view text, std::string_view fileName, DailyRewardData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, DailyRewardData& out, std::string& error);
};

struct KayakPlacement {
  Vec3 start{0.0f};
  std::vector<Vec3> waypoints;
  Color color{1, 1, 1, 1};
};

struct SpinnerPlacement {
  std::string name;
  Vec3 position{0.0f};
  float speed = 100.0f;
  Vec3 axis{0.0f, 1.0f, 0.0f};
  Color color{1, 1, 1, 1};
};

struct FrontData {
  // Every on-screen text by key ("menu.play", "settings.sound", ...).
  std::map<std::string, std::string, std::less<>> texts;
  MusicSettings music;
  float pauseDelay = 0.1f;  // StopGame.delay1 of the pause and settings panels
  float ipadValue = 0.5f;   // ResolutionHandler.IpadValue
  struct Boat {
    Vec3 position{0.0f};
    float areaRadius = 20.0f;
    float moveSpeed = 3.0f;
  } boat;
  std::vector<KayakPlacement> kayaks;
  std::vector<SpinnerPlacement> spinners;
  struct Balloons {
    Vec3 spawnerPosition{0.0f, 120.0f, 0.0f};
    float spawnRadius = 3.0f;
    std::vector<Color> colors;
  } balloons;

  // The text under a key; the key itself when the file has none (so a gap shows, not a crash).
  std::string Text(std::string_view key) const;

  static bool Parse(std::string_view text, std::string_view fileName, FrontData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, FrontData& out, std::string& error);
};

}  // namespace sky
