#include "engine/ui/UiLayout.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

#include <algorithm>
#include <cmath>

namespace sky::ui_detail {
namespace {

Vec2 ScreenSize(Scene& scene) { return scene.System<Screen>().size(); }

// A root canvas is centred on the screen at its scale factor; its content lays out in the
// screen less the device's safe-area margins, and what bleeds over the whole screen.
Frame CanvasFrame(const Canvas& canvas) {
  const Screen& screen = canvas.scene().System<Screen>();
  const Vec2 size = screen.size();
  const float s = canvas.scaleFactor();
  const Vec2 units = size / s;
  const Rect whole{-units.x * 0.5f, -units.y * 0.5f, units.x, units.y};
  const SafeInsets& in = screen.safeInsets();
  // Margins wider than the screen leave an empty area, not a negative one.
  const float l = in.left / s, r = in.right / s, t = in.top / s, b = in.bottom / s;
  const Rect safe{whole.x + l, whole.y + b, std::max(0.0f, units.x - l - r), std::max(0.0f, units.y - t - b)};
  Frame f{size * 0.5f, Vec2(s), safe};
  f.bleed = whole;
  return f;
}

// The space above every root: the screen, one pixel per unit, origin bottom-left.
Frame ScreenFrame(Scene& scene) {
  const Vec2 screen = ScreenSize(scene);
  Frame f{Vec2(0.0f), Vec2(1.0f), Rect{0, 0, screen.x, screen.y}};
  f.bleed = f.local;
  return f;
}

// The turn about z of a local rotation, degrees counter-clockwise.
float TurnOf(const Quat& q) {
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
  const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x) * Math::Rad2Deg;
}

// The component kinds the walk looks at on a node, found in one pass over its components
// (exact types: these classes are final, so no cast is needed).
struct NodeParts {
  Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  Component* control = nullptr;  // an enabled button, slider or joystick
  Selectable* selectable = nullptr;
  bool anyGroup = false;
};

NodeParts PartsOf(const GameObject& go) {
  NodeParts p;
  for (const auto& c : go.components()) {
    const TypeInfo* type = &c->Type();
    if (type == &TypeOf<RectTransform>())
      p.rect = static_cast<const RectTransform*>(c.get());
    else if (type == &TypeOf<Canvas>())
      p.canvas = p.canvas ? p.canvas : static_cast<Canvas*>(c.get());
    else if (type == &TypeOf<CanvasGroup>())
      p.anyGroup = true;
    else if (type == &TypeOf<Button>() || type == &TypeOf<Slider>()) {
      auto* sel = static_cast<Selectable*>(c.get());
      if (!p.selectable) p.selectable = sel;
      if (!p.control && sel->enabled()) p.control = sel;
    } else if (type == &TypeOf<Joystick>() && !p.control && c->enabled()) {
      p.control = c.get();
    }
  }
  return p;
}

// A parent's rectangle in the units of a child whose pivot sits at `pivot` (parent units),
// scaled by `scale`: how the whole screen stays known all the way down the tree.
Rect Reframe(const Rect& r, Vec2 pivot, Vec2 scale) {
  const float sx = scale.x != 0.0f ? scale.x : 1.0f, sy = scale.y != 0.0f ? scale.y : 1.0f;
  return Rect{(r.x - pivot.x) / sx, (r.y - pivot.y) / sy, r.width / sx, r.height / sy};
}

Frame ChildFrame(const Frame& parent, const Transform& t, const Canvas* canvas, const RectTransform* rt) {
  if (canvas && canvas->isRootCanvas()) return CanvasFrame(*canvas);
  const Vec2 localScale(t.localScale.x, t.localScale.y);
  const float rotation = parent.rotation + TurnOf(t.localRotation);
  auto place = [&](Vec2 local) { return parent.origin + Turn(parent.scale * local, Vec2(0.0f), parent.rotation); };
  if (!rt) {
    // A plain node inside a UI tree: a point at its local position.
    const Vec2 at(t.localPosition.x, t.localPosition.y);
    Frame f{place(at), parent.scale * localScale, Rect{}, rotation};
    f.bleed = Reframe(parent.bleed, at, localScale);
    return f;
  }
  const Rect& area = rt->bleed ? parent.bleed : parent.local;
  const Vec2 pMin = area.min(), pSize = area.size();
  const Vec2 aMin = pMin + pSize * rt->anchorMin;
  const Vec2 aMax = pMin + pSize * rt->anchorMax;
  const Vec2 size = (aMax - aMin) + rt->sizeDelta;
  const Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
  Frame f{place(pivotPos), parent.scale * localScale,
          Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y}, rotation};
  f.bleed = Reframe(parent.bleed, pivotPos, localScale);
  return f;
}

