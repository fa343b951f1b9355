#include "game/scene/LanguageRow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/LanguageSwitch.h"

namespace sky {

LanguageSwitch* PlaceLanguageSwitch(Scene& scene) {
  // The switch lives outside the panel: it keeps the screen's texts in the chosen language while
  // the panel is closed too.
  if (LanguageSwitch* language = scene.FindObjectOfType<LanguageSwitch>(true)) return language;
  return scene.CreateGameObject("LanguageSwitch")->AddComponent<LanguageSwitch>();
}

}  // namespace sky
