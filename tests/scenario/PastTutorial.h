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

using Exec = std::function<Json(const std::string&)>;

// The day's reward, where it greets the run: collected, then closed.
inline void CollectTheDaysReward(const Exec& exec) {
  if (ShownIn(exec(R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"))) {
    exec(R"({"cmd":"advance","seconds":1.5})");  // it grows in
    exec(R"({"cmd":"press","target":"DailyRewardManager.collectButton"})");
    exec(R"({"cmd":"advance","seconds":1.5})");
    exec(R"({"cmd":"press","target":"DailyRewardManager.CloseBtn"})");
    exec(R"({"cmd":"advance","seconds":1.0})");
  }
}

// Out of the hangar, where a run past the tutorial opens: the starter's first parts, then the
// ready-to-fly button.
inline void LeaveTheHangar(const Exec& exec) {
  if (ShownIn(exec(R"({"cmd":"get","target":"GameManager.EditCamera"})"))) {
    exec(R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})");
    exec(R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})");
    exec(R"({"cmd":"advance","seconds":1.0})");
  }
}

// The tutorial stored as done and the game started again, two frames on.
inline void StartPastTheTutorial(const Exec& exec) {
  exec(R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})");
  exec(R"({"cmd":"restart"})");
  exec(R"({"cmd":"frames","n":2})");
}

inline void LeaveTheFirstRun(const Exec& exec) {
  StartPastTheTutorial(exec);
  CollectTheDaysReward(exec);
  LeaveTheHangar(exec);
}

}  // namespace sky::test
