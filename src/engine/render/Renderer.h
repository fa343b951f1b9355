#pragma once
// What the render components share: the list of shared materials, the on/off switch (the
// component's enabled flag) and the layer taken from the object (cameras cull by it).
#include "engine/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace sky {

class Renderer : public Component {
 public:
  static constexpr const char* TypeName = "Renderer";

  std::vector<MaterialPtr> sharedMaterials;

  // The first shared material, or null.
  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr m) { sharedMaterials = {std::move(m)}; }

  // The renderer's own materials: copies of the shared ones made on first use (named
  // "<name> (Instance)"), so changing them leaves other renderers alone.
  const std::vector<MaterialPtr>& materials();
  void SetMaterials(std::vector<MaterialPtr> list);
  // The first own material (made on first use), or null when there is no material.
  MaterialPtr material();

  // Shown: enabled, on an active object, with at least one material.
  bool isVisible() const { return isActiveAndEnabled() && !sharedMaterials.empty(); }

  // Known to the front end's frame gathering while alive (see RenderRegistry.h).
  void Awake() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Renderer>& r);

 protected:
  Renderer() = default;
  // A copy shares the materials but makes its own copies again when asked for them.
  Renderer(const Renderer& o) : Component(o), sharedMaterials(o.sharedMaterials) {}

 private:
  bool instanced_ = false;  // sharedMaterials already holds this renderer's own copies
};

}  // namespace sky
