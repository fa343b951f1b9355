#pragma once
// The front of house in the scenes: the builders that put the daily reward, the settings, the
// pause panel, the music and the ambient world (balloons, boat, kayaks, spinners) into the
// islands scene. Their widgets are SceneUi's, in its front look.
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/scene/FrontData.h"
#include "game/scene/SceneCatalog.h"
#include "game/scene/SceneUi.h"

#include <string>

namespace sky {

class Button;
class CanvasScaler;
class Image;
class RectTransform;
class PlayerSettings;
class SoundManager;
class Text;

// What the scenes need of the front: its data and the pieces one builder hands the next.
struct FrontParts {
  FrontData data;
  DailyRewardData rewards;
  SceneUi::FrontCanvas canvas;
  SoundManager* sound = nullptr;
  PlayerSettings* player = nullptr;  // text size, hand, calm motion, language
  Transform* sideColumn = nullptr;   // where the daily, settings and pause buttons go
  GameObject* settings = nullptr;    // the settings popup
};

// Reads the front's data files; false with "FILE: PLACE: REASON".
bool LoadFront(const SceneContext& context, FrontParts& out, std::string& error);

// The front canvas with the screen fit, the sound settings and the music (menu and islands).
void BuildFrontManagers(Scene& scene, FrontParts& front);
// The ambient world; balloons gather around `player` (none without one).
void BuildAmbientWorld(Scene& scene, FrontParts& front, Transform* player);

// ---- the islands scene (see IslandsBuild.h for the order they are called in) ----
struct IslandsBuild;
void BuildFrontManagers(IslandsBuild& b, FrontParts& front);
// The daily-reward popup with its slots, marks, ticks and countdown, and its manager.
void BuildDailyRewardPopup(IslandsBuild& b, FrontParts& front);
// The settings popup with the sound, music and vibration switches.
void BuildSettingsPanel(IslandsBuild& b, FrontParts& front);
// The pause popup (freezing the game while open); its Settings opens the settings popup.
void BuildPausePanel(IslandsBuild& b, FrontParts& front);
// Balloons around the plane, the boat, the kayaks and the spinners around the hub island.
void BuildAmbientWorld(IslandsBuild& b, FrontParts& front);

}  // namespace sky
