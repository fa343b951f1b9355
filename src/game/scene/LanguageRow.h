#pragma once
// The settings panel's Language cell steps through the shipped languages; its button names the
// active one in its own words ("English", "Español"). What it drives is the scene's one
// LanguageSwitch.
namespace sky {

class Scene;
class LanguageSwitch;

// The scene's LanguageSwitch, made beside the panel the first time.
LanguageSwitch* PlaceLanguageSwitch(Scene& scene);

}  // namespace sky
