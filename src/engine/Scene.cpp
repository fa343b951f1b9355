#include "engine/Scene.h"

#include "engine/Log.h"

#include <algorithm>
#include <unordered_map>

namespace sky {
namespace {
Scene* gActive = nullptr;

// Pre-order walk of a hierarchy, tolerant of callbacks that reparent or add children:
// it works on a snapshot of each child list.
template <typename Fn>
void ForEachInTree(GameObject& go, const Fn& fn) {
  fn(go);
  std::vector<Transform*> kids = go.transform().children();
  for (Transform* k : kids) ForEachInTree(k->gameObject(), fn);
}
}  // namespace

Scene::Scene(uint64_t seed) : random_(seed) { gActive = this; }

Scene::~Scene() {
  tearingDown_ = true;
  scheduler_.Clear();
  tweens_.Clear();
  // Components are torn down without callbacks: a scene that is dropped has already had its
  // chance to save in Quit. References expire before memory goes, so nothing dangles.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->ExpireReferences();
    o->ExpireReferences();
  }
  systems_.clear();
  components_.clear();
  roots_.clear();
  objects_.clear();
  if (gActive == this) gActive = nullptr;
}

Scene::DeferRemoval::~DeferRemoval() {
  if (--scene.deferDepth_ == 0 && !scene.inFrame_) scene.FlushDestroyed();
}

Scene* Scene::Active() { return gActive; }
void Scene::MakeActive() { gActive = this; }

// ---- objects ----

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  components_.push_back(&raw->transform());
  raw->transform().awoken_ = true;
  raw->transform().parent_ = parent;
  GameObject::HierarchyChanged();
  (parent ? parent->children_ : roots_).push_back(&raw->transform());
  return raw;
}

void Scene::OnComponentAttached(Component* c) {
  DeferRemoval defer(*this);
  components_.push_back(c);
  // Added to an object that is already leaving (from its own OnDisable or OnDestroy): it
  // leaves with it and never comes to life.
  if (c->gameObject().IsPendingDestroy()) {
    c->pendingDestroy_ = true;
    return;
  }
  if (c->gameObject().activeInHierarchy() && !tearingDown_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->pendingDestroy_ && c->gameObject().activeInHierarchy()) Enable(*c);
  }
}

void Scene::Enable(Component& c) {
  if (c.onEnableCalled_) return;
  c.onEnableCalled_ = true;
  c.OnEnable();
}

void Scene::Disable(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  c.OnDisable();
}

void Scene::ActivateTree(GameObject& root) {
  DeferRemoval defer(*this);
  ForEachInTree(root, [this](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    // Snapshot: Awake may add components, which are handled by AttachComponent itself.
    std::vector<Component*> list;
    for (auto& c : go.components_) list.push_back(c.get());
    for (Component* c : list) {
      if (c->pendingDestroy_ || !go.activeInHierarchy()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->pendingDestroy_ && go.activeInHierarchy()) Enable(*c);
    }
  });
}

void Scene::DeactivateTree(GameObject& root) {
  DeferRemoval defer(*this);
  ForEachInTree(root, [this](GameObject& go) {
    std::vector<Component*> list;
    for (auto& c : go.components_) list.push_back(c.get());
    for (Component* c : list) {
      scheduler_.StopAll(c);
      Disable(*c);
    }
  });
}

void Scene::Destroy(Object* target) {
  if (!target || target->pendingDestroy_) return;
  if (dynamic_cast<Transform*>(target)) {
    Log::Warning("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  target->pendingDestroy_ = true;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    ForEachInTree(*go, [](GameObject& g) {
      g.pendingDestroy_ = true;
      for (auto& c : g.components_) c->pendingDestroy_ = true;
    });
  }
  pendingDestroy_.push_back(target);
  // A Destroy from an OnDestroy while a flush runs waits for that flush's next round: removing
  // it at once would free objects the running flush still walks.
  if (!inFrame_ && !flushing_ && deferDepth_ == 0) FlushDestroyed();
}

void Scene::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (delaySeconds <= 0) {
    Destroy(target);
    return;
  }
  // The delayed removal is not owned by the target: it must fire even though it kills its owner.
  std::shared_ptr<char> token = target->AliveToken();
  std::weak_ptr<char> alive = token;
  scheduler_.Invoke(nullptr, delaySeconds, [this, target, alive] {
    if (!alive.expired()) Destroy(target);
  });
}

