#pragma once
// Adds and removes the outline glow on a part model by appending the scene's shared glow
// material to its renderers' material lists, and taking it away again.
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <vector>

namespace sky {

class OutlineAnimation;

class GlowingMaterial_Setting : public Component {
  SKY_COMPONENT(GlowingMaterial_Setting)

  bool GlowAtStart = false;
  bool GlowInStartNotInTut = false;
  Ref<Camera> mainCamera;
  std::vector<Ref<MeshRenderer>> all_Renders;
  std::vector<Ref<SkinnedMeshRenderer>> all_skin_Renders;
  std::vector<std::vector<MaterialPtr>> p_materials;

  void Start() override;
  void OnEnable() override;

  void Add_Glowing();
  void Remove_Glowing();
  // Finds the scene's pulse component and takes its glow material.
  void InitOutLineAnimation();

  bool isGlowing() const { return isGlowing_; }

  static void Reflect(Reflector<GlowingMaterial_Setting>& r);

 private:
  MaterialPtr _Glow;
  Ref<OutlineAnimation> _OutlineAnimation;
  bool isGlowing_ = false;
};

}  // namespace sky
