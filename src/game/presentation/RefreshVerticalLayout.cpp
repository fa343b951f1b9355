#include "game/presentation/RefreshVerticalLayout.h"

#include "engine/Scene.h"

namespace sky {

void RefreshVerticalLayout::OnEnable() {
  Ref<RefreshVerticalLayout> self(this);
  scene().scheduler().Invoke(this, kDelay, [self] {
    if (RefreshVerticalLayout* r = self.Get(); r && r->verticalLayout) r->RefreshLayout();
  });
}

void RefreshVerticalLayout::RefreshLayout() {
  VerticalLayoutGroup* layout = verticalLayout.Get();
  if (!layout) return;
  layout->SetEnabled(true);
  layout->Rebuild();
  // The layout also runs again at the end of the frame (LateUpdate), which is the second pass.
}

void RefreshVerticalLayout::Reflect(Reflector<RefreshVerticalLayout>& r) {
  r.Field("verticalLayout", &RefreshVerticalLayout::verticalLayout);
  r.Op("RefreshLayout", &RefreshVerticalLayout::RefreshLayout);
}

}  // namespace sky
