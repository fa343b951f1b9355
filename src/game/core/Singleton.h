#pragma once
// Class-wide access to a component that exists once per scene. Instance() answers the cached
// component; when the cache is empty or its component has since been destroyed, it searches
// the active scene for the first live one and caches that. It never creates a component and
// never removes duplicates: a scene that holds none answers nothing.
#include "engine/Component.h"
#include "engine/Scene.h"

namespace sky {

template <typename T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* cached = cache_.Get()) return cached;
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    T* found = scene->FindObjectOfType<T>();
    cache_ = Ref<T>(found);
    return found;
  }

 private:
  static inline Ref<T> cache_;
};

}  // namespace sky
