#pragma once
// Internal to the UI: the scene's UI elements (pictures, labels and rectangle transforms) as
// they come and go, so that the draw list and the hit test visit only the object trees that
// hold UI instead of the whole world, every frame. Elements join when they wake (their
// object first becomes active) and leave when destroyed; a dropped scene tears them down
// without callbacks, and the registry goes with it.
#include "engine/Scene.h"

#include <algorithm>
#include <vector>

namespace sky {

class Component;

class UiRegistry final : public SceneSystem {
 public:
  explicit UiRegistry(Scene&) {}

  void Add(Component* c) { elements_.push_back(c); }
  void Remove(Component* c) {
    auto it = std::find(elements_.begin(), elements_.end(), c);
    if (it != elements_.end()) elements_.erase(it);
  }
  const std::vector<Component*>& elements() const { return elements_; }

  static void Join(Component& c);
  static void Leave(Component& c);

 private:
  std::vector<Component*> elements_;
};

}  // namespace sky
