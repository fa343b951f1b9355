#include "game/scene/HandBuilder.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/flow/PlayerSettings.h"
#include "game/presentation/HandLayout.h"
#include "game/scene/IslandsBuild.h"

namespace sky {

void BuildHandLayout(IslandsBuild& b) {
  // On the canvas after its screen layout, so that a turn of the screen is mirrored the same frame.
  auto* hand = b.canvas->gameObject().AddComponent<HandLayout>();
  for (const std::string& path : b.hud.leftHanded) {
    GameObject* go = b.scene.Find(path, true);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
      Log::Error("hud.json: leftHanded: no screen element at \"{}\"", path);
      continue;
    }
    hand->Add(*rt);
  }
  if (PlayerSettings* settings = b.scene.FindObjectOfType<PlayerSettings>(true)) {
    settings->hand = Ref<HandLayout>(hand);
    settings->ApplySettings();
  }
}

}  // namespace sky
