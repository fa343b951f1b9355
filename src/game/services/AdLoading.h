#pragma once
// The panel that opens when a rewarded ad is asked for and none is ready. Its try-again
// button shows the ad if one is ready by now, else makes one five-second attempt to load
// one; the panel stays open for another try until the ad shows or the player closes it.
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "game/core/Singleton.h"

#include <vector>

namespace sky {

class MaxAdManager;

class AdLoading : public Singleton<AdLoading> {
  SKY_COMPONENT(AdLoading)

  static constexpr double kAttemptSeconds = 5.0;

  Ref<GameObject> loadingPanel;
  std::vector<Ref<GameObject>> state1;  // shown while idle (message, try-again button)
  Ref<GameObject> state2;               // shown while a load is under way

  void AdnotLoaded();
  void LoadAd();
  // The panel's close button: the offer is given up, and with it its pending reward.
  void CloseLoadingPanel();

  bool Attempting() const;

  static void Reflect(Reflector<AdLoading>& r);

 private:
  MaxAdManager* AdManager() const;
  void ShowIdle(bool idle);
  void ShowNow();
  Co Attempt();
  SequenceHandle attempt_;
};

}  // namespace sky
