/*
 * Covers its rectangle with copies of its image, leaving out the holes reported by the nearest
 * masking ancestor. Awake switches the original image off, and LateUpdate lays the pieces out
 * afresh each frame, so moved holes or a changed sprite or colour are picked up. The pieces are
 * pooled children: created on demand, hidden when spare and never destroyed here.
 */
#include "game/flow/CutOutMaskUI.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/HighlightMaskRenderer.h"
#include "game/flow/TutorialFader.h"

namespace sky {

std::shared_ptr<Material> CutOutMaskUI::GetMaterialForRendering(const Material& base) {
  auto m = std::make_shared<Material>(base);
  m->SetInt("_StencilComp", 6);  // not equal
  m->SetInt("_StencilOp", 1);    // zero
  m->SetInt("_StencilWriteMask", 255);
  m->SetInt("_StencilReadMask", 255);
  return m;
}

void CutOutMaskUI::Awake() {
  // The pieces draw the image; the whole rectangle would cover the holes.
  if (Image* own = gameObject().GetComponent<Image>()) own->SetEnabled(false);
}

int CutOutMaskUI::pieceCount() const {
  // Counts the pieces in use; the hidden spares stay in the list and are skipped.
  int n = 0;
  for (const Ref<Image>& p : pieces_)
    if (p && p->gameObject().activeSelf()) ++n;
  return n;
}

void CutOutMaskUI::LateUpdate() {
  Image* own = gameObject().GetComponent<Image>();
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!own || !rt) return;
  std::vector<Rect> holes;
  // The search starts at the parent and stops at the first mask found, so an outer mask is
  // ignored. With none found the hole list stays empty.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (HighlightMaskRenderer* mask = t->gameObject().GetComponent<HighlightMaskRenderer>()) {
      holes = mask->Holes();
      break;
    }
  const std::vector<Rect> cut = CutOut(rt->ScreenRect(), holes);
  while (pieces_.size() < cut.size()) {
    GameObject* go = scene().CreateGameObject("Piece", &transform());
    go->SetLayer(gameObject().layer());
    go->AddComponent<RectTransform>();
    Image* piece = go->AddComponent<Image>();
    piece->raycastTarget = own->raycastTarget;
    pieces_.emplace_back(piece);
  }
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Image* piece = pieces_[i].Get();
    if (!piece) continue;
    // Pieces past the end of the cut list are spares: with five pieces and three cuts, the last
    // two are hidden and the first three placed.
    const bool used = i < cut.size();
    if (piece->gameObject().activeSelf() != used) piece->gameObject().SetActive(used);
    if (!used) continue;
    piece->sprite = own->sprite;
    piece->color = own->color;
    if (RectTransform* prt = piece->gameObject().GetComponent<RectTransform>()) PlaceOnScreen(*prt, cut[i]);
  }
}

void CutOutMaskUI::OnDisable() {
  // The pieces are separate objects, so disabling this component alone would leave them drawn. The
  // next LateUpdate shows the needed ones again.
  for (Ref<Image>& p : pieces_)
    if (p) p->gameObject().SetActive(false);
}

void CutOutMaskUI::Reflect(Reflector<CutOutMaskUI>& r) {
  r.Property<int>("pieceCount", [](CutOutMaskUI& c) { return c.pieceCount(); });
}

}  // namespace sky
