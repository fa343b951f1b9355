#pragma once
// The front of house in the scenes: a small interface kit in the art brief's style (rounded
// navy panels with a soft shadow, accent buttons with a drawn icon, text sizes by role), and
// the builders that put the daily reward, the settings, the pause panel, the music and the
// ambient world (balloons, boat, kayaks, spinners) into the islands scene.
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/scene/FrontData.h"
#include "game/scene/SceneCatalog.h"

#include <string>

namespace sky {

class Button;
class CanvasScaler;
class Image;
class RectTransform;
class PlayerSettings;
class SoundManager;
class Text;

namespace FrontUi {

// Text sizes by role, in canvas units of the 1280 x 720 reference.
inline constexpr int kTitle = 40;
inline constexpr int kBody = 28;
inline constexpr int kSmall = 22;
inline constexpr const char* kBold = "DejaVuSans-Bold";

// A root canvas of its own, drawn above the others at `sortingOrder`, scaled for 1280 x 720.
struct FrontCanvas {
  Transform* root = nullptr;
  CanvasScaler* scaler = nullptr;
};
FrontCanvas MakeCanvas(Scene& scene, const std::string& name, int sortingOrder);

RectTransform* Node(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// Fills its parent (a dimmer, a full-screen root).
RectTransform* Stretch(Scene& scene, const std::string& name, Transform* parent);
// A rounded rectangle (corner radius a quarter of the short side) with a soft shadow below.
// Returns the face: put the panel's contents on it. With a shadow, the named object is the
// shadow and the face its child "Face" (see PanelObject).
Image* Panel(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const Color& color, bool shadow = true);
// The object a panel is placed, shown and pressed by: the named object.
GameObject& PanelObject(Image* face);
Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, bool bold = false);
// A drawn icon: "play", "quit", "gear", "pause", "speaker", "note", "vibrate", "check", "coin",
// "chest", "cross", "back", "globe".
Image* Icon(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
            const std::string& icon, const Color& color);
// An accent button with its icon left of its word (or only the icon when the word is empty);
// the button is on the named object, its contents on the face.
Button* IconButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& label, const std::string& icon, int fontSize = kBody);
// The sprite name of a drawn icon, registering it on first use ("shine": a soft band).
std::string IconSprite(const std::string& icon);
// Draws an icon under a sprite name of its own, `pixels` square (its native size).
void RegisterIconAs(const std::string& spriteName, const std::string& icon, int pixels);
// A rounded rectangle picture for an element of that size; `blur` > 0 softens its edge.
std::string RoundedSprite(Vec2 size, float blur);

}  // namespace FrontUi

// What the scenes need of the front: its data and the pieces one builder hands the next.
struct FrontParts {
  FrontData data;
  DailyRewardData rewards;
  FrontUi::FrontCanvas canvas;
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