void Scene::FlushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch;
    batch.swap(pendingDestroy_);
    // Sort the batch before anything is freed. Single components go first: an object removed
    // in this batch frees its components with it.
    std::vector<Component*> comps;
    std::vector<GameObject*> objs;
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o))
        objs.push_back(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        comps.push_back(c);
    }
    for (Component* c : comps) RemoveComponent(c);
    for (GameObject* go : objs) RemoveObject(go);
  }
  flushing_ = false;
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}

void Scene::RemoveComponent(Component* c) {
  GameObject& go = c->gameObject();
  // The object may already be gone with its whole tree in this same batch.
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == go.components_.end()) return;
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c);
  Disable(*c);
  if (c->awoken_) c->OnDestroy();
  c->ExpireReferences();
  auto pos = std::find(components_.begin(), components_.end(), c);
  if (pos != components_.end()) *pos = nullptr;
  componentsDirty_ = true;
  // Look the slot up again: OnDestroy may have added components to the same object.
  it = std::find_if(go.components_.begin(), go.components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void Scene::RemoveObject(GameObject* root) {
  auto owned = std::find_if(objects_.begin(), objects_.end(), [root](auto& p) { return p.get() == root; });
  if (owned == objects_.end()) return;

  std::vector<GameObject*> tree;
  ForEachInTree(*root, [&](GameObject& g) { tree.push_back(&g); });
  // Disable top-down, then destroy bottom-up, as a tree leaves the scene. The hooks may add
  // components to these objects, so each walk is over a snapshot of the list.
  auto snapshot = [](const GameObject* g) {
    std::vector<Component*> list;
    for (auto& c : g->components_) list.push_back(c.get());
    return list;
  };
  for (GameObject* g : tree)
    for (Component* c : snapshot(g)) {
      scheduler_.StopAll(c);
      scheduler_.CancelInvoke(c);
      Disable(*c);
    }
  for (auto g = tree.rbegin(); g != tree.rend(); ++g)
    for (Component* c : snapshot(*g))
      if (c->awoken_ && dynamic_cast<Transform*>(c) == nullptr) c->OnDestroy();

  // Detach the root from its parent (or the root list).
  Transform& rt = root->transform();
  auto& siblings = rt.SiblingList();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &rt), siblings.end());
  rt.parent_ = nullptr;
  GameObject::HierarchyChanged();

  std::unordered_map<const Object*, bool> dying;
  for (GameObject* g : tree) {
    dying[g] = true;
    for (auto& c : g->components_) {
      c->ExpireReferences();
      dying[c.get()] = true;
    }
    g->ExpireReferences();
  }
  for (auto& slot : components_)
    if (slot && dying.count(slot)) slot = nullptr;
  componentsDirty_ = true;
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return dying.count(p.get()) > 0; });
}

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (!o->pendingDestroy_ && o->name == path && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
  }
  const std::string_view first = path.substr(0, slash);
  for (Transform* r : roots_) {
    if (r->gameObject().name != first) continue;
    Transform* t = r->Find(path.substr(slash + 1));
    if (t && !t->gameObject().pendingDestroy_ && (includeInactive || t->gameObject().activeInHierarchy()))
      return &t->gameObject();
  }
  return nullptr;
}

// ---- copies ----

