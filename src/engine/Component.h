#pragma once
// Base of every behaviour attached to a scene object. The scene calls the hooks in the order
// fixed by the frame loop (see Scene.h); within a stage, components run in creation order.
#include "engine/Object.h"
#include "engine/Reflect.h"

#include <memory>
#include <string>

namespace sky {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual const TypeInfo& Type() const = 0;
  // A copy with the same field values, not yet attached to any object.
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;
  const std::string& name() const;

  // The component's own switch; it runs only while enabled and its object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  bool HasStarted() const { return started_; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 protected:
  friend class Scene;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and its OnDisable is still owed
};

// Every concrete component puts this first in its class body.
#define SKY_COMPONENT(T)                                                      \
 public:                                                                      \
  static constexpr const char* TypeName = #T;                                 \
  const ::sky::TypeInfo& Type() const override { return ::sky::TypeOf<T>(); } \
  std::unique_ptr<::sky::Component> Clone() const override { return std::make_unique<T>(*this); }

}  // namespace sky
