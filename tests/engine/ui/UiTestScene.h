#pragma once
// A scene with one screen-filling canvas (one canvas unit per pixel on a 1000 x 500 screen)
// and helpers to hang elements under it.
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace sky::test {

struct UiWorld {
  UiWorld() {
    scene.System<Screen>().SetSize(1000, 500);
    canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1000, 500};
    GameObject* esGo = scene.CreateGameObject("EventSystem");
    events = esGo->AddComponent<EventSystem>();
  }

  // An element centred on `center` (canvas units from the bottom-left) of the given size.
  RectTransform* Element(const std::string& name, Transform* parent, Vec2 center, Vec2 size) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent : &canvasGo->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0.0f);
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = size;
    // Under a non-canvas parent the anchors are its bottom-left corner.
    rt->anchoredPosition = center;
    return rt;
  }
  Image* Picture(const std::string& name, Transform* parent, Vec2 center, Vec2 size) {
    return Element(name, parent, center, size)->gameObject().AddComponent<Image>();
  }
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 center, Vec2 size) {
    Image* img = Picture(name, parent, center, size);
    return img->gameObject().AddComponent<Button>();
  }

  Scene scene;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

class UiScene : public ::testing::Test, public UiWorld {};

}  // namespace sky::test
