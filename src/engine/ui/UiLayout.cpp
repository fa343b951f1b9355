#include "engine/ui/UiLayout.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace sky::ui_detail {
namespace {

Vec2 ScreenSize(Scene& scene) { return scene.System<Screen>().size(); }

// A root canvas covers the screen, centred, at its scale factor.
Frame CanvasFrame(const Canvas& canvas) {
  const Vec2 screen = ScreenSize(canvas.scene());
  const float s = canvas.scaleFactor();
  const Vec2 size = screen / s;
  return Frame{screen * 0.5f, Vec2(s), Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

// The space above every root: the screen, one pixel per unit, origin bottom-left.
Frame ScreenFrame(Scene& scene) {
  const Vec2 screen = ScreenSize(scene);
  return Frame{Vec2(0.0f), Vec2(1.0f), Rect{0, 0, screen.x, screen.y}};
}

Frame ChildFrame(const Frame& parent, const Transform& t) {
  const GameObject& go = t.gameObject();
  if (const Canvas* c = go.GetComponent<Canvas>(); c && c->isRootCanvas()) return CanvasFrame(*c);
  const Vec2 localScale(t.localScale.x, t.localScale.y);
  const RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) {
    // A plain node inside a UI tree: a point at its local position.
    return Frame{parent.origin + parent.scale * Vec2(t.localPosition.x, t.localPosition.y), parent.scale * localScale,
                 Rect{}};
  }
  const Vec2 pMin = parent.local.min(), pSize = parent.local.size();
  const Vec2 aMin = pMin + pSize * rt->anchorMin;
  const Vec2 aMax = pMin + pSize * rt->anchorMax;
  const Vec2 size = (aMax - aMin) + rt->sizeDelta;
  const Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
  return Frame{parent.origin + parent.scale * pivotPos, parent.scale * localScale,
               Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y}};
}

struct Bucket {
  int order = 0;
  size_t seq = 0;
  std::vector<WalkItem> items;
};

struct Context {
  Frame frame;
  float alpha = 1.0f;
  bool blocked = false;
  Canvas* canvas = nullptr;
  size_t bucket = 0;
};

void WalkNode(Transform& t, Context ctx, std::vector<Bucket>& buckets, bool isRoot) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsPendingDestroy()) return;
  ctx.frame = isRoot ? ChildFrame(ScreenFrame(go.scene()), t) : ChildFrame(ctx.frame, t);

  if (Canvas* canvas = go.GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;  // a switched-off canvas hides its whole tree
    if (canvas->startsOwnOrder()) {
      buckets.push_back(Bucket{canvas->sortingOrder, buckets.size(), {}});
      ctx.bucket = buckets.size() - 1;
      ctx.canvas = canvas;
    }
  }
  // Opacity groups; one that ignores its parents restarts the chain here.
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      ctx.alpha = 1.0f;
      ctx.blocked = false;
    }
    ctx.alpha *= Math::Clamp01(g->alpha);
    if (!g->blocksRaycasts) ctx.blocked = true;
  }

  const Rect screenRect = ctx.frame.Screen();
  Bucket& bucket = buckets[ctx.bucket];
  const int order = bucket.order;
  bool anyGraphic = false;
  for (auto& c : go.components()) {
    if (c->IsPendingDestroy()) continue;
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g) continue;
    anyGraphic = true;
    if (!g->enabled()) continue;
    bucket.items.push_back(WalkItem{&go, g, screenRect, ctx.alpha, g->raycastTarget && !ctx.blocked, ctx.canvas, order});
  }
  if (!anyGraphic) {
    // A control with no picture of its own still takes taps over its rectangle.
    Component* control = nullptr;
    if (auto* b = go.GetComponent<Button>(); b && b->enabled()) control = b;
    else if (auto* s = go.GetComponent<Slider>(); s && s->enabled()) control = s;
    else if (auto* j = go.GetComponent<Joystick>(); j && j->enabled()) control = j;
    if (control && go.GetComponent<RectTransform>())
      bucket.items.push_back(WalkItem{&go, nullptr, screenRect, ctx.alpha, !ctx.blocked, ctx.canvas, order});
  }
  const std::vector<Transform*> kids = t.children();
  for (Transform* k : kids) WalkNode(*k, ctx, buckets, false);
}

}  // namespace

Frame FrameOf(const Transform& t) {
  if (!t.parent()) return ChildFrame(ScreenFrame(t.gameObject().scene()), t);
  return ChildFrame(FrameOf(*t.parent()), t);
}

std::vector<WalkItem> Walk(Scene& scene) {
  std::vector<Bucket> buckets;
  const std::vector<Transform*> roots = scene.roots();
  for (Transform* r : roots) {
    // Each root starts as the implicit canvas (order 0) unless it is a canvas itself.
    buckets.push_back(Bucket{0, buckets.size(), {}});
    Context ctx;
    ctx.bucket = buckets.size() - 1;
    WalkNode(*r, ctx, buckets, true);
  }
  std::stable_sort(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  std::vector<WalkItem> out;
  for (auto& b : buckets) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

Component* ControlFor(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* b = g.GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (auto* s = g.GetComponent<Slider>(); s && s->isActiveAndEnabled()) return s;
    if (auto* j = g.GetComponent<Joystick>(); j && j->isActiveAndEnabled()) return j;
    if (auto* sr = g.GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) return sr;
  }
  return nullptr;
}

bool RaycastsBlocked(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->blocksRaycasts) return true;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return false;
  }
  return false;
}

bool HiddenByCanvas(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return true;
  return false;
}

}  // namespace sky::ui_detail
