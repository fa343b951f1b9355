/*
 * Reads the flow tuning from text or from a file through the shared data-file readers, handing
 * both the same Check, so the same range rules go with the data whichever way it comes in.
 */
#include "game/scene/FlowData.h"

namespace sky {
namespace {

std::string Check(const FlowData& f) {
  for (const ReadoutData* r : {&f.altitude, &f.speed})
    if (!(r->step > 0.0f) || r->digitFont < 4 || r->digitFont > 200)
      return r == &f.altitude ? "altitude: step must be positive and digitFont between 4 and 200"
                              : "speed: step must be positive and digitFont between 4 and 200";
  // Written as negated comparisons so that a NaN fails too.
  if (!(f.fog.radius > f.fog.coreRadius) || !(f.fog.coreRadius >= 0.0f))
    return "fog: radius must exceed coreRadius >= 0";
  if (!(f.fog.islandDensity >= 0.0f && f.fog.islandDensity < 1.0f)) return "fog.islandDensity: must be in [0, 1)";
  return {};
}

}  // namespace

bool FlowData::Parse(std::string_view text, std::string_view fileName, FlowData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error, Check);
}

bool FlowData::Load(const std::filesystem::path& file, FlowData& out, std::string& error) {
  return LoadDataFile(file, out, error, Check);
}

}  // namespace sky
