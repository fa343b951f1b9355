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
  // The island and buildings drawn as plain blocks from the runway centre: each airport its
  // own look (the hospital its red cross).
  std::vector<BlockData> dressing;
  template <typename V>
  static void Fields(V& v) {
    v("objectName", &TestAirportData::objectName);
    v("runwayName", &TestAirportData::runwayName);
    v("tutorialRole", &TestAirportData::tutorialRole);
    v("displayName", &TestAirportData::displayName);
    v("runwayPosition", &TestAirportData::runwayPosition);
    v("dressing", &TestAirportData::dressing);
  }
};

// The flight-test's colours: the open sea, the sky the camera clears to, the runways'
// markings and the plane of blocks.
struct FlightTestLook {
  SKY_RECORD(FlightTestLook)
  Color sea;
  Color sky;
  RunwayMarksLook runway;
  BlockPlaneLook plane;
  template <typename V>
  static void Fields(V& v) {
    v("sea", &FlightTestLook::sea);
    v("sky", &FlightTestLook::sky);
    v("runway", &FlightTestLook::runway);
    v("plane", &FlightTestLook::plane);
  }
};

struct FlightTestData {
  SKY_RECORD(FlightTestData)
  SeaData sea;
  Vec3 sunAngles{0.0f};  // the sun's direction, Euler degrees
  FlightTestLook look;
  FlightSetupData flight;
  std::vector<TestAirportData> airports;
  ApproachData approach;
  FlightPanelLayout flightPanel;
  template <typename V>
  static void Fields(V& v) {
    v("sea", &FlightTestData::sea);
    v("sunAngles", &FlightTestData::sunAngles);
    v("look", &FlightTestData::look);
    v("flight", &FlightTestData::flight);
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
