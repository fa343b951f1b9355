#pragma once
// The one owner of what the screen shows on top.
//
// Requests: every popup that blocks taps carries a QueuedPanel and keeps its own show and hide:
// whoever opens it switches its object on, whoever closes it switches it off, as before. A
// switched-on panel is a request; the queue decides which request is drawn.
//
// One at a time: of the requests that may show now, the highest priority is drawn; equal
// priorities go in the order they were asked for. The others wait: still switched on, with
// their own canvas off, so they are neither drawn nor tapped. A panel that waits keeps its
// texts, timers and sequences, and code that asks "is the out-of-fuel panel open" still hears
// yes, so nothing opens it a second time. When the shown panel closes, the next one appears.
//
// Who may show now: a panel bound to play or edit mode waits while the other mode is on screen
// and comes back with its mode; a panel that must not greet a flying plane (the day's reward)
// waits while the plane is in the air or rolling.
//
// Overlays (the radio, the port banner) never wait for a panel: they only follow their mode,
// and they sort below every blocking panel, so they never cover one.
//
// Drawing: a blocking panel's canvas sorts at kBlockingOrder, above the HUD canvas, the front
// canvas and the banner (order 50), and so above the tutorial's shade too.
//
// The queue looks again whenever a panel is asked for or closed (at once, so a script's next
// command already sees the answer) and at the end of every frame (the mode and the plane's
// state change without telling it).
#include "engine/Component.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class GameManager;
class QueuedPanel;
class SimpleAirPlaneController;

enum class PanelMode : int32_t { Any = 0, Play = 1, Edit = 2 };
SKY_ENUM_NAMES(PanelMode, {PanelMode::Any, "Any"}, {PanelMode::Play, "Play"}, {PanelMode::Edit, "Edit"});

// Who goes first. A panel opened by a tap on another one ranks above it (the out-of-cash
// notice above the refuel panel whose Pay found the cash short, "No ad ready yet" above the
// popup that asked for the ad); a reward ranks below the panel that earned it, so it follows.
namespace PanelPriority {
inline constexpr int kNoInternet = 100;  // the connection gate: nothing covers it
inline constexpr int kPause = 95;        // the player's pause and settings: they stop the game
inline constexpr int kAdLoading = 90;    // "No ad ready yet", answering a tap on a popup
inline constexpr int kAdReward = 80;     // "Thanks for watching", straight after the ad
inline constexpr int kCrash = 70;
inline constexpr int kOutOfCash = 65;
inline constexpr int kOutOfFuel = 60;
inline constexpr int kOrderComplete = 50;
inline constexpr int kGift = 45;          // the new plane, after the claim that earned it
inline constexpr int kHangarNotice = 42;  // unlock by ad, a locked part, an unfinished plane
inline constexpr int kShield = 35;
inline constexpr int kDailyReward = 30;
inline constexpr int kCargo = 25;
inline constexpr int kOrders = 25;
inline constexpr int kPlaneChoice = 15;  // "Choose a plane": waits under its own unlock popup
}  // namespace PanelPriority

class PanelQueue final : public Component {
  SKY_COMPONENT(PanelQueue)
 public:
  static constexpr int kBlockingOrder = 200;

  Ref<GameManager> gameManager;          // whose edit panel says which mode is on screen
  Ref<SimpleAirPlaneController> plane;   // whether the plane is in the air
  std::vector<Ref<QueuedPanel>> panels;  // in the order they were registered

  // The queue of the scene, or nothing.
  static PanelQueue* Instance() { return instance_.Get(); }

  // Registers a popup that blocks taps; `notInFlight` keeps it waiting while the plane flies.
  QueuedPanel* AddBlocking(GameObject& panel, int priority, PanelMode mode, bool notInFlight = false);
  // Registers an overlay that only follows its mode.
  QueuedPanel* AddOverlay(GameObject& panel, PanelMode mode);
  // An object whose switching marks a change of mode (the edit panel): the queue looks again
  // at that moment instead of at the end of the frame.
  void WatchModeSwitch(GameObject& marker);

  PanelMode CurrentMode() const;
  bool PlaneInFlight() const;
  // The blocking panel on screen now, or nothing.
  QueuedPanel* Shown() const { return shown_.Get(); }
  // Decides again what is drawn.
  void Refresh();
  // A number later than every earlier request's.
  uint64_t NextTicket() { return ++tickets_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void Reflect(Reflector<PanelQueue>& r);

 private:
  bool MayShow(const QueuedPanel& p, PanelMode mode, bool inFlight) const;
  QueuedPanel* Attach(GameObject& panel, int priority, PanelMode mode, bool blocking, bool notInFlight);

  Ref<QueuedPanel> shown_;
  uint64_t tickets_ = 0;
  bool refreshing_ = false;
  static inline Ref<PanelQueue> instance_;
};

}  // namespace sky
