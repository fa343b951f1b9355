#pragma once
// What a person sees on the screen now, as the automation driver's `screen` answer: the shown
// panels and the visible controls and texts in drawing order, with their screen rectangles
// (pixels, top-left origin), what is written or drawn on them, whether each takes a tap now, what
// the tutorial's ring and hand point at, the hint bar, the direction to the next airport, the
// device (size, density, safe area) and a full-screen ad when one covers the game. Everything is
// read from what is drawn, not from fields: a label that is hidden or transparent is not there.
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace sky {

class Scene;
class AdOverlay;
class TextMeasure;
class GameObject;

// `overlay` is the ad drawn over the game, if any; `measure` lays texts out as the renderer does.
Json DescribeScreen(Scene& scene, const AdOverlay* overlay, const TextMeasure& measure);

// What a tap at a point (pixels, origin bottom-left) would reach, as DescribeScreen names it:
// {"path","kind","text"} of the control or element, {"ad":…} for the ad's parts, or null.
Json WhatIsAt(Scene& scene, const AdOverlay* overlay, Vec2 screenPos);

// An object's path from its root, as `press` takes it ("Canvas/Flight/OrderBtn").
std::string ObjectPath(const GameObject& go);

}  // namespace sky
