#pragma once
// A panel's place in the panel queue (see PanelQueue.h): switching the panel on asks the queue
// to show it, switching it off withdraws it; the queue shows or holds it back through the
// panel's own canvas, which this keeps.
#include "engine/Component.h"
#include "engine/ui/Canvas.h"
#include "game/flow/PanelQueue.h"

#include <cstdint>

namespace sky {

class QueuedPanel final : public Component {
  SKY_COMPONENT(QueuedPanel)
 public:
  Ref<PanelQueue> queue;
  Ref<Canvas> canvas;  // switched off while the panel waits; empty for a mere mode marker
  int priority = 0;
  PanelMode mode = PanelMode::Any;
  bool blocking = true;
  bool notInFlight = false;

  // Switched on and not withdrawn since.
  bool Requested() const { return requested_; }
  // When it was asked for, against the others' tickets.
  uint64_t Ticket() const { return ticket_; }
  // Drawn and tappable now.
  bool Visible() const;
  // Asked for but held back by the queue.
  bool Waiting() const { return requested_ && !Visible(); }
  // The queue's decision; without a canvas nothing changes.
  void SetVisible(bool visible);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<QueuedPanel>& r);

 private:
  bool requested_ = false;
  uint64_t ticket_ = 0;
};

}  // namespace sky
