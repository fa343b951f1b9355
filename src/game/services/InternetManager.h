#pragma once
// The game plays only while the device reports a connection. Every 5 s of game time the
// reachability is looked at; when it is gone a blocking panel opens and, 0.2 s later, the game
// freezes (time scale 0). Only the panel's try-again button brings it back: at once when the
// connection is there, otherwise after a 5-second recheck in real time.
#include "engine/GameObject.h"
#include "engine/Scheduler.h"

#include <vector>

namespace sky {

class Scene;

class InternetManager : public Component {
  SKY_COMPONENT(InternetManager)

  static constexpr double kWatchSeconds = 5.0;
  static constexpr double kFreezeDelaySeconds = 0.2;
  static constexpr double kRecheckSeconds = 5.0;

  Ref<GameObject> loadingPanel;         // the no-connection panel
  std::vector<Ref<GameObject>> state1;  // idle: message and try-again button
  Ref<GameObject> state2;               // a check under way

  void Start() override;

  // Whether the device reports any reachability (no service: connected).
  static bool IsInternetAvailable();
  static bool IsInternetAvailable(Scene& scene);
  void CheckForInternet();
  void InternetNotAvaliable();
  void SetTimeScale();

  bool Rechecking() const;

  static void Reflect(Reflector<InternetManager>& r);

 private:
  void ShowIdle(bool idle);
  void Recover();
  void StartWatch();
  Co Watch();
  Co Recheck();
  SequenceHandle watch_;
  std::vector<SequenceHandle> rechecks_;
  InvokeHandle freeze_;
};

}  // namespace sky
