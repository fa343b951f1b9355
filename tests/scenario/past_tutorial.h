#pragma once
// For scenarios about the game after its first run: the tutorial stored as done, the game
// started again, the day's reward that greets such a run collected and closed, and the plane
// taken out of the hangar (where every run past the tutorial opens) with the starter's first
// parts, by the ready-to-fly button. `exec` runs one driver line and returns its answer.
#include "app/automation/ScriptDriver.h"

#include <functional>
#include <string>

namespace sky::test {

// Whether the object a `get` answered (wrapped in its answer or not) is shown.
inline bool ShownIn(const Json& answer) {
  const Json& v = answer.contains("value") ? answer["value"] : answer;
  return v.is_object() && v.value("active", false);
}

inline void LeaveTheFirstRun(const std::function<Json(const std::string&)>& exec) {
  exec(R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})");
  exec(R"({"cmd":"restart"})");
  exec(R"({"cmd":"frames","n":2})");
  if (ShownIn(exec(R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"))) {
    exec(R"({"cmd":"advance","seconds":1.5})");  // it grows in
    exec(R"({"cmd":"press","target":"DailyRewardManager.collectButton"})");
    exec(R"({"cmd":"advance","seconds":1.5})");
    exec(R"({"cmd":"press","target":"DailyRewardManager.CloseBtn"})");
    exec(R"({"cmd":"advance","seconds":1.0})");
  }
  if (ShownIn(exec(R"({"cmd":"get","target":"GameManager.EditCamera"})"))) {
    exec(R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})");
    exec(R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
    exec(R"({"cmd":"advance","seconds":1.0})");
  }
}

}  // namespace sky::test
