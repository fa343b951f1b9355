/*
 * Keeps one entry per component and raises the version only when the list really changes.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/Component.h"

namespace sky {

void RenderRegistry::Join(Component& c) {
  RenderRegistry& r = c.scene().System<RenderRegistry>();
  if (std::find(r.components_.begin(), r.components_.end(), &c) != r.components_.end()) return;
  r.components_.push_back(&c);
  ++r.version_;
}

void RenderRegistry::Leave(Component& c) {
  RenderRegistry* r = c.scene().FindSystem<RenderRegistry>();
  if (!r) return;
  auto it = std::find(r->components_.begin(), r->components_.end(), &c);
  if (it == r->components_.end()) return;
  // Erasing in place, not swapping with the last entry, keeps the others in waking order.
  r->components_.erase(it);
  ++r->version_;
}

}  // namespace sky
