/*
 * Two popups that give the player a plane, normally as the reward of an ad. OnInit stores a copy
 * of the offered plane, and GiveReward later finds the roster entry by that copy's name, unlocks
 * it, saves and opens editing. OnInit therefore has to come first, or the stored name decides
 * wrongly. UnlockPopUp goes further than PlaneUnlockBYAd: it also selects the new plane and opens
 * the plane choice.
 */
#include "game/building/PlaneUnlockBYAd.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsRespnseHandle.h"

namespace sky {
namespace {

void ShowIcon(Image* image, const std::string& sprite) {
  if (!image) return;
  // The sprite is set first, since the native size is that of the sprite shown.
  image->sprite = sprite;
  image->SetNativeSize();
}

// Asks for a rewarded ad whose reward runs `reward`; without the ad pacing component the
// button does nothing.
void RequestRewarded(Component& owner, std::function<void()> reward) {
  if (AdsRespnseHandle* ads = AdsRespnseHandle::Instance()) ads->ShowRewardedAd(&owner, std::move(reward));
}

}  // namespace

// ---- PlaneUnlockBYAd ----

void PlaneUnlockBYAd::OnInit(PlanesInventory pi) {
  // The icon is read before `pi` is moved from; after the move its strings can no longer be relied
  // on.
  ShowIcon(planIcon.Get(), pi.planeIcon);
  airplaneToUnlock = std::move(pi);
  gameObject().SetActive(true);
}

void PlaneUnlockBYAd::UnlockAirPlane1() {
  // Shows the popup again with the plane it already holds. The argument is passed by value, so the
  // field is copied before OnInit assigns to it.
  OnInit(airplaneToUnlock);
  // The reward runs later, when the popup may have been destroyed. The Ref is resolved again at
  // that point, and a popup that is gone gives no reward; a captured `this` would dangle.
  Ref<PlaneUnlockBYAd> self(this);
  RequestRewarded(*this, [self] {
    if (PlaneUnlockBYAd* p = self.Get()) p->GiveReward();
  });
}

void PlaneUnlockBYAd::GiveReward() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int index = gm->RosterIndexOf(airplaneToUnlock.planeName);
  if (index < 0) {
    Log::Warning("PlaneUnlockBYAd: \"{}\" is not in the roster; nothing is unlocked", airplaneToUnlock.planeName);
    return;
  }
  // `airplaneToUnlock` is a copy, so the roster entry and the copy are marked separately, both
  // before the unlocks are saved.
  gm->allPlanes[static_cast<size_t>(index)].isUnlock = true;
  airplaneToUnlock.isUnlock = true;
  gm->SavePlaneUnlocks();
  gm->OnClickEdit();
  gameObject().SetActive(false);
  gm->ReportAnalyticsEvent("plane_unlocked_" + airplaneToUnlock.planeName);
}

void PlaneUnlockBYAd::Reflect(Reflector<PlaneUnlockBYAd>& r) {
  r.Field("planIcon", &PlaneUnlockBYAd::planIcon);
  r.Field("airplaneToUnlock", &PlaneUnlockBYAd::airplaneToUnlock);
  r.Op("UnlockAirPlane1", &PlaneUnlockBYAd::UnlockAirPlane1);
}

// ---- UnlockPopUp ----

void UnlockPopUp::OnInit(PlanesInventory pi) {
  ShowIcon(planIcon.Get(), pi.planeIcon);
  airplaneToUnlock = std::move(pi);
  gameObject().SetActive(true);
}

// Unlike PlaneUnlockBYAd::UnlockAirPlane1, this does not call OnInit and relies on an earlier call
// to have chosen the plane.
void UnlockPopUp::UnlockAirPlane() {
  Ref<UnlockPopUp> self(this);
  RequestRewarded(*this, [self] {
    if (UnlockPopUp* p = self.Get()) p->GiveReward();
  });
}

// Gives the roster's second plane at once, without an ad. Index 1 needs at least two planes, and
// with fewer nothing happens.
void UnlockPopUp::UnlockAirPlane1() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->allPlanes.size() < 2) return;
  OnInit(gm->allPlanes[1]);
  GiveReward();
}

void UnlockPopUp::GiveReward() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // A negative index means the name is unknown; returning here keeps it from being cast to a huge
  // unsigned position below.
  const int index = gm->RosterIndexOf(airplaneToUnlock.planeName);
  if (index < 0) {
    Log::Warning("UnlockPopUp: \"{}\" is not in the roster; nothing is unlocked", airplaneToUnlock.planeName);
    return;
  }
  gm->allPlanes[static_cast<size_t>(index)].isUnlock = true;
  airplaneToUnlock.isUnlock = true;
  gm->SavePlaneUnlocks();
  gm->OnClickEdit();
  // Uses the position found above, so the plane selected is the very one just unlocked.
  gm->SelectABrokenPlane(index);
  // The new plane comes without parts, and its first body may cost more than the player has:
  // the plane choice opens with it, so the plane that was flying is one tap away.
  if (GameObject* choice = gm->planeSelection.Get()) choice->SetActive(true);
  gameObject().SetActive(false);
}

void UnlockPopUp::Reflect(Reflector<UnlockPopUp>& r) {
  r.Field("planIcon", &UnlockPopUp::planIcon);
  r.Field("airplaneToUnlock", &UnlockPopUp::airplaneToUnlock);
  r.Op("UnlockAirPlane", &UnlockPopUp::UnlockAirPlane);
  r.Op("UnlockAirPlane1", &UnlockPopUp::UnlockAirPlane1);
}

}  // namespace sky