GameObject* Scene::CopyTree(const GameObject& src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map,
                            const GameObject* copyRoot) {
  auto go = std::make_unique<GameObject>(*this, src.name);
  GameObject* copy = go.get();
  objects_.push_back(std::move(go));
  copy->tag = src.tag;
  copy->layer_ = src.layer_;
  copy->activeSelf_ = src.activeSelf_;
  GameObject::HierarchyChanged();
  Transform& t = copy->transform();
  t.localPosition = src.transform().localPosition;
  t.localRotation = src.transform().localRotation;
  t.localScale = src.transform().localScale;
  t.awoken_ = true;
  // The copy's root joins its parent only once the whole tree is copied (see Instantiate).
  if (&src != copyRoot) {
    t.parent_ = parent;
    GameObject::HierarchyChanged();
    parent->children_.push_back(&t);
  }
  components_.push_back(&t);
  map.emplace_back(const_cast<GameObject*>(&src), copy);
  map.emplace_back(&src.transform(), &t);
  for (auto& c : src.components_) {
    if (c.get() == src.transform_ || c->pendingDestroy_) continue;
    std::unique_ptr<Component> clone = c->Clone();
    clone->gameObject_ = copy;
    map.emplace_back(c.get(), clone.get());
    copy->components_.push_back(std::move(clone));
  }
  for (Transform* child : src.transform().children())
    if (!child->gameObject().pendingDestroy_) CopyTree(child->gameObject(), &t, map, copyRoot);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<std::pair<Object*, Object*>> map;
  GameObject* copy = CopyTree(original, parent, map, &original);
  // Attached only now: a parent inside the original tree would otherwise see the copy among
  // the children being copied, and copy it again without end.
  copy->transform().parent_ = parent;
  GameObject::HierarchyChanged();
  (parent ? parent->children_ : roots_).push_back(&copy->transform());
  std::unordered_map<Object*, Object*> lookup(map.begin(), map.end());
  const RemapFn remap = [&lookup](Object* o) -> Object* {
    auto it = lookup.find(o);
    return it == lookup.end() ? o : it->second;
  };
  // Redirect references into the copy, then bring the new components to life in tree order.
  std::vector<Component*> fresh;
  ForEachInTree(*copy, [&](GameObject& g) {
    for (auto& c : g.components_) {
      if (c.get() == g.transform_) continue;
      c->Type().ForEachField([&](const FieldInfo& f) {
        if (f.remap) f.remap(c.get(), remap);
      });
      fresh.push_back(c.get());
    }
  });
  for (Component* c : fresh) components_.push_back(c);
  if (copy->activeInHierarchy()) ActivateTree(*copy);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  GameObject* copy = Instantiate(original, parent);
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  return copy;
}

// ---- frame loop ----

void Scene::RunStage(void (Component::*hook)()) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enabled_ || c->pendingDestroy_) continue;
    // Transforms (a final class) have no stage hooks: skipping them saves the hierarchy walk.
    const GameObject* go = c->gameObject_;
    if (c == go->transform_ || !go->activeInHierarchy()) continue;
    (c->*hook)();
  }
}

void Scene::FixedStage() {
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  RunStage(&Component::FixedUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
  scheduler_.RunFixedStep();
  time_.inFixedStep = false;
}

void Scene::StartPending() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->enabled_ || c->pendingDestroy_ || !c->gameObject_->activeInHierarchy()) continue;
    c->started_ = true;
    c->Start();
  }
}

void Scene::Tick(float realStep) {
  MakeActive();
  inFrame_ = true;
  realStep = std::max(0.0f, realStep);
  time_.frameCount++;
  mainThread_.Drain();

  const float dt = std::min(realStep, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.unscaledDeltaTime = realStep;
  time_.unscaledTime += realStep;

  // 2. Start of what became live since the last frame, before the physics sees it: a fixed step
  // ahead of Start would pair colliders in the places the scene was built with, and the moves
  // and switches Start makes would then reach the triggers as exits. Only a frame longer than
  // the fixed step (any frame on a slow or busy device, the first after loading a scene) runs
  // a step first, so this must not depend on the frame rate.
  StartPending();

  // 3. fixed steps
  if (dt > 0.0f) {
    fixedAccumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-7 >= step) {
      fixedAccumulator_ -= step;
      FixedStage();
    }
  }
  time_.deltaTime = dt;
  time_.time += dt;
  scheduler_.SetClocks(time_.time, time_.unscaledTime, time_.frameCount);

  // 4. Start of what the fixed steps made live, then Update
  StartPending();
  RunStage(&Component::Update);

  // 5. delayed calls and sequences
  scheduler_.RunFrame();
  // 6. tweens
  tweens_.Update(dt, realStep);
  // 7. LateUpdate
  RunStage(&Component::LateUpdate);
  // 8. render, end of frame
  if (renderHook) renderHook();
  scheduler_.RunEndOfFrame();
  // 9. removals
  inFrame_ = false;
  FlushDestroyed();
}

void Scene::Quit() {
  DeferRemoval defer(*this);
  const std::vector<Component*> list = components_;
  for (Component* c : list)
    if (c && c->awoken_ && !c->pendingDestroy_) c->OnApplicationQuit();
}

void Scene::SetPaused(bool paused) {
  DeferRemoval defer(*this);
  const std::vector<Component*> list = components_;
  for (Component* c : list)
    if (c && c->awoken_ && !c->pendingDestroy_) c->OnApplicationPause(paused);
}

}  // namespace sky
