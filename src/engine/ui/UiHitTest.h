#pragma once
// The UI's draw order, hit test and taps.
//
// Draw order: canvases that start their own order (root canvases, nested ones with
// overrideSorting) by sortingOrder, ties by hierarchy order; inside a canvas, its elements in
// hierarchy order (a parent before its children, siblings by sibling index). Later draws on top.
// Elements outside any canvas are drawn as if under a root canvas of order 0 without a scaler.
//
// A tap goes to the topmost element under the point that takes taps: an active, enabled
// picture or label with raycastTarget set (or a control that has no picture of its own, over
// its own rectangle), under an enabled canvas, with no opacity group above that stops
// raycasts. The tap then belongs to the nearest control at or above that element (button,
// slider, joystick, scroll view); a control that is not interactable swallows it.
// Nothing is tapped while the scene's event system is switched off.
#include "engine/Math.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace sky {

class Scene;
class GameObject;
class Component;
class Graphic;
class Canvas;
class Button;
class Slider;
class RectTransform;

// One drawn picture or label, in draw order.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Rect screenRect;           // pixels, origin bottom-left
  float alpha = 1.0f;        // the opacity groups' alphas multiplied (the colour's own alpha not included)
  Canvas* canvas = nullptr;  // the canvas whose order it takes (null: implicit canvas)
  int sortingOrder = 0;
  float rotation = 0.0f;  // degrees counter-clockwise about `pivot` (its own turn and its parents')
  Vec2 pivot{0.0f};       // pixels: the element's pivot on the screen
  Vec2 scale{1.0f};       // screen pixels per local unit (font sizes and effect distances scale by it)
  bool dimmed = false;    // on a button or slider that is not interactable now: drawn dimmed
};

struct UiHit {
  GameObject* gameObject = nullptr;  // the element hit; null when nothing was
  Component* control = nullptr;      // the control the tap belongs to, or null
  Rect screenRect;
  explicit operator bool() const { return gameObject != nullptr; }
};

// Every visible picture and label, bottom first.
std::vector<UiDrawItem> UiDrawList(Scene& scene);
// Final screen rectangle of an element (same as rt.ScreenRect()).
Rect ScreenRectOf(const RectTransform& rt);

// The topmost element under the point that takes taps (ignores the event system switch).
UiHit UiHitTest(Scene& scene, Vec2 screenPos);
// A press and release at the point, as a quick tap: selects and clicks the button it reaches,
// sets the slider it reaches. Returns the control that took it (null when none did, the
// event system is off, or a listener destroyed the control).
Component* Tap(Scene& scene, Vec2 screenPos);

// Clicks the button as a tap on its centre would. Empty on success, otherwise:
//   "not active"       the button's object is inactive in the hierarchy, the button is disabled,
//                      or a canvas above it is switched off (it is not drawn);
//   "not interactable" the button (or an opacity group above it) is not interactable, a group
//                      above stops raycasts, the event system is off, or another element covers
//                      its centre (the tap would land on that element instead).
// A button without a RectTransform cannot be covered; it is clicked after the other checks.
std::string PressButton(Scene& scene, Button& button);
// Moves the slider to `value` (clamped to its range) as a drag would: listeners run. Refuses
// with the same texts as PressButton.
std::string DragSlider(Scene& scene, Slider& slider, float value);

}  // namespace sky
