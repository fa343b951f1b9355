/*
 * Chooses which panel canvases are drawn. Attach ties a panel to this queue, and the panel's own
 * OnEnable and OnDisable then call Refresh, which LateUpdate also repeats. Refresh reads the mode
 * and flight state once, picks a single winner among the requested blocking panels, and switches
 * canvases to match. Panel objects are never switched on or off here, so a losing request stays in
 * place and competes again next time.
 */
#include "game/flow/PanelQueue.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/QueuedPanel.h"

#include <utility>

namespace sky {

void PanelQueue::Awake() { instance_ = Ref<PanelQueue>(this); }

void PanelQueue::OnDestroy() {
  // Clears the shared reference only if it still names this queue, so a successor that woke
  // earlier keeps its place.
  if (instance_.Get() == this) instance_.Reset();
}

QueuedPanel* PanelQueue::Attach(GameObject& panel, int priority, PanelMode mode, bool blocking, bool notInFlight) {
  // Registering a panel again reuses its component and canvas and overwrites the settings, without
  // listing it twice.
  QueuedPanel* q = panel.GetComponent<QueuedPanel>();
  if (!q) q = panel.AddComponent<QueuedPanel>();
  q->queue = Ref<PanelQueue>(this);
  q->priority = priority;
  q->mode = mode;
  q->blocking = blocking;
  q->notInFlight = notInFlight;
  // A canvas of its own, so it can be held back without being switched off.
  Canvas* c = panel.GetComponent<Canvas>();
  if (!c) c = panel.AddComponent<Canvas>();
  if (blocking) {
    c->overrideSorting = true;
    c->sortingOrder = kBlockingOrder;
  }
  q->canvas = Ref<Canvas>(c);
  bool listed = false;
  for (const Ref<QueuedPanel>& p : panels) listed = listed || p.Get() == q;
  if (!listed) panels.emplace_back(q);
  Refresh();
  return q;
}

QueuedPanel* PanelQueue::AddBlocking(GameObject& panel, int priority, PanelMode mode, bool notInFlight) {
  return Attach(panel, priority, mode, true, notInFlight);
}

// The priority of 0 plays no part, since only blocking panels compete.
QueuedPanel* PanelQueue::AddOverlay(GameObject& panel, PanelMode mode) { return Attach(panel, 0, mode, false, false); }

void PanelQueue::WatchModeSwitch(GameObject& marker) {
  QueuedPanel* q = marker.GetComponent<QueuedPanel>();
  if (!q) q = marker.AddComponent<QueuedPanel>();
  // The marker is not added to panels; its link to the queue is enough for its switching to
  // trigger Refresh.
  q->queue = Ref<PanelQueue>(this);
  q->blocking = false;
  q->canvas.Reset();  // never held back: it only tells the queue to look again
}

PanelMode PanelQueue::CurrentMode() const {
  const GameManager* gm = gameManager.Get();
  // A missing manager or edit panel counts as Play.
  return gm && gm->PlanEditUi && gm->PlanEditUi->activeInHierarchy() ? PanelMode::Edit : PanelMode::Play;
}

bool PanelQueue::PlaneInFlight() const {
  const SimpleAirPlaneController* p = plane.Get();
  if (!p || !p->gameObject().activeInHierarchy() || p->planeIsDead) return false;
  if (p->airplaneState == AirplaneState::Flying) return true;
  // A plane in Takeoff at speed 0 is still standing, so it holds nothing back.
  return p->airplaneState == AirplaneState::Takeoff && p->currentSpeed > 0.0f;
}

bool PanelQueue::MayShow(const QueuedPanel& p, PanelMode mode, bool inFlight) const {
  if (p.mode != PanelMode::Any && p.mode != mode) return false;
  // Flight holds a panel back only in Play; in Edit the same panel may show.
  return !(p.notInFlight && inFlight && mode == PanelMode::Play);
}

void PanelQueue::Refresh() {
  // Showing or holding back touches only canvases, which calls nobody back; the guard is for
  // a panel that opens another from its own OnEnable.
  if (refreshing_) return;
  refreshing_ = true;
  const PanelMode mode = CurrentMode();
  const bool inFlight = PlaneInFlight();
  QueuedPanel* top = nullptr;
  for (const Ref<QueuedPanel>& ref : panels) {
    QueuedPanel* p = ref.Get();
    if (!p || !p->blocking || !p->Requested() || !MayShow(*p, mode, inFlight)) continue;
    // With requests of priority 25 ticket 4, 25 ticket 7 and 60 ticket 9, the last wins; once it
    // closes, ticket 4 goes before ticket 7.
    if (!top || p->priority > top->priority || (p->priority == top->priority && p->Ticket() < top->Ticket())) top = p;
  }
  // Needs the final winner, hence a second pass. Closed blocking panels get their canvas switched
  // off too.
  for (const Ref<QueuedPanel>& ref : panels)
    if (QueuedPanel* p = ref.Get()) p->SetVisible(p->blocking ? p == top : MayShow(*p, mode, inFlight));
  shown_ = Ref<QueuedPanel>(top);
  refreshing_ = false;
}

void PanelQueue::LateUpdate() { Refresh(); }

void PanelQueue::Reflect(Reflector<PanelQueue>& r) {
  r.Field("gameManager", &PanelQueue::gameManager)
      .Field("plane", &PanelQueue::plane)
      .Field("panels", &PanelQueue::panels);
  // The names, for scripts: the panel on screen ("" for none) and those waiting their turn.
  r.Property<std::string>("shown", [](PanelQueue& q) {
    QueuedPanel* s = q.Shown();
    return s ? s->gameObject().name : std::string();
  });
  r.Property<std::vector<std::string>>("waiting", [](PanelQueue& q) {
    std::vector<std::string> out;
    // Overlays hidden by their mode are left out: they have no turn to wait for.
    for (const Ref<QueuedPanel>& ref : q.panels)
      if (QueuedPanel* p = ref.Get(); p && p->blocking && p->Waiting()) out.push_back(p->gameObject().name);
    return out;
  });
  r.Property<PanelMode>("mode", [](PanelQueue& q) { return q.CurrentMode(); });
  r.Op("Refresh", &PanelQueue::Refresh);
}

}  // namespace sky
