/*
 * Keeps a mask texture of the highlighted controls and reports the same areas as rectangles. Start
 * makes the texture, a camera that is rendered by hand and a switched-off canvas; SyncCopies then
 * mirrors the listed images as white copies under that canvas. LateUpdate syncs before it renders,
 * so the texture shows the list as it stands in that frame. Holes reads its rectangles from the
 * same copies, and the free function CutOut splits an area into the pieces left around such holes.
 */
#include "game/flow/HighlightMaskRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/Layers.h"
#include "game/flow/TutorialFader.h"

#include <algorithm>

namespace sky {

// Looks the name up first, so a second renderer in the scene reuses the slot the first one named.
// Start gives the result to both the camera's culling mask and the canvas, and SyncCopies reads it
// back from the canvas, so they agree even on the fallback layer.
int HighlightMaskRenderer::MaskLayer() {
  LayerTable& layers = scene().layers();
  int layer = layers.NameToLayer(kMaskLayer);
  if (layer >= 0) return layer;
  // The first unnamed user layer; the built-in ones and the game's are named already.
  for (int i = 8; i < LayerTable::kCount; ++i)
    if (layers.LayerToName(i).empty() && layers.SetName(i, kMaskLayer)) return i;
  Log::Warning("HighlightMaskRenderer: no free layer for \"{}\"; the mask shares the UI layer", kMaskLayer);
  return GameLayers::kUi;
}

void HighlightMaskRenderer::Start() {
  const Vec2 screen = scene().System<Screen>().size();
  const int layer = MaskLayer();
  maskTexture = std::make_shared<RenderTexture>(static_cast<int>(screen.x), static_cast<int>(screen.y), 0,
                                                RenderTextureFormat::ARGB32);
  maskTexture->name = "HighlightMask";

  GameObject* camObject = scene().CreateGameObject("MaskCam", &transform());
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
  cam->cullingMask = LayerTable::Bit(layer);
  cam->targetTexture = maskTexture;
  cam->SetEnabled(false);  // drawn by hand, once per frame
  uiCam = Ref<Camera>(cam);

  GameObject* canvasObject = scene().CreateGameObject("MaskCanvas", &transform());
  canvasObject->SetLayer(layer);
  canvasObject->AddComponent<RectTransform>();
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 500;
  // The window's UI pass draws every switched-on canvas, whatever its layer; the mask is for
  // the mask camera only, so its canvas stays off for the screen.
  canvas->SetEnabled(false);
  maskCanvas = Ref<Canvas>(canvas);

  // The canvas must be stored by now, since SyncCopies returns at once without it. The copies must
  // also exist before the render below, which fills the texture ahead of the first LateUpdate.
  SyncCopies();

  if (!overlayMaterial) overlayMaterial = std::make_shared<Material>("HighlightOverlay", "Unlit");
  overlayMaterial->SetTexture("_MaskTex", maskTexture);
  cam->Render();
}

// Three passes: drop stale copies, add missing ones, then refresh each from its source. A copy
// whose own image was destroyed is dropped in the first pass and made anew in the second if its
// control is still listed.
void HighlightMaskRenderer::SyncCopies() {
  Canvas* canvas = maskCanvas.Get();
  if (!canvas) return;
  const int layer = canvas->gameObject().layer();
  // A copy whose control left the list (or was destroyed) goes; a new control gets a copy.
  std::vector<Copy> kept;
  for (Copy& c : copies_) {
    const bool listed = c.source && std::any_of(highlightImages.begin(), highlightImages.end(),
                                                [&](const Ref<Image>& i) { return i.Get() == c.source.Get(); });
    if (listed && c.image)
      kept.push_back(c);
    else if (Image* img = c.image.Get())
      scene().Destroy(&img->gameObject());
  }
  copies_ = std::move(kept);
  for (const Ref<Image>& src : highlightImages) {
    if (!src) continue;
    // Also sees copies added earlier in this loop, so a control listed twice gets one copy.
    const bool has =
        std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.source.Get() == src.Get(); });
    if (has) continue;
    GameObject* go = scene().CreateGameObject(src->gameObject().name, &canvas->transform());
    go->SetLayer(layer);
    go->AddComponent<RectTransform>();
    Image* img = go->AddComponent<Image>();
    img->raycastTarget = false;
    copies_.push_back(Copy{src, Ref<Image>(img)});
  }
  // Source and image are used unchecked here: the first pass kept only pairs with both alive, and
  // the second added only live sources with a fresh image.
  for (Copy& c : copies_) {
    Image* src = c.source.Get();
    Image* img = c.image.Get();
    img->sprite = src->sprite;
    // Plain white, so the control's own tint or transparency does not weaken its shape in the
    // mask.
    img->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // A hidden control keeps its copy but switches it off, which is what makes Holes skip it.
    img->gameObject().SetActive(src->isActiveAndEnabled());
    RectTransform* from = src->gameObject().GetComponent<RectTransform>();
    RectTransform* to = img->gameObject().GetComponent<RectTransform>();
    if (from && to) PlaceOnScreen(*to, from->ScreenRect());
  }
}

