/*
 * Checks that the services data file in the asset folder parses, and that single edits to it are
 * refused with an exact place in the message. The refusal cases start from the real file's text
 * and change one value, so that value alone can cause the error.
 */
#include "game/scene/ServicesBuilder.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sky {
namespace {

// A file that cannot be opened yields an empty string, which then shows up as a parse failure in
// the test.
std::string Shipped() {
  std::ifstream in(test::AssetDir() / "data" / "services.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the first match. If the text is not found the test fails here, so a case cannot go on
// quietly with unedited data after the file changes.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(ServicesDataFile, TheShippedFileLoads) {
  ServicesData d;
  std::string error;
  ASSERT_TRUE(ServicesData::Parse(Shipped(), "services.json", d, error)) << error;
  EXPECT_TRUE(d.adPacing.isTimeBaseAd);
  EXPECT_EQ(d.reminderDays.size(), 20u);
  EXPECT_EQ(d.adWarning.text.text, "Ad is coming in 3");
}

TEST(ServicesDataFile, BadValuesAreRefusedNamingFilePlaceAndReason) {
  struct Case {
    const char* from;
    const char* to;
    const char* error;
  };
  for (Case c :
       {Case{R"("AutoShowTime": 150)", R"("AutoShowTime": 3)",
             "services.json: adPacing.AutoShowTime: must be between 10 and 3600, got 3"},
        Case{R"("timeForEventAd": 45)", R"("timeForEventAd": "45")", "services.json: adPacing.timeForEventAd: "},
        Case{R"("reminderDays": [1, 2)", R"("reminderDays": [1, -2)",
             "services.json: reminderDays[1]: must be between 0 and 365, got -2"},
        Case{R"("isTimeBaseAd": true)", R"("isTimeBaseAd": true, "extra": 1)",
             "services.json: adPacing.extra: unknown member"},
        Case{R"("color": "#FFB400", "text": "services.interstitialReward.claim")",
             R"("color": "orange", "text": "services.interstitialReward.claim")",
             "services.json: interstitialReward.claim.color: "}}) {
    ServicesData d;
    // A marker value that differs from the file's 150, so a partly applied parse would be noticed.
    d.adPacing.AutoShowTime = 77;
    std::string error;
    EXPECT_FALSE(ServicesData::Parse(Replaced(Shipped(), c.from, c.to), "services.json", d, error)) << c.to;
    // A prefix match: cases whose expected text ends in a colon and space fix the file and place
    // but leave the reason's wording open.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(d.adPacing.AutoShowTime, 77) << "nothing changes on a refusal";
  }
}

}  // namespace
}  // namespace sky
