// The game manager's refuel and crash recovery: a tank filled for 100 cash or a rewarded ad,
// the plane put back in the air by an ad, the rebuild that loses the mounted upgrades, and the
// rewarded cash bonus.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/services/AdsRespnseHandle.h"

#include <algorithm>

namespace sky {
namespace {

// Shows a rewarded ad whose reward runs only once the player earned it, and never after this
// manager is gone. Without the ad component nothing is offered and nothing is granted.
void Rewarded(GameManager& owner, std::function<void()> reward) {
  AdsRespnseHandle* ads = AdsRespnseHandle::Instance();
  if (!ads) {
    Log::Warning("GameManager: no rewarded ads in this scene; nothing granted");
    return;
  }
  ads->ShowRewardedAd(&owner, std::move(reward));
}

}  // namespace

void GameManager::Refill() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->isTutorial)
    for (auto& r : AllRunways)
      if (r && r->tutorialRole == TutorialRole::Destination) {
        r->gameObject().SetActive(true);
        break;
      }
  SimpleAirPlaneController* plane = scene().FindObjectOfType<SimpleAirPlaneController>();
  if (plane) {
    // One fill at a time: a second refill restarts from wherever the first had got to.
    refillTween_.Kill();
    // An overdrawn tank starts the fill from empty: left below zero until the tween's first
    // step, the flight model would open the out-of-fuel panel again behind the refill.
    plane->currentFuel = std::max(plane->currentFuel, 0.0f);
    Ref<SimpleAirPlaneController> p(plane);
    Ref<Image> bar = FuelFillBar;
    refillTween_ = scene().tweens().To([p] { return p ? p->currentFuel : 0.0f; },
                                       [p, bar](float v) {
                                         if (!p) return;
                                         p->currentFuel = v;
                                         if (Image* b = bar.Get(); b && p->maxFuel > 0.0f)
                                           b->fillAmount = v / p->maxFuel;
                                       },
                                       kRefuelFuel, kRefillSeconds);
    refillTween_.SetTarget(plane);
  }
  if (CoinsManager* anim = fuelAnim.Get()) anim->AddXp();
  if (outOfFuel) outOfFuel->SetActive(false);
  if (tutorial) tutorial->OnClickRefuel();
}

void GameManager::OnRefuel() { Refill(); }

void GameManager::OnRefuelByAD() {
  Ref<GameManager> self(this);
  Rewarded(*this, [self] {
    if (self) self->OnRefuel();
  });
}

void GameManager::OnRefuelBuyPopUp() {
  CurrencyManager* cash = CurrencyManager::Instance();
  if (!cash) {
    Log::Warning("GameManager: no cash manager; the refuel cannot be paid");
    return;
  }
  // TrySpend opens the out-of-cash panel below the price and changes nothing; the balance it
  // takes is flushed to the store at once, so a paid refuel is never half done on disk.
  if (!cash->TrySpend(kRefuelPrice)) return;
  Refill();
}

void GameManager::RewardedRecoverPlane(GameObject* _object) {
  rewardedPanel = Ref<GameObject>(_object);
  Ref<GameManager> self(this);
  Rewarded(*this, [self] {
    if (!self) return;
    if (self->rewardedPanel) self->rewardedPanel->SetActive(false);
    if (SimpleAirPlaneController* plane = self->RootController()) plane->ResetPlane();
  });
}

void GameManager::ShowAdIfAvalible() {
  if (AdsRespnseHandle* ads = AdsRespnseHandle::Instance()) ads->CheckIsAdvertismentAvaliable();
}

void GameManager::EarnCoins() {
  Rewarded(*this, [] {
    if (CurrencyManager* cash = CurrencyManager::Instance()) cash->AddCash(kRewardedBonus);
  });
}

}  // namespace sky
