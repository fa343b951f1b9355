/*
 * Moves a marker from the control it was created under to that control's drawing canvas, keeping
 * its place on screen. Start picks the canvas and schedules MoveToRoot, which records the screen
 * rectangle, reparents and hands the rectangle to PlaceOnScreen. LateUpdate uses the same function
 * to pull the marker back inside the screen, and OnDestroy sends the instruction panels behind
 * their siblings.
 */
#include "game/flow/TutorialFader.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

Transform* CanvasUnder(Transform& root) {
  if (root.gameObject().GetComponent<Canvas>()) return &root;
  if (Canvas* c = root.gameObject().GetComponentInChildren<Canvas>(true)) return &c->transform();
  return nullptr;
}

// The canvas whose place in the draw order the marked control takes: a popup with a canvas
// of its own sorts above the top-level one, and a marker moved below it would be covered.
Transform* DrawingCanvasOf(Transform& marker) {
  // The walk starts at the parent, so a canvas on the marker itself is not considered here; the
  // nearest one with its own order wins.
  for (Transform* t = marker.parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->startsOwnOrder()) return t;
  return CanvasUnder(*marker.root());
}

void Lift(const Ref<GameObject>& panel, bool toEnd) {
  GameObject* p = panel.Get();
  if (!p) return;
  if (toEnd)
    p->transform().SetAsLastSibling();
  else
    p->transform().SetAsFirstSibling();
}

}  // namespace

// Both anchors go to the parent's lower-left corner, which makes sizeDelta the plain size and
// anchoredPosition the pivot's offset from that corner. With a parent at 0 and scale 2, x 100,
// width 50 and pivot 0.5 put the pivot at 125, so the position is 62.5 and, for an own scale of 1,
// the width 25.
void PlaceOnScreen(RectTransform& rt, const Rect& screen) {
  Transform* parent = rt.transform().parent();
  RectTransform* prt = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  const Rect parentRect = prt ? prt->ScreenRect() : Rect{};
  const Vec2 parentScale = prt ? prt->ScreenScale() : Vec2(1.0f);
  const Vec3 own = rt.transform().localScale;
  const Vec2 ownScale(parentScale.x * own.x, parentScale.y * own.y);
  rt.anchorMin = Vec2(0.0f);
  rt.anchorMax = Vec2(0.0f);
  const Vec2 pivotOnScreen(screen.x + rt.pivot.x * screen.width, screen.y + rt.pivot.y * screen.height);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  rt.anchoredPosition = Vec2(safeDiv(pivotOnScreen.x - parentRect.x, parentScale.x),
                             safeDiv(pivotOnScreen.y - parentRect.y, parentScale.y));
  rt.sizeDelta = Vec2(safeDiv(screen.width, ownScale.x), safeDiv(screen.height, ownScale.y));
}

void TutorialFader::Start() {
  parentRoot = Ref<Transform>(DrawingCanvasOf(transform()));
  Ref<TutorialFader> self(this);
  scene().scheduler().InvokeRealtime(this, kReparentDelay, [self] {
    if (self) self->MoveToRoot();
  });
}

void TutorialFader::MoveToRoot() {
  Transform* root = parentRoot.Get();
  Transform* parent = transform().parent();
  if (!root || parent == root) return;
  if (parent) gameObject().name = parent->gameObject().name;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  // Read before SetParent, because the place on screen depends on the parent and would be lost.
  const Rect onScreen = rt ? rt->ScreenRect() : Rect{};
  transform().SetParent(root, false);
  if (rt) PlaceOnScreen(*rt, onScreen);
  if (GameManager* gm = GameManager::Instance()) {
    Lift(gm->callInstruction, true);
    Lift(gm->GenralInstruction, true);
  }
}

void TutorialFader::LateUpdate() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Vec2 screen = scene().System<Screen>().size();
  const Rect ring = rt->ScreenRect();
  Rect in = ring;
  // Size is capped before position, so the upper limit given to clamp cannot fall below zero. On a
  // screen 1080 wide, a ring at 1000 with width 200 moves to 880.
  in.width = std::min(std::fabs(ring.width), screen.x);
  in.height = std::min(std::fabs(ring.height), screen.y);
  in.x = std::clamp(ring.x, 0.0f, screen.x - in.width);
  in.y = std::clamp(ring.y, 0.0f, screen.y - in.height);
  constexpr float kSlack = 0.5f;  // pixels: no churn over rounding
  if (std::fabs(in.x - ring.x) > kSlack || std::fabs(in.y - ring.y) > kSlack ||
      std::fabs(in.width - ring.width) > kSlack || std::fabs(in.height - ring.height) > kSlack)
    PlaceOnScreen(*rt, in);
}

void TutorialFader::OnDestroy() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The reverse order of MoveToRoot, so under a shared parent callInstruction still comes before
  // GenralInstruction.
  Lift(gm->GenralInstruction, false);
  Lift(gm->callInstruction, false);
}

void TutorialFader::Reflect(Reflector<TutorialFader>& r) {
  r.Field("buttonImage", &TutorialFader::buttonImage);
  r.Field("parentRoot", &TutorialFader::parentRoot);
  r.Field("handTransform", &TutorialFader::handTransform);
}

}  // namespace sky
