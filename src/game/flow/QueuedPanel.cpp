#include "game/flow/QueuedPanel.h"

#include "engine/GameObject.h"

namespace sky {

bool QueuedPanel::Visible() const {
  const Canvas* c = canvas.Get();
  return gameObject().activeInHierarchy() && (!c || c->enabled());
}

void QueuedPanel::SetVisible(bool visible) {
  if (Canvas* c = canvas.Get(); c && c->enabled() != visible) c->SetEnabled(visible);
}

void QueuedPanel::OnEnable() {
  requested_ = true;
  ticket_ = queue ? queue->NextTicket() : 0;
  // Held back until the queue says otherwise: a request never flashes over the panel shown.
  // Without a queue (it is gone) nobody would say otherwise, so the panel shows.
  PanelQueue* q = queue.Get();
  if (blocking) SetVisible(!q);
  if (q) q->Refresh();
}

void QueuedPanel::OnDisable() {
  requested_ = false;
  if (PanelQueue* q = queue.Get()) q->Refresh();
}

void QueuedPanel::Reflect(Reflector<QueuedPanel>& r) {
  r.Field("queue", &QueuedPanel::queue)
      .Field("canvas", &QueuedPanel::canvas)
      .Field("priority", &QueuedPanel::priority)
      .Field("mode", &QueuedPanel::mode)
      .Field("blocking", &QueuedPanel::blocking)
      .Field("notInFlight", &QueuedPanel::notInFlight);
  r.Property<bool>("requested", [](QueuedPanel& p) { return p.Requested(); });
  r.Property<bool>("visible", [](QueuedPanel& p) { return p.Visible(); });
  r.Property<bool>("waiting", [](QueuedPanel& p) { return p.Waiting(); });
}

}  // namespace sky
