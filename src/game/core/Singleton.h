#pragma once
// Class-wide access to a component that exists once per scene. Instance() answers the cached
// component while it is alive and belongs to the active scene; otherwise it searches the active
// scene for the first live one and caches that (so a switch between two live scenes, a menu and
// the islands, never hands one scene another's manager). It never creates a component and
// never removes duplicates: a scene that holds none answers nothing.
#include "engine/Component.h"
#include "engine/Scene.h"

namespace sky {

template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    if (T* cached = cache_.Get(); cached && &cached->scene() == scene) return cached;
    T* found = scene->FindObjectOfType<T>();
    cache_ = Ref<T>(found);
    return found;
  }

 private:
  static inline Ref<T> cache_;
};

}  // namespace sky
