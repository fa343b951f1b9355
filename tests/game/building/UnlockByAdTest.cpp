// The unlock popup through a real rewarded ad of the ad pacing component: the plane unlocks
// only once the ad was watched to the end, and the unlock is reported with its name's spaces
// and hyphens as underscores.
#include "game/building/PlaneUnlockBYAd.h"
#include "game/flow/GameManager.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(UnlockByAd, OnlyAWatchedAdUnlocksThePlaneAndReportsIt) {
  test::ServicesScene s;
  s.Run(0.5);
  ASSERT_TRUE(s.handle->isRewardedAdLoaded);
  GameObject* gmGo = s.scene->CreateGameObject("GameManager");
  gmGo->SetActive(false);
  GameManager* gm = gmGo->AddComponent<GameManager>();
  for (const char* name : {"Skipper", "Gull", "Sea Hawk-2"}) {
    PlanesInventory p;
    p.planeName = name;
    p.isUnlock = gm->allPlanes.empty();
    p.planeIcon = std::string("icon ") + name;
    gm->allPlanes.push_back(p);
  }
  gm->lastSlectedPlane = gm->allPlanes[0];
  gmGo->SetActive(true);
  GameObject* popGo = s.scene->CreateGameObject("UnlockByAd");
  popGo->SetActive(false);
  auto* popup = popGo->AddComponent<PlaneUnlockBYAd>();
  popup->planIcon = s.scene->CreateGameObject("Icon", &popGo->transform())->AddComponent<Image>();
  s.Run(0.1);

  popup->OnInit(gm->allPlanes[2]);
  EXPECT_TRUE(popGo->activeSelf());
  EXPECT_EQ(popup->planIcon->sprite, "icon Sea Hawk-2");

  // Closed before the end: no reward, still locked.
  popup->UnlockAirPlane1();
  s.Run(0.2);
  ASSERT_TRUE(s.ads->OnScreen());
  ASSERT_TRUE(s.ads->Close());
  s.Run(0.5);
  EXPECT_FALSE(gm->allPlanes[2].isUnlock);
  EXPECT_TRUE(popGo->activeSelf());

  // Watched to the end: unlocked, saved, popup closed, reported once.
  s.Run(1.0);  // the next rewarded ad loads
  popup->UnlockAirPlane1();
  s.Run(0.2);
  ASSERT_TRUE(s.ads->OnScreen());
  s.Run(s.platform->settings.ads.rewardedSeconds + 0.5);
  ASSERT_TRUE(s.ads->Close());
  s.Run(0.5);
  EXPECT_TRUE(gm->allPlanes[2].isUnlock);
  EXPECT_FALSE(popGo->activeSelf());
  EXPECT_EQ(s.Count("plane_unlocked_Sea_Hawk_2"), 1);
  EXPECT_EQ(s.Count("plane_unlocked_Sea Hawk-2"), 0);
}

}  // namespace
}  // namespace sky
