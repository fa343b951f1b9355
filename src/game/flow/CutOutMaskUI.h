#pragma once
// The dark overlay with holes: an image drawn everywhere except inside the shapes of its
// masking parent. Its material is the image's own with the stencil test inverted (drawn where
// the mask is not); the window's UI pass has no stencil, so the same cut is also laid out as a
// few pieces of the image around the holes the parent's HighlightMaskRenderer reports.
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

namespace sky {

class CutOutMaskUI final : public Component {
  SKY_COMPONENT(CutOutMaskUI)

  // A new copy of `base` that draws only where the stencil is not the mask's.
  static std::shared_ptr<Material> GetMaterialForRendering(const Material& base);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  int pieceCount() const;

  static void Reflect(Reflector<CutOutMaskUI>& r);

 private:
  std::vector<Ref<Image>> pieces_;
};

}  // namespace sky
