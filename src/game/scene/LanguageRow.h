#pragma once
// The settings panel's Language row: a button naming the active language in its own words
// ("English", "Español"); a tap steps to the next shipped language (see LanguageSwitch).
namespace sky {

class Scene;
class Transform;
struct FrontData;

// Puts the chooser on the right of `row` and the scene's LanguageSwitch beside the panel.
void BuildLanguageChooser(Scene& scene, Transform* row, const FrontData& data);

}  // namespace sky
