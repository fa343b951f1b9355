#pragma once
// Grows a popup panel in each time it is shown, holding back all interface input until it has
// grown, and shrinks it out on HidePopup. Real time: popups over a frozen game still open.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class PopupUI : public Component {
  SKY_COMPONENT(PopupUI)

  static constexpr float kGrowTime = 0.3f;

  Ref<RectTransform> popupPanel;
  float delay = 0.3f;
  Vec3 scale{1.0f};
  Ref<GameObject> eventSystem;

  void Awake() override;
  void OnEnable() override;
  void HidePopup();

  static void Reflect(Reflector<PopupUI>& r);

 private:
  bool scaleRecorded_ = false;
};

}  // namespace sky
