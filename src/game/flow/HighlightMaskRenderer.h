#pragma once
// Draws the shapes of the highlighted controls into a screen-sized mask texture, so that a dark
// overlay can leave holes over them. The copies live on the layer "UILayerMaskOnly" under a
// canvas of their own, seen only by a hand-rendered camera that draws into the texture.
//
// The copies follow their controls (place, size, shown or not) and the list may change while
// the scene runs: the tutorial points the overlay at whichever control it marks.
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <vector>

namespace sky {

class HighlightMaskRenderer final : public Component {
  SKY_COMPONENT(HighlightMaskRenderer)

  std::vector<Ref<Image>> highlightImages;    // their shapes are cut out of the overlay
  Ref<Image> overlay;                         // covers the screen
  std::shared_ptr<Material> overlayMaterial;  // reads the mask as "_MaskTex"
  RenderTexturePtr maskTexture;               // made at start
  Ref<Canvas> maskCanvas;                     // made at start
  Ref<Camera> uiCam;                          // made at start

  static constexpr const char* kMaskLayer = "UILayerMaskOnly";

  void Start() override;
  // The mask is drawn again after every frame.
  void LateUpdate() override;

  // The screen rectangles of the copies now shown: the holes of the overlay.
  std::vector<Rect> Holes() const;

  static void Reflect(Reflector<HighlightMaskRenderer>& r);

 private:
  int MaskLayer();
  void SyncCopies();
  struct Copy {
    Ref<Image> source;
    Ref<Image> image;
  };
  std::vector<Copy> copies_;
};

// Of `area`, what is outside every hole, as a few rectangles that do not overlap.
std::vector<Rect> CutOut(const Rect& area, const std::vector<Rect>& holes);

}  // namespace sky
