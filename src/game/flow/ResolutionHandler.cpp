/*
 * Turns the screen's aspect ratio into one layout value and spreads it over the interface.
 * ApplyLayout records the size it worked for, and Update compares that with the current size each
 * frame to decide whether to run it again.
 */
#include "game/flow/ResolutionHandler.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace sky {

Vec2 ResolutionHandler::PixelSize() const {
  // The main camera draws on the screen; the screen's size is what the canvas scaler lays
  // the interface out for, and what a resized window reports.
  return scene().System<Screen>().size();
}

// Examples: 1920x1080 is 1.78 and gives 0, 2400x1080 is 2.22 and gives 1, 2048x1536 is 1.33 and
// gives IpadValue. Ratios between the bands, such as 1.6, are logged and give 0.
float ResolutionHandler::ValueForRatio(float r) const {
  if (r >= 1.7f && r < 1.99f) return 0.0f;
  if (r >= 1.99f && r <= 2.3f) return 1.0f;
  if (r >= 1.0f && r <= 1.4f) return IpadValue;
  Log::Info("ResolutionHandler: aspect ratio {} has no layout of its own; using 0", r);
  return 0.0f;
}

float ResolutionHandler::GetDeviceId() {
  const Vec2 px = PixelSize();
  const float longer = std::max(px.x, px.y);
  // Never below 1, so a window with no height cannot cause a division by zero. Longer over shorter
  // makes portrait and landscape give the same value.
  const float shorter = std::max(1.0f, std::min(px.x, px.y));
  return ValueForRatio(longer / shorter);
}

void ResolutionHandler::ApplyLayout() {
  appliedFor_ = PixelSize();
  ValueOfScreen = GetDeviceId();
  const float v = ValueOfScreen;
  for (auto& s : canvasScalers)
    if (CanvasScaler* scaler = s.Get()) scaler->matchWidthOrHeight = v;
  for (auto& g : gridLayoutGroups)
    if (HorizontalLayoutGroup* row = g.Get()) row->spacing = v * kRowSpacing;
  // A value of 0.5 gives a left padding of -158 and, above, a row spacing of 115.
  for (auto& g : verticalLayoutGroups)
    if (VerticalLayoutGroup* column = g.Get()) column->padding.left = static_cast<int>(std::trunc(v * kColumnPadding));
  // The rebuild runs after a delay, so the handler is looked up again then and may be gone. Each
  // ApplyLayout call schedules a rebuild of its own.
  Ref<ResolutionHandler> self(this);
  scene().scheduler().Invoke(this, kRebuildDelay, [self] {
    ResolutionHandler* h = self.Get();
    if (!h) return;
    for (LayoutGroup* group : h->scene().FindObjectsOfType<LayoutGroup>()) group->Rebuild();
  });
}

void ResolutionHandler::Awake() { ApplyLayout(); }

void ResolutionHandler::Start() { ApplyLayout(); }

void ResolutionHandler::Update() {
  if (PixelSize() != appliedFor_) ApplyLayout();
}

void ResolutionHandler::Reflect(Reflector<ResolutionHandler>& r) {
  r.Field("IpadValue", &ResolutionHandler::IpadValue);
  r.Field("ValueOfScreen", &ResolutionHandler::ValueOfScreen);
  r.Field("mainCamera", &ResolutionHandler::mainCamera);
  r.Field("canvasScalers", &ResolutionHandler::canvasScalers);
  r.Field("gridLayoutGroups", &ResolutionHandler::gridLayoutGroups);
  r.Field("verticalLayoutGroups", &ResolutionHandler::verticalLayoutGroups);
  r.Op("GetDeviceId", &ResolutionHandler::GetDeviceId);
  r.Op("ApplyLayout", &ResolutionHandler::ApplyLayout);
}

}  // namespace sky