Frame ChildFrame(const Frame& parent, const Transform& t) {
  const GameObject& go = t.gameObject();
  return ChildFrame(parent, t, go.GetComponent<Canvas>(), go.GetComponent<RectTransform>());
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
  bool groupRefuses = false;  // an opacity group above is not interactable
  bool dimmed = false;
  Canvas* canvas = nullptr;
  size_t bucket = 0;
};

void WalkNode(Transform& t, Context ctx, std::vector<Bucket>& buckets, bool isRoot) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsPendingDestroy()) return;
  const NodeParts parts = PartsOf(go);
  ctx.frame = ChildFrame(isRoot ? ScreenFrame(go.scene()) : ctx.frame, t, parts.canvas, parts.rect);

  if (Canvas* canvas = parts.canvas) {
    if (!canvas->enabled()) return;  // a switched-off canvas hides its whole tree
    if (canvas->startsOwnOrder()) {
      buckets.push_back(Bucket{canvas->sortingOrder, buckets.size(), {}});
      ctx.bucket = buckets.size() - 1;
      ctx.canvas = canvas;
    }
  }
  // Opacity groups; one that ignores its parents restarts the chain here.
  if (parts.anyGroup)
    for (const auto& c : go.components()) {
      if (&c->Type() != &TypeOf<CanvasGroup>() || !c->enabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (g->ignoreParentGroups) {
        ctx.alpha = 1.0f;
        ctx.blocked = false;
        ctx.groupRefuses = false;
      }
      ctx.alpha *= Math::Clamp01(g->alpha);
      if (!g->blocksRaycasts) ctx.blocked = true;
      if (!g->interactable) ctx.groupRefuses = true;
    }
  // A control that would refuse a tap now shows it, with everything drawn on it.
  if (parts.selectable && parts.selectable->enabled() && (!parts.selectable->interactable || ctx.groupRefuses))
    ctx.dimmed = true;

  const Rect screenRect = ctx.frame.Screen();
  Bucket& bucket = buckets[ctx.bucket];
  const int order = bucket.order;
  bool anyGraphic = false;
  auto item = [&](Graphic* g, bool hittable) {
    WalkItem w{&go, g, screenRect, ctx.alpha, hittable, ctx.canvas, order};
    w.rotation = ctx.frame.rotation;
    w.pivot = ctx.frame.origin;
    w.scale = ctx.frame.scale;
    w.dimmed = ctx.dimmed;
    bucket.items.push_back(w);
  };
  for (auto& c : go.components()) {
    const TypeInfo* type = &c->Type();
    if (type != &TypeOf<Image>() && type != &TypeOf<Text>()) continue;
    if (c->IsPendingDestroy()) continue;
    auto* g = static_cast<Graphic*>(c.get());
    anyGraphic = true;
    if (!g->enabled()) continue;
    item(g, g->raycastTarget && !ctx.blocked);
  }
  // A control with no picture of its own still takes taps over its rectangle.
  if (!anyGraphic && parts.control && parts.rect) item(nullptr, !ctx.blocked);
  for (Transform* k : t.children()) WalkNode(*k, ctx, buckets, false);
}

}  // namespace

Frame FrameOf(const Transform& t) {
  if (!t.parent()) return ChildFrame(ScreenFrame(t.gameObject().scene()), t);
  return ChildFrame(FrameOf(*t.parent()), t);
}

Vec2 Turn(Vec2 p, Vec2 centre, float degrees) {
  if (degrees == 0.0f) return p;
  const float a = degrees * Math::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - centre;
  return centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

std::vector<WalkItem> Walk(Scene& scene) {
  std::vector<Bucket> buckets;
  // The roots whose trees hold a UI element; the rest of the world is not visited.
  std::vector<const Transform*> uiRoots;
  if (const UiRegistry* reg = scene.FindSystem<UiRegistry>())
    for (const Component* c : reg->elements()) {
      const Transform* t = &c->transform();
      while (t->parent()) t = t->parent();
      if (std::find(uiRoots.begin(), uiRoots.end(), t) == uiRoots.end()) uiRoots.push_back(t);
    }
  for (Transform* r : scene.roots()) {
    if (std::find(uiRoots.begin(), uiRoots.end(), r) == uiRoots.end()) continue;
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
