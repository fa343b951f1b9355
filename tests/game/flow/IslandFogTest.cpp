// The foggy island's thicker fog: how much of it applies by distance, and that it only shapes
// a fog the modes have switched on.
#include "engine/Scene.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/IslandFog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(IslandFog, ThickensTowardTheIslandAndLeavesAnOffFogAlone) {
  Scene scene(1);
  GameObject* viewer = scene.CreateGameObject("Camera");
  IslandFog* fog = scene.CreateGameObject("Fog")->AddComponent<IslandFog>();
  fog->viewer = Ref<Transform>(&viewer->transform());
  fog->centre = Vec3(-100.0f, 5.0f, 100.0f);
  fog->radius = 260.0f;
  fog->coreRadius = 90.0f;
  fog->seaDensity = 0.002f;
  fog->islandDensity = 0.006f;
  RenderSettings& rs = scene.System<RenderSettings>();
  struct Case {
    const char* where;
    Vec3 at;
    float density;
  };
  const Case cases[] = {
      {"far out at sea", Vec3(400.0f, 50.0f, -500.0f), 0.002f},
      {"at the edge", Vec3(160.0f, 50.0f, 100.0f), 0.002f},
      {"half way in", Vec3(-100.0f + 175.0f, 80.0f, 100.0f), 0.004f},
      {"over the island, high up", Vec3(-100.0f, 300.0f, 140.0f), 0.006f},
  };
  rs.fog = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    viewer->transform().SetPosition(c.at);
    test::RunFrames(scene, 1);
    EXPECT_NEAR(rs.fogDensity, c.density, 1e-6f);
  }
  // In the hangar the fog is off: the island does not switch it back or touch it.
  rs.fog = false;
  rs.fogDensity = 0.123f;
  test::RunFrames(scene, 1);
  EXPECT_FALSE(rs.fog);
  EXPECT_FLOAT_EQ(rs.fogDensity, 0.123f);
}

}  // namespace
}  // namespace sky
