/*
 * Casts rays straight down from four points of the flight-test scene with the plane's own mask and
 * prints what each one meets; only the scene build is asserted.
 */
#include "engine/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"
#include "game/flight/SimpleAirPlaneController.h"
#include <gtest/gtest.h>
namespace sky {
TEST(FlightDbg, Ray) {
  Scene scene{1};
  std::string e;
  ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{test::AssetDir()}, e));
  test::RunFrames(scene, 2);
  for (Vec3 o : {Vec3(800, 3, 700), Vec3(0, 3, 700), Vec3(0, 8, 0), Vec3(100, 3, 100)}) {
    RaycastHit hit;
    // Rays are 10 units long: from height 3 they reach -7, from 8 they reach -2.
    auto* p = scene.FindObjectOfType<SimpleAirPlaneController>(); bool h = Physics::Raycast(scene, o, Vec3(0, -1, 0), hit, 10.0f, p->mask); printf("mask %x layer %d\n", p->mask, scene.Find("Sea")->layer());
    printf("ray from %.0f %.0f %.0f: %d %s %.2f\n", o.x, o.y, o.z, h, h ? hit.gameObject->name.c_str() : "-", hit.distance);
  }
}
}
