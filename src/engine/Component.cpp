/*
 * Reaches the owning object and its scene through gameObject_, so the accessors need an attached
 * component, and passes changes of the component's own switch on to the scene.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace sky {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const Time& Component::time() const { return gameObject_->scene().time(); }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until awoken_ is set, or under an inactive object, only the flag changes.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (on)
    scene().Enable(*this);
  else
    scene().Disable(*this);
}

}  // namespace sky
