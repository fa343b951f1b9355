/*
 * Builds a scene object around its transform and answers whether it is active, caching that answer
 * against a counter shared by all objects. SetActive moves the counter on, then has the scene
 * activate or deactivate the subtree. AttachComponent takes ownership of a component and reports
 * it to the scene; the transform made in the constructor is stored without that report.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace sky {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // Hot: every stage asks this for every component. Own switch first, then up the parents.
  if (!activeSelf_) return false;
  if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
  bool active = true;
  for (const Transform* t = transform_->parent_; t; t = t->parent_)
    if (!t->gameObject_->activeSelf_) {
      active = false;
      break;
    }
  activeCached_ = active;
  activeEpoch_ = hierarchyEpoch_;
  return active;
}

void GameObject::SetLayer(int layer) {
  if (layer >= 0 && layer < LayerTable::kCount) layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
  activeSelf_ = active;
  // Must come before the tree calls: until the counter moves, descendants would answer from their
  // old cached state.
  HierarchyChanged();
  if (!parentActive || pendingDestroy_) return;
  if (active)
    scene_->ActivateTree(*this);
  else
    scene_->DeactivateTree(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->OnComponentAttached(raw);
  return raw;
}

}  // namespace sky
