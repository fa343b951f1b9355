/*
 * Adds a glow material as an extra entry to the material lists of mesh and skinned renderers, and
 * takes it off again. The material comes from the scene's OutlineAnimation, and while there is
 * none both operations return before touching a renderer. Start collects a skinned renderer, then
 * applies or clears the glow. isGlowing_ stops a second add, and p_materials keeps the skinned
 * lists from before the glow for removal to put back.
 */
#include "game/building/GlowingMaterial_Setting.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/building/OutlineAnimation.h"
#include "game/economy/StoredKeys.h"

#include <algorithm>

namespace sky {
namespace {

// An empty slot does not match. This wants the exact name, while NameHasGlow also accepts it with
// other text around it.
bool NamedGlow(const MaterialPtr& m) { return m && m->name == OutlineAnimation::kGlowName; }
bool NameHasGlow(const MaterialPtr& m) { return m && m->name.find(OutlineAnimation::kGlowName) != std::string::npos; }

}  // namespace

void GlowingMaterial_Setting::Start() {
  if (auto* own = gameObject().GetComponent<SkinnedMeshRenderer>()) {
    all_skin_Renders.emplace_back(own);
  } else if (auto* below = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true)) {
    all_skin_Renders.emplace_back(below);
  }
  mainCamera = Camera::main(scene());
  InitOutLineAnimation();
  if (GlowAtStart)
    Add_Glowing();
  else
    Remove_Glowing();
}

void GlowingMaterial_Setting::OnEnable() {
  // Until an OutlineAnimation has been found this returns with the flag still set, so a later
  // enable can act on it; past this point the flag is cleared and the request is not repeated.
  if (!GlowInStartNotInTut || !_OutlineAnimation) return;
  if (!isGlowing_) Add_Glowing();
  GlowInStartNotInTut = false;
}

void GlowingMaterial_Setting::InitOutLineAnimation() {
  _OutlineAnimation = scene().FindObjectOfType<OutlineAnimation>();
  // When none is found, _Glow keeps its earlier value.
  if (OutlineAnimation* o = _OutlineAnimation.Get()) _Glow = o->GlowMaterial;
}

void GlowingMaterial_Setting::Add_Glowing() {
  if (isGlowing_) return;
  // Nothing in the game writes this key; a value left by another build turns the glow off.
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>())
    if (StoredKeys::GuideLevel.Get(*store) != 0) return;
  InitOutLineAnimation();
  if (!_Glow) return;
  for (Ref<MeshRenderer>& ref : all_Renders) {
    MeshRenderer* r = ref.Get();
    if (!r) continue;
    // A renderer that already carries the glow ends the whole call as glowing; those after it,
    // skinned ones included, are not visited.
    if (std::any_of(r->sharedMaterials.begin(), r->sharedMaterials.end(), NamedGlow)) {
      isGlowing_ = true;
      return;
    }
    r->sharedMaterials.push_back(_Glow);
  }
  p_materials.clear();
  for (Ref<SkinnedMeshRenderer>& ref : all_skin_Renders) {
    SkinnedMeshRenderer* r = ref.Get();
    if (!r) continue;
    std::vector<MaterialPtr> own = r->materials();
    if (std::any_of(own.begin(), own.end(), NameHasGlow)) {
      isGlowing_ = true;
      return;
    }
    // Saved before the glow goes on: for a list {A}, {A} is kept and the renderer gets {A, glow}.
    p_materials.push_back(own);
    own.push_back(_Glow);
    r->SetMaterials(std::move(own));
  }
  isGlowing_ = true;
}

void GlowingMaterial_Setting::Remove_Glowing() {
  if (!_Glow) InitOutLineAnimation();
  if (!_Glow) return;
  isGlowing_ = false;
  for (Ref<MeshRenderer>& ref : all_Renders) {
    MeshRenderer* r = ref.Get();
    if (!r) continue;
    auto& list = r->sharedMaterials;
    list.erase(std::remove(list.begin(), list.end(), _Glow), list.end());
  }
  for (size_t i = 0; i < all_skin_Renders.size(); ++i) {
    SkinnedMeshRenderer* r = all_skin_Renders[i].Get();
    if (!r) continue;
    if (i < p_materials.size()) {
      r->SetMaterials(p_materials[i]);
    } else {
      // No saved list, as when Start runs without GlowAtStart: entries are dropped by name
      // instead.
      std::vector<MaterialPtr> own = r->materials();
      own.erase(std::remove_if(own.begin(), own.end(), NameHasGlow), own.end());
      r->SetMaterials(std::move(own));
    }
  }
}

void GlowingMaterial_Setting::Reflect(Reflector<GlowingMaterial_Setting>& r) {
  r.Field("GlowAtStart", &GlowingMaterial_Setting::GlowAtStart);
  r.Field("GlowInStartNotInTut", &GlowingMaterial_Setting::GlowInStartNotInTut);
  r.Field("mainCamera", &GlowingMaterial_Setting::mainCamera);
  r.Field("all_Renders", &GlowingMaterial_Setting::all_Renders);
  r.Field("all_skin_Renders", &GlowingMaterial_Setting::all_skin_Renders);
  r.Field("p_materials", &GlowingMaterial_Setting::p_materials);
  r.Property<bool>("isGlowing", [](GlowingMaterial_Setting& g) { return g.isGlowing(); });
  r.Op("Add_Glowing", &GlowingMaterial_Setting::Add_Glowing);
  r.Op("Remove_Glowing", &GlowingMaterial_Setting::Remove_Glowing);
  r.Op("InitOutLineAnimation", &GlowingMaterial_Setting::InitOutLineAnimation);
}

}  // namespace sky
