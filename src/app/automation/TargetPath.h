#pragma once
// Targets of the automation driver: `Type.field`, `Type[field=value].field`, `Type[2].field`,
// deeper paths through fields, list indexes and list filters
// (`GameManager.currentPlane._parts[partName=Wing].myPartSet`).
#include "engine/Reflect.h"
#include "engine/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct PathSelector {
  bool isIndex = false;
  size_t index = 0;
  std::string filterPath;   // "runway.runwayName"
  std::string filterValue;  // "Hospital"
};

struct PathSegment {
  std::string name;
  std::vector<PathSelector> selectors;
};

// Splits a target into segments; false with a message on a malformed text.
bool ParseTargetPath(std::string_view text, std::vector<PathSegment>& out, std::string& error);

// Walks `segments[from..to)` from `start`; nullptr with a message naming the failing step.
CursorPtr WalkPath(CursorPtr start, const std::vector<PathSegment>& segments, size_t from, size_t to,
                   std::string& error);

// The first segment names a component type; the rest walks its fields. `upTo` limits how many
// segments are walked (the rest are left for the caller, e.g. an operation's name).
CursorPtr ResolveTarget(Scene& scene, const std::vector<PathSegment>& segments, size_t upTo, std::string& error);

// Whether a value read from the scene matches a filter's text (`Hospital`, `3`, `true`).
bool MatchesFilter(const Json& value, std::string_view text);

}  // namespace sky
