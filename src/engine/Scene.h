#pragma once
// The scene: owns every object and component, the two clocks, the scheduler, the tweens, the
// systems (physics, ...) and the services handed in from outside, and runs the frame loop:
//
//   1. input is sampled (by the caller, before Tick); main-thread work posted by other threads runs
//   2. fixed steps of 0.02 s game time: FixedUpdate -> systems (collision, triggers) -> fixed waits
//   3. Start for components not yet started, then Update
//   4. due delayed calls; sequences waiting on seconds, frames or conditions
//   5. tweens (game-time ones by the scaled step, real-time ones by the real step)
//   6. LateUpdate
//   7. render hook; sequences waiting for the end of the frame
//   8. objects destroyed during the frame are removed
//
// Within a stage components run in creation order. Components created during a stage first
// act in the next frame.
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/ServiceRegistry.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Engine services that step with the scene (physics, ...). Made on first use by Scene::System<T>().
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
};

class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The scene that class-wide lookups (Singleton Instance) search. The newest scene is active
  // until it is destroyed or another is made active.
  static Scene* Active();
  void MakeActive();

  // ---- objects ----
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Copies a whole tree with its components; references into the tree point into the copy.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Removal happens at the end of the frame (or at once outside a frame, see Flush).
  void Destroy(Object* target);
  void Destroy(Object* target, float delaySeconds);
  // "Canvas/Flight/OrderBtn": the first segment is a root object; without a slash any object.
  GameObject* Find(std::string_view path, bool includeInactive = false) const;
  const std::vector<Transform*>& roots() const { return roots_; }

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every live component in creation order.
  const std::vector<Component*>& AllComponents() const { return components_; }

  // ---- frame loop ----
  void Tick(float realStep);
  // Removes objects whose destruction is pending (the loop does this at the end of each frame).
  void FlushDestroyed();
  // Tells every component the application is quitting (then the scene may be dropped).
  void Quit();
  void SetPaused(bool paused);
  std::function<void()> renderHook;  // stage 7: drawn by the front end, absent headless

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return tweens_; }
  Random& random() { return random_; }
  ServiceRegistry& services() { return services_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }
  bool inFrame() const { return inFrame_; }

  template <typename T>
  T& System();
  template <typename T>
  T* FindSystem() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  // Held while the scene walks objects or components and calls hooks outside a frame: a
  // Destroy from such a hook (a duplicate that removes itself in Awake) is carried out when the
  // walk is over, not while the walk still holds the object.
  struct DeferRemoval {
    Scene& scene;
    explicit DeferRemoval(Scene& s) : scene(s) { ++scene.deferDepth_; }
    DeferRemoval(const DeferRemoval&) = delete;
    DeferRemoval& operator=(const DeferRemoval&) = delete;
    ~DeferRemoval();
  };
  void OnComponentAttached(Component* c);
  void ActivateTree(GameObject& go);    // object became active in the hierarchy
  void DeactivateTree(GameObject& go);  // object became inactive in the hierarchy
  void Enable(Component& c);
  void Disable(Component& c);
  void RemoveObject(GameObject* go);
  void RemoveComponent(Component* c);
  void RunStage(void (Component::*hook)());
  void FixedStage();
  void StartPending();  // Start of every live component that has not had it
  GameObject* CopyTree(const GameObject& src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map,
                       const GameObject* copyRoot);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // creation order; null where removed until compacted
  std::vector<Object*> pendingDestroy_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  bool componentsDirty_ = false;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  bool flushing_ = false;
  int deferDepth_ = 0;
  double fixedAccumulator_ = 0.0;

  Time time_;
  Scheduler scheduler_;
  TweenManager tweens_;
  Random random_;
  ServiceRegistry services_;
  MainThreadQueue mainThread_;
  LayerTable layers_;
};

// The component's object tree is built from the scene; these helpers keep call sites short.
CursorPtr MakeObjectCursor(Object* target);

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c || c->IsPendingDestroy()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->IsPendingDestroy()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <typename T>
T& Scene::System() {
  if (T* s = FindSystem<T>()) return *s;
  auto s = std::make_unique<T>(*this);
  T& ref = *s;
  systems_.push_back(std::move(s));
  return ref;
}

template <typename T>
T* Scene::FindSystem() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace sky
