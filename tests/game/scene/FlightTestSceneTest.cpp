// The flight-test scene is built from its data file: each airport dressed by its own entry
// (whatever it is called), the plane tuned and the explosion drawn as the file says.
#include "engine/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/scene/DataFile.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace sky {
namespace {

// The shipped data files with flighttest.json edited.
void WriteAssets(const std::filesystem::path& dir, const std::function<void(Json&)>& edit) {
  std::filesystem::copy(test::AssetDir() / "data", dir / "data", std::filesystem::copy_options::recursive);
  Json j;
  {
    std::ifstream in(dir / "data" / "flighttest.json");
    j = Json::parse(in);
  }
  edit(j);
  std::ofstream(dir / "data" / "flighttest.json") << j.dump(2);
}

TEST(FlightTestScene, AirportsTheirLooksAndThePlanesTuningComeFromTheFile) {
  test::TempDir assets;
  WriteAssets(assets.path(), [](Json& j) {
    // The two airports trade identifiers, and the one with the cross is called otherwise: the
    // cross stays with its entry, not with the name Hospital.
    j["airports"][0]["runwayName"] = "Hospital";
    j["airports"][0]["tutorialRole"] = "Destination";
    j["airports"][1]["runwayName"] = "Island_Hub";
    j["airports"][1]["tutorialRole"] = "None";
    j["airports"][1]["objectName"] = "Clinic";
    j["flight"]["handling"]["gravityMultiplier"] = 3;
    j["flight"]["handling"]["turboOverheatOver"] = 40;
    j["flight"]["explosion"]["fire"]["particleCount"] = 12;
    j["flight"]["explosion"]["smoke"]["gravity"] = -2.5;
  });
  ResetRunState();
  Scene scene{1};
  std::string error;
  ASSERT_TRUE(BuildScene("flight-test", scene, SceneContext{assets.path()}, error)) << error;

  GameObject* clinic = scene.Find("Clinic");
  GameObject* hub = scene.Find("Island_Hub");
  ASSERT_TRUE(clinic && hub);
  EXPECT_TRUE(clinic->transform().Find("Cross"));
  EXPECT_FALSE(hub->transform().Find("Cross")) << "the airport now named Hospital drew a cross of its own";
  const Runway* hospital = hub->GetComponentInChildren<Runway>();
  ASSERT_TRUE(hospital);
  EXPECT_EQ(hospital->runwayName, RunWayName::Hospital);

  const SimpleAirPlaneController* plane = scene.FindObjectOfType<SimpleAirPlaneController>();
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->gravityMultiplier, 3.0f);
  EXPECT_EQ(plane->turboOverheatOver, 40.0f);
  ASSERT_TRUE(plane->ExplosionEffect);
  const ParticleEffect* fire = plane->ExplosionEffect->GetComponent<ParticleEffect>();
  Transform* smokeAt = plane->ExplosionEffect->transform().Find("Smoke");
  ASSERT_TRUE(fire && smokeAt);
  EXPECT_EQ(fire->particleCount, 12);
  EXPECT_EQ(smokeAt->gameObject().GetComponent<ParticleEffect>()->gravity, -2.5f);
}

}  // namespace
}  // namespace sky
