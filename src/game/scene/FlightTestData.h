#pragma once
// The flight-test scene as the designer lays it out (assets/data/flighttest.json): the open
// sea, the sun, the airports (the plane starts on the first) with their shared approach, and
// the portrait flight panel. Read strictly (see DataFile.h).
#include "game/core/Enums.h"
#include "game/scene/AirportBuilder.h"
#include "game/scene/DataFile.h"
#include "game/scene/WorldData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

struct TestAirportData {
  SKY_RECORD(TestAirportData)
  std::string objectName;
  RunWayName runwayName = RunWayName::None;
  TutorialRole tutorialRole = TutorialRole::None;
  std::string displayName;
  Vec3 runwayPosition{0.0f};  // centre of the runway's top
  Color buildingColor;
  template <typename V>
  static void Fields(V& v) {
    v("objectName", &TestAirportData::objectName);
    v("runwayName", &TestAirportData::runwayName);
    v("tutorialRole", &TestAirportData::tutorialRole);
    v("displayName", &TestAirportData::displayName);
    v("runwayPosition", &TestAirportData::runwayPosition);
    v("buildingColor", &TestAirportData::buildingColor);
  }
};

struct FlightTestData {
  SKY_RECORD(FlightTestData)
  SeaData sea;
  Vec3 sunAngles{0.0f};  // the sun's direction, Euler degrees
  std::vector<TestAirportData> airports;
  ApproachData approach;
  FlightPanelLayout flightPanel;
  template <typename V>
  static void Fields(V& v) {
    v("sea", &FlightTestData::sea);
    v("sunAngles", &FlightTestData::sunAngles);
    v("airports", &FlightTestData::airports);
    v("approach", &FlightTestData::approach);
    v("flightPanel", &FlightTestData::flightPanel);
  }

  static std::filesystem::path File(const std::filesystem::path& assetDir) {
    return assetDir / "data" / "flighttest.json";
  }
  static bool Parse(std::string_view text, std::string_view fileName, FlightTestData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, FlightTestData& out, std::string& error);
};

}  // namespace sky
