#include "game/scene/LanguageRow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Strings.h"
#include "game/flow/LanguageSwitch.h"
#include "game/scene/FrontBuilder.h"

namespace sky {

void BuildLanguageChooser(Scene& scene, Transform* row, const FrontData&) {
  // The switch lives outside the panel: it keeps the screen's texts in the chosen language while
  // the panel is closed too.
  LanguageSwitch* language = scene.FindObjectOfType<LanguageSwitch>(true);
  if (!language) language = scene.CreateGameObject("LanguageSwitch")->AddComponent<LanguageSwitch>();
  const Vec2 size(170.0f, 64.0f);
  Button* button = FrontUi::IconButton(scene, "LanguageBtn", row, {1.0f, 0.5f}, {-104.0f, 0.0f}, size,
                                       Strings::Text("language.name"), "globe", FrontUi::kSmall);
  for (Text* t : button->gameObject().GetComponentsInChildren<Text>(true)) language->label = Ref<Text>(t);
  Ref<LanguageSwitch> switchRef(language);
  button->onClick.AddListener([switchRef] {
    if (LanguageSwitch* s = switchRef.Get()) s->Next();
  });
}

}  // namespace sky
