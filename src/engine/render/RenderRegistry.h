#pragma once
// The scene's render components (renderers, particle effects, cameras, lights) as they come
// and go, so that a front end gathers what a frame draws from this short list instead of
// sorting every component of the scene by type each frame. Components join when they wake
// (their object first becomes active) and leave when destroyed; `version` changes with every
// join and leave. A dropped scene tears its components down without callbacks, and the
// registry goes with it.
#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sky {

class Component;

class RenderRegistry final : public SceneSystem {
 public:
  explicit RenderRegistry(Scene&) {}

  // In the order they woke.
  const std::vector<Component*>& components() const { return components_; }
  uint64_t version() const { return version_; }

  static void Join(Component& c);
  static void Leave(Component& c);

 private:
  std::vector<Component*> components_;
  uint64_t version_ = 0;
};

}  // namespace sky
