// The class-wide accessor and the shared enumerations' names.
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class Tower : public Singleton<Tower> {
  SKY_COMPONENT(Tower)
  int id = 0;
};

TEST(Singleton, CachesFindsAgainAfterDestructionAndNeverCreates) {
  Scene scene;
  EXPECT_EQ(Tower::Instance(), nullptr);  // none in the scene: nothing, and nothing made
  EXPECT_TRUE(scene.FindObjectsOfType<Tower>(true).empty());

  Tower* first = scene.CreateGameObject("a")->AddComponent<Tower>();
  Tower* second = scene.CreateGameObject("b")->AddComponent<Tower>();
  first->id = 1;
  second->id = 2;
  EXPECT_EQ(Tower::Instance(), first);
  EXPECT_EQ(scene.FindObjectsOfType<Tower>().size(), 2u);  // duplicates are left alone

  scene.Destroy(&first->gameObject());
  EXPECT_EQ(Tower::Instance(), second);  // the cache noticed, the search found the next one
  scene.Destroy(second);
  EXPECT_EQ(Tower::Instance(), nullptr);
}

TEST(Singleton, SearchesTheActiveScene) {
  Tower* inOld = nullptr;
  {
    Scene old;
    inOld = old.CreateGameObject("a")->AddComponent<Tower>();
    EXPECT_EQ(Tower::Instance(), inOld);
  }
  Scene fresh;
  EXPECT_EQ(Tower::Instance(), nullptr);  // the old scene's component went with it
  Tower* t = fresh.CreateGameObject("b")->AddComponent<Tower>();
  EXPECT_EQ(Tower::Instance(), t);
}

// Two scenes alive at once (a menu and the islands): the answer follows the active one, also
// when the other's component was cached a moment before.
TEST(Singleton, AnswersForTheActiveSceneWhenTwoAreAlive) {
  Scene menu;
  Tower* inMenu = menu.CreateGameObject("a")->AddComponent<Tower>();
  Scene islands;
  Tower* inIslands = islands.CreateGameObject("b")->AddComponent<Tower>();
  menu.MakeActive();
  EXPECT_EQ(Tower::Instance(), inMenu);
  islands.MakeActive();
  EXPECT_EQ(Tower::Instance(), inIslands);
  menu.MakeActive();
  EXPECT_EQ(Tower::Instance(), inMenu);
  islands.Tick(0.016f);  // a frame makes its scene active
  EXPECT_EQ(Tower::Instance(), inIslands);

  Scene empty;  // active and holding none: nothing, not the other scene's
  EXPECT_EQ(Tower::Instance(), nullptr);
}

TEST(SharedEnums, MemberNamesBothWays) {
  EXPECT_EQ(ToString(RunWayName::Wind_Turbine), "Wind_Turbine");
  EXPECT_EQ(ToString(ItemName::Batteries), "Batteries");
  EXPECT_EQ(ToString(PartName::VStabilizer), "VStabilizer");
  EXPECT_EQ(ToString(AirplaneState::Takeoff), "Takeoff");
  EXPECT_EQ(Parse<RunWayName>("Foggy_Island"), RunWayName::Foggy_Island);
  EXPECT_EQ(Parse<PartName>("none"), PartName::none);
  EXPECT_EQ(Parse<ItemName>("medicine"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(ToString(static_cast<RunWayName>(9)), "9");
  // The stored numbers.
  EXPECT_EQ(static_cast<int>(RunWayName::Island_Hub), 3);
  EXPECT_EQ(static_cast<int>(ItemName::Lumber), 2);
  EXPECT_EQ(static_cast<int>(PartName::Wing), 5);
}

}  // namespace
}  // namespace sky
