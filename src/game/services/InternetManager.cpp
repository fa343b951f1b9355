/*
 * Watches reachability in a coroutine and stops the game when it is lost. Watch ends at its first
 * failed look and hands over to InternetNotAvaliable, which opens the panel and schedules the
 * freeze. From then on CheckForInternet, directly or through Recheck, leads to Recover, which
 * undoes the freeze and starts a new Watch.
 */
#include "game/services/InternetManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Reachability.h"

#include <algorithm>

namespace sky {

bool InternetManager::IsInternetAvailable(Scene& scene) {
  Reachability* r = scene.services().Get<Reachability>();
  return !r || r->IsReachable();
}

bool InternetManager::IsInternetAvailable() {
  Scene* scene = Scene::Active();
  // Without an active scene there is nothing to ask, and the answer is connected, as it is without
  // a service.
  return !scene || IsInternetAvailable(*scene);
}

void InternetManager::ShowIdle(bool idle) {
  if (state2) state2->SetActive(!idle);
  for (auto& o : state1)
    if (o) o->SetActive(idle);
}

void InternetManager::Start() { StartWatch(); }

void InternetManager::StartWatch() {
  // Stopping the previous watch first keeps a single one under way, however often Recover runs.
  scene().scheduler().Stop(watch_);
  watch_ = scene().scheduler().Start(this, Watch());
}

Co InternetManager::Watch() {
  if (IsInternetAvailable(scene())) {
    if (loadingPanel) loadingPanel->SetActive(false);
    ShowIdle(true);
  }
  while (true) {
    if (!IsInternetAvailable(scene())) {
      InternetNotAvaliable();
      co_return;
    }
    co_await WaitSeconds(kWatchSeconds);
  }
}

void InternetManager::InternetNotAvaliable() {
  Log::Info("No internet connection; the game waits behind the panel");
  if (loadingPanel) loadingPanel->SetActive(true);
  ShowIdle(true);
  // A repeated call replaces the pending freeze instead of adding a second one that Recover would
  // hold no handle to.
  scene().scheduler().Cancel(freeze_);
  Ref<InternetManager> self(this);
  freeze_ = scene().scheduler().Invoke(this, kFreezeDelaySeconds, [self] {
    if (InternetManager* m = self.Get()) m->SetTimeScale();
  });
}

void InternetManager::SetTimeScale() { scene().time().timeScale = 0.0f; }

void InternetManager::Recover() {
  if (loadingPanel) loadingPanel->SetActive(false);
  ShowIdle(true);
  // Without this, a connection regained within the 0.2 s would be followed by a freeze with the
  // panel already closed.
  scene().scheduler().Cancel(freeze_);
  scene().time().timeScale = 1.0f;
  StartWatch();
}

void InternetManager::CheckForInternet() {
  if (IsInternetAvailable(scene())) {
    Recover();
    return;
  }
  // The game stands still from here on, so Recheck has to wait in real time; a wait in game time
  // would not end.
  scene().time().timeScale = 0.0f;
  ShowIdle(false);
  // Finished handles are dropped so the list does not grow with each press; several rechecks may
  // still overlap.
  std::erase_if(rechecks_, [this](SequenceHandle h) { return !scene().scheduler().IsRunning(h); });
  rechecks_.push_back(scene().scheduler().Start(this, Recheck()));
}

Co InternetManager::Recheck() {
  co_await WaitRealSeconds(kRecheckSeconds);
  if (IsInternetAvailable(scene())) {
    Recover();
  } else {
    // Another recheck may still be under way; its own end decides what the panel shows then.
    ShowIdle(true);
  }
}

bool InternetManager::Rechecking() const {
  return std::any_of(rechecks_.begin(), rechecks_.end(),
                     [this](SequenceHandle h) { return scene().scheduler().IsRunning(h); });
}

void InternetManager::Reflect(Reflector<InternetManager>& r) {
  r.Field("loadingPanel", &InternetManager::loadingPanel);
  r.Field("state1", &InternetManager::state1);
  r.Field("state2", &InternetManager::state2);
  r.Property<bool>("rechecking", [](InternetManager& m) { return m.Rechecking(); });
  r.Property<bool>("connected", [](InternetManager& m) { return IsInternetAvailable(m.scene()); });
  r.Op("CheckForInternet", &InternetManager::CheckForInternet);
  r.Op("InternetNotAvaliable", &InternetManager::InternetNotAvaliable);
  r.Op("SetTimeScale", &InternetManager::SetTimeScale);
}

}  // namespace sky
