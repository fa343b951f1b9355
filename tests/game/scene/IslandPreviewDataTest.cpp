// The island preview's data file is read strictly: the shipped file loads, and a missing,
// unknown or unusable value is refused naming the file and the place.
#include "game/scene/IslandPreviewScene.h"

#include "support/DataEdits.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(IslandPreviewData, TheShippedFileLoadsAndABadValueNamesItsPlace) {
  std::string text;
  std::string error;
  ASSERT_TRUE(data::ReadText(IslandPreviewData::File(test::AssetDir()), text, error)) << error;
  IslandPreviewData shipped;
  ASSERT_TRUE(IslandPreviewData::Parse(text, "preview.json", shipped, error)) << error;
  EXPECT_GT(shipped.flight.speed, 0.0f);

  const test::TextEdit cases[] = {
      {"\"radius\": 260", "\"radius\": 100", "preview.json: flight.radius: must lie in radiusRange, above 0"},
      {"\"altitude\": 42", "\"altitude\": 400", "preview.json: flight.altitude: must lie in altitudeRange"},
      {"\"idleShare\": 0.35", "\"idleShare\": 2", "preview.json: flight.idleShare: must be 0 to 1"},
      {"\"near\": 0.5", "\"near\": 0", "preview.json: camera.near: must be above 0 and below far"},
      {"\"discSize\": 128", "\"discSize\": 4", "preview.json: canvas.discSize: must be 8 to 512 pixels"},
      {"\"font\": 24", "\"font\": 400", "preview.json: title.font: a text size from 8 to 120"},
      {"\"rotorSpin\": 60,", "", "preview.json: top level: missing \"rotorSpin\""},
      {"\"lookAhead\"", "\"lookahead\"",
       "preview.json: follow.lookahead: unknown member (known: back, up, lookAhead, lookAbove)"},
      {"\"padColor\": [1, 1, 1, 0.35]", "\"padColor\": \"white\"",
       "preview.json: stick.padColor: expected a colour such as \"#FFB400\", got \"white\""},
  };
  test::ExpectEditsRefused<IslandPreviewData>(IslandPreviewData::File(test::AssetDir()), "preview.json", cases);
}

}  // namespace
}  // namespace sky
