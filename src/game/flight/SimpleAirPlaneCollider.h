#pragma once
// One crash sensor of the plane: a trigger collider that remembers whether it has touched
// anything that is not part of the game's own landing and cargo machinery.
#include "engine/Component.h"
#include "engine/Object.h"

namespace sky {

class SimpleAirPlaneController;

class SimpleAirPlaneCollider : public Component {
  SKY_COMPONENT(SimpleAirPlaneCollider)

  bool collideSometing = false;
  Ref<SimpleAirPlaneController> controller;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Reflector<SimpleAirPlaneCollider>& r);
};

}  // namespace sky
