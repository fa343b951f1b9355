#pragma once
// Internal to the UI: the screen-space frame of every node (where its pivot lands on the
// screen, how many pixels one of its units covers, and its own rectangle), and the ordered
// walk over the drawn UI that the draw list and the hit test share.
#include "engine/Math.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace sky {

class Transform;
class GameObject;
class Graphic;
class Canvas;
class Scene;

namespace ui_detail {

struct Frame {
  Vec2 origin{0.0f};   // screen position of the node's pivot
  Vec2 scale{1.0f};    // screen pixels per local unit
  Rect local;          // own rectangle relative to the pivot, local units
  float rotation = 0;  // degrees counter-clockwise on screen, about the pivot (own and above)
  // The whole screen in the node's own units (relative to its pivot): what a bleeding child
  // lays out in. A root canvas's `local` is its safe area.
  Rect bleed;
  // The rectangle as if unturned.
  Rect Screen() const {
    return Rect{origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.width * scale.x,
                local.height * scale.y};
  }
};

Frame FrameOf(const Transform& t);

struct WalkItem {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;  // null for a control that has no picture of its own
  Rect screenRect;
  float alpha = 1.0f;
  bool hittable = false;  // takes taps (raycast target, no blocking group above)
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  float rotation = 0.0f;  // degrees counter-clockwise about `pivot`
  Vec2 pivot{0.0f};       // screen position of the element's pivot
  Vec2 scale{1.0f};       // screen pixels per local unit
  bool dimmed = false;    // under a control that does not take taps now
};

// Every drawn element and bare control, in draw order (bottom first). Only the object trees
// that hold UI elements are visited (see UiRegistry.h).
std::vector<WalkItem> Walk(Scene& scene);
// A point turned by `degrees` counter-clockwise about `centre`.
Vec2 Turn(Vec2 p, Vec2 centre, float degrees);

// The control (button, slider, joystick, scroll view) a tap on this object belongs to.
class Component* ControlFor(GameObject& go);

// True when an enabled opacity group at or above the object stops raycasts.
bool RaycastsBlocked(const GameObject& go);
// True when an enabled canvas at or above the object is switched off.
bool HiddenByCanvas(const GameObject& go);

}  // namespace ui_detail
}  // namespace sky
