/*
 * Instantiates the template once for each target that still exists, under the target's own parent,
 * and switches the target off rather than destroying it.
 */
#include "game/presentation/ModelReplacer.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace sky {

int ModelReplacer::Replace() {
  GameObject* model = prefab.Get();
  if (!model || targets.empty()) {
    Log::Warning("ModelReplacer: {}", !model ? "no template set" : "no targets set");
    return 0;
  }
  int replaced = 0;
  for (auto& t : targets) {
    GameObject* target = t.Get();
    if (!target) continue;
    Transform& tt = target->transform();
    GameObject* copy = scene().Instantiate(*model, tt.position(), tt.rotation(), tt.parent());
    // The Instantiate call is given no scale, so the local scale is copied by hand; it means the
    // same because both share a parent.
    copy->transform().localScale = tt.localScale;
    target->SetActive(false);
    ++replaced;
  }
  return replaced;
}

void ModelReplacer::Reflect(Reflector<ModelReplacer>& r) {
  r.Field("prefab", &ModelReplacer::prefab).Field("targets", &ModelReplacer::targets);
  r.Op("Replace", &ModelReplacer::Replace);
}

}  // namespace sky
