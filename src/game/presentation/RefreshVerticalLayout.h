#pragma once
// Makes a vertical list lay itself out again just after it is shown, once its rows exist.
#include "engine/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace sky {

class RefreshVerticalLayout : public Component {
  SKY_COMPONENT(RefreshVerticalLayout)

  static constexpr float kDelay = 0.01f;

  Ref<VerticalLayoutGroup> verticalLayout;

  void OnEnable() override;
  void RefreshLayout();

  static void Reflect(Reflector<RefreshVerticalLayout>& r);
};

}  // namespace sky