void HighlightMaskRenderer::LateUpdate() {
  SyncCopies();
  if (Camera* cam = uiCam.Get()) cam->Render();
}

std::vector<Rect> HighlightMaskRenderer::Holes() const {
  std::vector<Rect> out;
  for (const Copy& c : copies_) {
    Image* img = c.image.Get();
    if (!img || !img->gameObject().activeSelf()) continue;
    if (RectTransform* rt = img->gameObject().GetComponent<RectTransform>()) out.push_back(rt->ScreenRect());
  }
  return out;
}

// Example: area 0,0,100,100 with a hole 40,40,20,20 gives the edges 0, 40, 60, 100 on both axes.
// The rows yield one full-width strip 40 high, two pieces 40 wide beside the hole, and another
// full-width strip: four rectangles. With no holes the area comes back whole; with zero width or
// height the result is empty.
std::vector<Rect> CutOut(const Rect& area, const std::vector<Rect>& holes) {
  // A grid over every edge inside the area; each row's cells outside all holes are joined.
  std::vector<float> xs{area.x, area.x + area.width}, ys{area.y, area.y + area.height};
  for (const Rect& h : holes) {
    for (float x : {h.x, h.x + h.width})
      if (x > area.x && x < area.x + area.width) xs.push_back(x);
    for (float y : {h.y, h.y + h.height})
      if (y > area.y && y < area.y + area.height) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  // Shared edges would give cells of zero size; unique only removes neighbours, hence the sort
  // first.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<Rect> out;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float y0 = ys[j], y1 = ys[j + 1];
    size_t i = 0;
    while (i + 1 < xs.size()) {
      auto covered = [&](size_t k) {
        // Each hole edge within the area is a grid line, so no cell is partly covered and its
        // midpoint answers for all of it.
        const Vec2 mid((xs[k] + xs[k + 1]) * 0.5f, (y0 + y1) * 0.5f);
        return std::any_of(holes.begin(), holes.end(), [&](const Rect& h) { return h.Contains(mid); });
      };
      if (covered(i)) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end + 1 < xs.size() && !covered(end)) ++end;
      out.push_back(Rect{xs[i], y0, xs[end] - xs[i], y1 - y0});
      i = end;
    }
  }
  return out;
}

void HighlightMaskRenderer::Reflect(Reflector<HighlightMaskRenderer>& r) {
  r.Field("highlightImages", &HighlightMaskRenderer::highlightImages);
  r.Field("overlay", &HighlightMaskRenderer::overlay);
  r.Field("maskCanvas", &HighlightMaskRenderer::maskCanvas);
  r.Field("uiCam", &HighlightMaskRenderer::uiCam);
  r.Property<bool>("hasMaskTexture", [](HighlightMaskRenderer& m) { return m.maskTexture != nullptr; });
  r.Property<int>("holeCount", [](HighlightMaskRenderer& m) { return static_cast<int>(m.Holes().size()); });
}

}  // namespace sky
