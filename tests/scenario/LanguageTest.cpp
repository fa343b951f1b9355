// The language as a player meets it: the device's at the start, the settings' Language row
// changing it at once (mid-flight too, with nothing lost), the choice kept over a restart.
#include "DrivenRun.h"
#include "game/core/Strings.h"

namespace sky {
namespace {

AppOptions OnDevice(const char* locale) {
  AppOptions o;
  o.sceneName = "islands";
  if (locale) o.deviceLocales = {locale};
  return o;
}

struct LanguageRun : test::DrivenRun {
  using DrivenRun::DrivenRun;
  ~LanguageRun() {
    // The next suite's readers expect English.
    std::string error;
    EXPECT_TRUE(Strings::Use(test::AssetDir(), "en", error)) << error;
  }
  std::string Hint(const std::string& checkpoint) { return Do(checkpoint, R"({"cmd":"state"})")["hint"]; }
};

TEST(Language, TheDeviceLanguageIsSpokenFromTheStartAndEnglishWhereNoneIsShipped) {
  struct Case {
    const char* locale;
    const char* hint;
    const char* language;
  } cases[] = {
      {"es-ES", "Elige tu avión", "es"}, {"fr-FR", "Choose your plane", "en"}, {nullptr, "Choose your plane", "en"}};
  for (const Case& c : cases) {
    LanguageRun run(OnDevice(c.locale));
    run.Frames("start", 30);
    EXPECT_EQ(run.Hint("the first hint"), c.hint) << (c.locale ? c.locale : "no locale");
    EXPECT_EQ(run.Get("language", "LanguageSwitch.language"), c.language);
    EXPECT_TRUE(run.Pref("nothing chosen yet", "Language").is_null() ||
                run.Pref("nothing chosen yet", "Language") == "")
        << "following the device stores nothing";
  }
}

TEST(Language, TheLanguageRowChangesEveryTextAtOnceAndTheChoiceOutlivesARestart) {
  LanguageRun run(OnDevice("en-GB"));
  run.Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
  run.LeaveTheFirstRun();  // on the hub's runway, out of the hangar
  run.TakeOff("in the air", 3.0);
  const Json before = run.Do("flying", R"({"cmd":"state"})");
  // The settings popup from the flight panel, then its Language row.
  run.Press("settings", "Canvas/Flight/SettingsBtn");
  run.Advance("the popup opens", 0.8);
  ASSERT_EQ(run.Get("row", "LanguageSwitch.label"), "English");
  run.Press("to Spanish", "FrontCanvas/Settings/Panel/Face/LanguageRow/Choice");
  run.Frames("said again", 2);
  EXPECT_EQ(run.Get("row", "LanguageSwitch.label"), "Español");
  EXPECT_EQ(run.Pref("stored at once", "Language"), "es");
  // Texts read from the data before the change, on the open panel and on the flight's panel.
  const Json screen = run.Do("the screen", R"({"cmd":"screen"})");
  std::vector<std::string> shown;
  for (const Json& t : screen["texts"]) shown.push_back(t["text"]);
  for (const char* spanish : {"Ajustes", "Sonido", "Idioma", "Guardar", "Cancelar", "TURBO", "FRENO", "PEDIDOS"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), spanish), shown.end()) << spanish;
  for (const char* english : {"Settings", "Sound", "Language", "Save", "Cancel", "BRAKE", "ORDERS"})
    EXPECT_EQ(std::find(shown.begin(), shown.end(), english), shown.end()) << english;
  // The flight went on: still in the air, the same cash and fuel left.
  const Json after = run.Do("still flying", R"({"cmd":"state"})");
  EXPECT_EQ(run.Get("flying", "SimpleAirPlaneController.airplaneState"), "Flying");
  EXPECT_EQ(after["cash"], before["cash"]);
  EXPECT_EQ(after["mode"], before["mode"]);
  EXPECT_EQ(after["planeState"], before["planeState"]);
  run.Press("close", "FrontCanvas/Settings/Panel/Face/SaveBtn");
  run.Advance("flying on", 1.0);
  EXPECT_EQ(run.Get("flying on", "SimpleAirPlaneController.airplaneState"), "Flying");
  // A panel hidden at the change, built in English, shows in Spanish when it opens later.
  run.Press("the order screen", "Canvas/Flight/OrdersBtn");
  run.Frames("open", 2);
  const Json orders = run.Do("the order screen", R"({"cmd":"screen"})");
  std::vector<std::string> listed;
  for (const Json& t : orders["texts"]) listed.push_back(t["text"]);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Pedidos"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "Orders"), listed.end());

  // The choice wins over the device's language after a restart.
  run.Do("restart", R"({"cmd":"restart"})");
  run.Frames("again", 30);
  EXPECT_EQ(run.Get("after the restart", "LanguageSwitch.language"), "es");
  // And back: the row steps on through the shipped languages, wrapping round.
  ASSERT_TRUE(run.Do("next", R"({"cmd":"call","target":"LanguageSwitch.Choose","args":["en"]})").get<bool>());
  EXPECT_EQ(run.Pref("stored", "Language"), "en");
  EXPECT_FALSE(run.Do("unknown", R"({"cmd":"call","target":"LanguageSwitch.Choose","args":["xx"]})").get<bool>());
  EXPECT_EQ(run.Get("unchanged", "LanguageSwitch.language"), "en");
}

// The hangar's words come from the language too: a locked part's tile says so in Spanish.
TEST(Language, TheHangarsLockedTileSpeaksTheLanguage) {
  LanguageRun run(OnDevice("es-ES"));
  run.Do("no interstitials", R"({"cmd":"ads","interstitial":"nofill"})");
  test::StartPastTheTutorial([&run](const std::string& line) { return run.Do("past the tutorial", line); });
  test::CollectTheDaysReward([&run](const std::string& line) { return run.Do("the day's reward", line); });
  run.Advance("in the hangar", 1.0);
  run.Press("propellers", "Canvas/EditPanel/Kinds/Propeller/Button");
  run.Frames("the tiles", 2);
  std::vector<std::string> shown;
  const Json screen = run.Do("the tiles", R"({"cmd":"screen"})");
  for (const Json& t : screen["texts"]) shown.push_back(t["text"]);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "BLOQUEADO"), shown.end()) << Json(shown).dump();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "LOCKED"), shown.end());
}

}  // namespace
}  // namespace sky
