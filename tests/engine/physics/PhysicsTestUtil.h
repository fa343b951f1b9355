#pragma once
// A counting component and a few builders shared by the physics tests.
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace sky::test {

using Journal = std::vector<std::string>;

// Writes each trigger notification as "self.Enter(other)" into a shared journal.
class TriggerCounter : public Component {
  SKY_COMPONENT(TriggerCounter)
  Journal* journal = nullptr;
  int enters = 0, stays = 0, exits = 0;
  std::function<void(TriggerCounter&, Collider&)> onEnter;

  explicit TriggerCounter(Journal* j = nullptr) : journal(j) {}
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    Note("Enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override {
    ++stays;
    Note("Stay", other);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    Note("Exit", other);
  }

 private:
  void Note(const char* what, Collider& other) {
    if (journal) journal->push_back(gameObject().name + "." + what + "(" + other.gameObject().name + ")");
  }
};

inline GameObject* MakeBox(Scene& scene, const std::string& name, Vec3 position, Vec3 size, bool trigger,
                           Journal* journal = nullptr) {
  GameObject* go = scene.CreateGameObject(name);
  go->transform().localPosition = position;
  auto* box = go->AddComponent<BoxCollider>(Vec3(0.0f), size);
  box->isTrigger = trigger;
  if (journal) go->AddComponent<TriggerCounter>(journal);
  return go;
}

// A kinematic trigger sphere, as the plane's crash sensors are.
inline GameObject* MakeSensor(Scene& scene, const std::string& name, Vec3 position, float radius, Journal* journal) {
  GameObject* go = scene.CreateGameObject(name);
  go->transform().localPosition = position;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  go->AddComponent<SphereCollider>(radius)->isTrigger = true;
  if (journal) go->AddComponent<TriggerCounter>(journal);
  return go;
}

// One frame holding exactly one fixed step.
inline void Step(Scene& scene) { scene.Tick(0.02f); }

}  // namespace sky::test
