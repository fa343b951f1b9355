#pragma once
#include <cstdint>
// A named node of the scene: a transform, a list of components, a tag, a layer and an
// active switch. Objects are made and removed only through the Scene.
#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

class GameObject final : public Object {
 public:
  static constexpr const char* TypeName = "GameObject";

  std::string name;
  std::string tag = "Untagged";

  GameObject(Scene& scene, std::string objectName);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  Scene& scene() const { return *scene_; }
  Transform& transform() const { return *transform_; }

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AttachComponent(std::unique_ptr<Component> c);  // AddComponent for a ready-made one

 private:
  friend class Scene;
  friend class Transform;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeInHierarchy is asked for every component at every stage; the answer is kept until
  // any object anywhere changes its own switch or its parent (HierarchyChanged).
  mutable uint64_t activeEpoch_ = 0;
  mutable bool activeCached_ = false;

 public:
  // Every write of an object's own switch or of a transform's parent calls this.
  static void HierarchyChanged() { ++hierarchyEpoch_; }

 private:
  static inline uint64_t hierarchyEpoch_ = 1;
};

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsPendingDestroy())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->IsPendingDestroy())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (!c->IsPendingDestroy())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
  for (Transform* child : transform_->children()) {
    child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

// Shows or hides the object a reference points at; an empty reference (a panel not in this
// scene) is left alone.
inline void SetShown(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* found = go.GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace sky
