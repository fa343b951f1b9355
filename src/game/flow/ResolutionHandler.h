#pragma once
// Fits the user interface to the screen's shape: a layout value from the aspect ratio drives
// the canvas scalers' width-or-height match, the row spacing and the column padding. It is
// worked out at creation and again whenever the screen's size changes (a desktop window
// resized or turned between landscape and portrait), which it notices each frame.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace sky {

class ResolutionHandler : public Component {
  SKY_COMPONENT(ResolutionHandler)

  static constexpr float kRowSpacing = 230.0f;
  static constexpr float kColumnPadding = -316.0f;
  static constexpr float kRebuildDelay = 1.0f;

  float IpadValue = 0.5f;
  float ValueOfScreen = 0.0f;
  Ref<Camera> mainCamera;
  std::vector<Ref<CanvasScaler>> canvasScalers;
  std::vector<Ref<HorizontalLayoutGroup>> gridLayoutGroups;
  std::vector<Ref<VerticalLayoutGroup>> verticalLayoutGroups;

  void Awake() override;
  // Again before the first frame: a scene builder wires the scalers and groups after creation.
  void Start() override;
  void Update() override;

  // The layout value for the screen the main camera draws on.
  float GetDeviceId();
  // The layout value for an aspect ratio (longer side over shorter side).
  float ValueForRatio(float ratio) const;
  void ApplyLayout();

  static void Reflect(Reflector<ResolutionHandler>& r);

 private:
  Vec2 PixelSize() const;
  Vec2 appliedFor_{0.0f};
};

}  // namespace sky
