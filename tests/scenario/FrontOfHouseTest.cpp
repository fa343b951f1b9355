// The front of house played through the automation driver as a player would: the start menu's
// Play with its loading bar, the daily reward over two days with the settable clock, the
// settings switches kept across a restart, and the pause panel freezing the game.
#include "DrivenRun.h"

#include <gtest/gtest.h>

#include <map>

namespace sky {
namespace {

// A script step: the command, and the name its answer is checked under (empty: not checked).
struct Step {
  // Also the key of the answer in Play's map, so it must be unique within a script: a repeated
  // name would keep only the later answer.
  std::string checkpoint;
  // One JSON object on a single line. Play ends each command with a newline, and a newline inside
  // one would break the pairing of steps and answers.
  std::string command;
};

// Runs the steps on one run of the game from the start menu; the answers by checkpoint.
std::map<std::string, Json> Play(const std::vector<Step>& steps, int& status) {
  // The run lives only for this call, so nothing can be asked of the game afterwards: whatever a
  // test wants to check has to be a step of the script.
  AppOptions o;
  o.sceneName = "menu";  // where a person starting the game begins
  test::DrivenRun run(o);
  std::string script;
  // The whole script is put together before it runs, so no step can depend on the answer to an
  // earlier one.
  for (const Step& s : steps) script += s.command + "\n";
  std::vector<Json> lines;
  status = run.Script(script, lines);
  std::map<std::string, Json> answers;
  // Answers are matched to steps by position, the unnamed steps included: the third answer belongs
  // to the third step whether or not it is kept. The double bound covers a run that gives fewer or
  // more lines than there were steps.
  for (size_t i = 0; i < lines.size() && i < steps.size(); ++i)
    if (!steps[i].checkpoint.empty()) answers[steps[i].checkpoint] = lines[i];
  return answers;
}

// From the menu into the islands: Play, then the loading bar's two seconds.
std::vector<Step> PlayFromMenu(const std::string& tag) {
  // The tag goes in front of each checkpoint, so that the same road can be taken several times in
  // one script ("first.menu", "second.menu"). The two waits add up to 2.2 s, a little past the
  // bar's two seconds, before the game is asked for.
  return {{tag + ".menu", R"({"cmd":"get","target":"MainMenuController.mainMenu"})"},
          {tag + ".play", R"({"cmd":"press","path":"FrontCanvas/MainMenu/PlayBtn"})"},
          {"", R"({"cmd":"advance","seconds":1.0})"},
          {tag + ".halfway", R"({"cmd":"get","target":"MainMenuController.progressText"})"},
          {"", R"({"cmd":"advance","seconds":1.2})"},
          {tag + ".inGame", R"({"cmd":"get","target":"GameManager.enabled"})"}};
}

// The two vectors must be different ones: insert may not be given a range out of the vector it
// grows.
void Append(std::vector<Step>& to, const std::vector<Step>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(FrontOfHouse, MenuDailyRewardSettingsAndPause) {
  // The clock is set before the first frames, so the day does not depend on the machine's date.
  // The first day starts at 10:00.
  std::vector<Step> steps = {
      {"", R"({"cmd":"clock","utc":"2024-05-01T10:00:00Z"})"},
      {"", R"({"cmd":"frames","n":2})"},
  };
  Append(steps, PlayFromMenu("first"));
  // The flag is stored first and the restart follows, so the second start begins with the tutorial
  // already completed.
  Append(steps, {
                    // The tutorial is over (its steps are another scene's): the reward opens by itself.
                    {"", R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})"},
                    {"", R"({"cmd":"restart"})"},
                    {"", R"({"cmd":"frames","n":2})"},
                });
  Append(steps, PlayFromMenu("second"));
  // The order of the steps matters. The popup has 0.8 s to open before the early close is tried,
  // and the cash is read on both sides of the first collect. The second day's clock is put at
  // 07:59:59, less than 24 hours after the first collect at 10:00, and the 1.5 s that follow carry
  // it past 08:00, where the new reward is due.
  Append(steps, {
                    {"", R"({"cmd":"advance","seconds":0.8})"},
                    {"popupOpen", R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"},
                    {"closeWhileWaiting", R"({"cmd":"press","path":"FrontCanvas/DailyReward/Panel/Face/CloseBtn"})"},
                    {"cashBefore", R"({"cmd":"get","target":"CurrencyManager.currentCash"})"},
                    {"collect", R"({"cmd":"press","target":"DailyRewardManager.collectButton"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    {"cashAfter", R"({"cmd":"get","target":"CurrencyManager.currentCash"})"},
                    {"dayAfter", R"({"cmd":"prefs","key":"CurrentDayIndex"})"},
                    {"collectAgain", R"({"cmd":"press","target":"DailyRewardManager.collectButton"})"},
                    {"close", R"({"cmd":"press","path":"FrontCanvas/DailyReward/Panel/Face/CloseBtn"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    {"popupClosed", R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"},
                    // The next day, one second before the turn-over, and then past it.
                    {"", R"({"cmd":"clock","utc":"2024-05-02T07:59:59Z"})"},
                    {"", R"({"cmd":"frames","n":1})"},
                    {"countdown", R"({"cmd":"get","target":"DailyRewardManager.nextRewardTimerText"})"},
                    {"stillClosed", R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"},
                    {"", R"({"cmd":"advance","seconds":1.5})"},
                    {"reopened", R"({"cmd":"get","target":"DailyRewardManager.PopUp"})"},
                    {"", R"({"cmd":"advance","seconds":0.8})"},
                    {"collectDay2", R"({"cmd":"press","target":"DailyRewardManager.collectButton"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    {"cashDay2", R"({"cmd":"get","target":"CurrencyManager.currentCash"})"},
                    {"", R"({"cmd":"press","path":"FrontCanvas/DailyReward/Panel/Face/CloseBtn"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    // Past the tutorial the run opens in the hangar; the settings and pause buttons are on
                    // the flight panel, reached as a player does: the starter's first parts, then ready to fly.
                    {"inHangar", R"({"cmd":"get","target":"GameManager.EditCamera"})"},
                    {"", R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})"},
                    {"launch", R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})"},
                    {"", R"({"cmd":"advance","seconds":1.0})"},
                    {"flying", R"({"cmd":"get","target":"GameManager.UI"})"},
                    // Settings: music off, saved.
                    {"openSettings", R"({"cmd":"press","path":"Canvas/Flight/SettingsBtn"})"},
                    {"tapWhileGrowing", R"({"cmd":"press","path":"FrontCanvas/Settings/Panel/Face/MusicRow/Switch"})"},
                    {"", R"({"cmd":"advance","seconds":0.8})"},
                    {"frozenBySettings", R"({"cmd":"state"})"},
                    {"musicSwitch", R"({"cmd":"press","path":"FrontCanvas/Settings/Panel/Face/MusicRow/Switch"})"},
                    {"musicMuted", R"({"cmd":"get","target":"AudioSource[clip=music].mute"})"},
                    {"musicOffShown", R"({"cmd":"get","target":"SoundManager.musicOffState"})"},
                    {"save", R"({"cmd":"press","path":"FrontCanvas/Settings/Panel/Face/SaveBtn"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    {"storedMusic", R"({"cmd":"prefs","key":"MusicOn"})"},
                    {"afterSettings", R"({"cmd":"state"})"},
                    // Pause: frozen while open, running again after Resume.
                    {"openPause", R"({"cmd":"press","path":"Canvas/Flight/PauseBtn"})"},
                    {"", R"({"cmd":"advance","seconds":0.8})"},
                    {"paused", R"({"cmd":"state"})"},
                    {"resume", R"({"cmd":"press","path":"FrontCanvas/Pause/Panel/Face/ResumeBtn"})"},
                    {"", R"({"cmd":"advance","seconds":0.5})"},
                    {"resumed", R"({"cmd":"state"})"},
                    // A new start keeps the music off, in the menu and in the game.
                    {"", R"({"cmd":"restart"})"},
                    {"", R"({"cmd":"frames","n":2})"},
                    {"menuMusic", R"({"cmd":"get","target":"AudioSource[clip=music].mute"})"},
                });
  Append(steps, PlayFromMenu("third"));
  // Sound is asked for along with music to show that the music switch left the other setting
  // alone.
  Append(steps, {
                    {"gameMusicSwitch", R"({"cmd":"get","target":"SoundManager.isMusicOn"})"},
                    {"gameMusic", R"({"cmd":"get","target":"AudioSource[clip=music].mute"})"},
                    {"soundStillOn", R"({"cmd":"get","target":"SoundManager.isSoundOn"})"},
                });

  int status = 0;
  auto a = Play(steps, status);
  // A missing checkpoint fails by name here. EXPECT is used because ASSERT needs a function
  // returning void. An answer without a "value" field gives a null Json.
  auto value = [&](const std::string& name) {
    EXPECT_TRUE(a.count(name)) << name;
    return a[name].value("value", Json());
  };
  // An answer without an "ok" field counts as refused.
  auto ok = [&](const std::string& name) { return a[name].value("ok", false); };
  // Empty when the answer has no error, so comparing with a message also proves that the command
  // was refused.
  auto error = [&](const std::string& name) { return a[name].value("error", std::string()); };

  // The names are the tags given to PlayFromMenu above; a pass added there needs its tag here to
  // be checked.
  for (const char* run : {"first", "second", "third"}) {
    const std::string r = run;
    EXPECT_TRUE(value(r + ".menu")["active"].get<bool>()) << r;
    EXPECT_TRUE(ok(r + ".play")) << r;
    // One second is half of the bar's two, where an even bar would show 50%.
    EXPECT_EQ(value(r + ".halfway"), "75%") << r << ": halfway on the bar's curve";
    EXPECT_EQ(value(r + ".inGame"), true) << r << ": the islands are loaded";
  }

  EXPECT_TRUE(value("popupOpen")["active"].get<bool>());
  EXPECT_FALSE(ok("closeWhileWaiting"));
  EXPECT_EQ(error("closeWhileWaiting"), "not active") << "no closing before collecting";
  EXPECT_TRUE(ok("collect"));
  // The difference is compared, so the starting balance does not matter.
  EXPECT_FLOAT_EQ(value("cashAfter").get<float>() - value("cashBefore").get<float>(), 100.0f);
  EXPECT_EQ(value("dayAfter"), 1);
  EXPECT_EQ(error("collectAgain"), "not interactable");
  EXPECT_TRUE(ok("close"));
  EXPECT_FALSE(value("popupClosed")["active"].get<bool>());
  // From 07:59:59 to the turn-over at 08:00:00 is one second.
  EXPECT_EQ(value("countdown"), "Next reward in: 00:00:01");
  EXPECT_FALSE(value("stillClosed")["active"].get<bool>());
  EXPECT_TRUE(value("reopened")["active"].get<bool>()) << "a new day's reward opens the popup by itself";
  EXPECT_TRUE(ok("collectDay2"));
  // Measured from the balance after the first collect, so only the second day's reward counts.
  EXPECT_FLOAT_EQ(value("cashDay2").get<float>() - value("cashAfter").get<float>(), 150.0f) << "day two of the cycle";

  EXPECT_TRUE(value("inHangar")["active"].get<bool>());
  EXPECT_TRUE(ok("launch"));
  EXPECT_TRUE(value("flying")["active"].get<bool>()) << "the flight panel is back";
  EXPECT_TRUE(ok("openSettings"));
  // Pressed directly after opening, with no time advanced. Had this tap gone through, the later
  // one would have switched the music back on and the mute check below would fail.
  EXPECT_FALSE(ok("tapWhileGrowing")) << "taps wait until the popup has grown";
  // The default of -1 keeps an answer without a time scale from passing as frozen.
  EXPECT_FLOAT_EQ(a["frozenBySettings"].value("timeScale", -1.0f), 0.0f) << "the settings panel freezes the game";
  EXPECT_TRUE(ok("musicSwitch"));
  EXPECT_EQ(value("musicMuted"), true);
  EXPECT_TRUE(value("musicOffShown")["active"].get<bool>());
  EXPECT_TRUE(ok("save"));
  EXPECT_EQ(value("storedMusic"), 0);
  EXPECT_FLOAT_EQ(a["afterSettings"].value("timeScale", -1.0f), 1.0f) << "closed: running again";

  EXPECT_FLOAT_EQ(a["paused"].value("timeScale", -1.0f), 0.0f);
  EXPECT_TRUE(ok("resume"));
  EXPECT_FLOAT_EQ(a["resumed"].value("timeScale", -1.0f), 1.0f);

  // Read in the menu before Play is pressed, so the mute comes from the stored setting and not
  // from the game scene.
  EXPECT_EQ(value("menuMusic"), true);
  EXPECT_EQ(value("gameMusicSwitch"), false);
  EXPECT_EQ(value("gameMusic"), true);
  EXPECT_EQ(value("soundStillOn"), true);
  // Three taps are refused on purpose: the early close, the second collect and the tap on the
  // growing panel. The status covers the whole script and does not say which step failed, so the
  // steps that matter are checked by name.
  EXPECT_NE(status, 0) << "the refused taps count as failed commands";
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// The status is not checked: the last command is meant to fail.
TEST(FrontOfHouse, QuitEndsTheGame) {
  int status = 0;
  auto a = Play({{"quit", R"({"cmd":"press","path":"FrontCanvas/MainMenu/QuitBtn"})"},
                 {"frames", R"({"cmd":"frames","n":2})"},
                 {"after", R"({"cmd":"get","target":"MainMenuController.mainMenu"})"}},
                status);
  EXPECT_TRUE(a["quit"].value("ok", false));
  // Pressing the button is answered as an ordinary success; the end shows only in the answer to
  // the frames that follow.
  EXPECT_TRUE(a["frames"].value("quit", false)) << "the run ended during the frames";
  // The default of true means that only an explicit refusal passes.
  EXPECT_FALSE(a["after"].value("ok", true)) << "nothing left to ask";
}

}  // namespace
}  // namespace sky
