// The player's own settings played as a player would on an upright phone: the settings panel's
// text size, left-handed and calm-motion cells tapped where they are drawn, each taking effect and
// stored the moment it changes (no Save), and all of them back, and applied, when the game starts
// again on the same data folder. In the left-handed layout the throttle and the stick are dragged
// where they now stand, and the plane answers both.
#include "driven_run.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

constexpr const char* kSettingsFace = "FrontCanvas/Settings/Panel/Face/";

AppOptions Phone() {
  AppOptions o;
  o.windowWidth = 1080;
  o.windowHeight = 2340;
  o.sceneName = "islands";
  return o;
}

// The control the screen shows at `path`, or null.
Json ControlAt(const Json& screen, const std::string& path) {
  for (const Json& c : screen["controls"])
    if (c["path"] == path) return c;
  return nullptr;
}

struct Point {
  float x = 0, y = 0;
};
Point CentreOf(const Json& control) {
  const Json& r = control["rect"];
  return {r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
}

struct SettingsRun : test::DrivenRun {
  SettingsRun() : DrivenRun(Phone()) {}

  // Taps the control at `path` at the middle of where it is drawn; it must take taps.
  void TapControl(const std::string& checkpoint, const std::string& path) {
    const Json control = ControlAt(Do(checkpoint, R"({"cmd":"screen"})"), path);
    ASSERT_TRUE(control.is_object()) << checkpoint << ": " << path << " is not on the screen";
    ASSERT_TRUE(control["takesTaps"].get<bool>()) << checkpoint << ": " << path << " takes no taps";
    const Point c = CentreOf(control);
    const Json took =
        Do(checkpoint, R"({"cmd":"tap","x":)" + std::to_string(c.x) + R"(,"y":)" + std::to_string(c.y) + "}");
    ASSERT_TRUE(took["took"].is_object()) << checkpoint << ": " << took.dump();
    EXPECT_EQ(took["took"]["path"], path) << checkpoint;
  }
  void OpenSettings(const std::string& checkpoint) {
    TapControl(checkpoint, "Canvas/Flight/SettingsBtn");
    Advance(checkpoint, 0.8);  // it grows in
  }
  // The text shown inside the control at `path`.
  std::string TextIn(const std::string& checkpoint, const std::string& path) {
    const Json screen = Do(checkpoint, R"({"cmd":"screen"})");
    const Json control = ControlAt(screen, path);
    if (!control.is_object()) return "";
    const Point c = CentreOf(control);
    for (const Json& t : screen["texts"]) {
      const Json& r = t["rect"];
      if (c.x >= r[0].get<float>() && c.x <= r[0].get<float>() + r[2].get<float>() && c.y >= r[1].get<float>() &&
          c.y <= r[1].get<float>() + r[3].get<float>())
        return t["text"].get<std::string>();
    }
    return "";
  }
  // Whether the control's middle is on the right half of the screen.
  bool OnTheRight(const std::string& checkpoint, const std::string& path) {
    const Json control = ControlAt(Do(checkpoint, R"({"cmd":"screen"})"), path);
    EXPECT_TRUE(control.is_object()) << checkpoint << ": " << path;
    return control.is_object() && CentreOf(control).x > 540.0f;
  }
};

TEST(PlayerSettings, EachCellTappedTakesEffectAtOnceIsStoredWithoutSaveAndComesBackAfterARestart) {
  SettingsRun run;
  run.LeaveTheFirstRun();
  EXPECT_EQ(run.Pref("fresh", "TextSize"), nullptr) << "nothing stored before the player chooses";
  EXPECT_FALSE(run.OnTheRight("right hand", "Canvas/Flight/Joystick"));
  EXPECT_TRUE(run.OnTheRight("right hand", "Canvas/Flight/ThrottleSlider"));
  run.OpenSettings("open");

  // Text size cycles 100 -> 125 -> 150 -> 100 -> 125: applied to the screen, shown, and stored.
  const std::string textSize = std::string(kSettingsFace) + "TextSizeRow/Choice";
  EXPECT_EQ(run.TextIn("at first", textSize), "100%");
  for (int expected : {125, 150, 100, 125}) {
    const std::string at = "text size " + std::to_string(expected);
    run.TapControl(at, textSize);
    EXPECT_EQ(run.Get(at, "PlayerSettings.textSize"), expected);
    EXPECT_FLOAT_EQ(run.Get(at, "PlayerSettings.appliedTextScale").get<float>(), expected / 100.0f) << at;
    EXPECT_EQ(run.Pref(at, "TextSize"), expected) << at;
    EXPECT_EQ(run.TextIn(at, textSize), std::to_string(expected) + "%");
  }

  // Left-handed: the stick goes right and the throttle left while the panel is still open.
  run.TapControl("left hand", std::string(kSettingsFace) + "LeftHandedRow/Switch");
  EXPECT_EQ(run.Pref("left hand", "LeftHanded"), 1);
  run.Frames("left hand", 1);
  EXPECT_TRUE(run.OnTheRight("left hand", "Canvas/Flight/Joystick"));
  EXPECT_FALSE(run.OnTheRight("left hand", "Canvas/Flight/ThrottleSlider"));
  EXPECT_FALSE(run.Shown("left hand", "PlayerSettings.leftHandedOffState"));

  run.TapControl("calm", std::string(kSettingsFace) + "CalmMotionRow/Switch");
  EXPECT_EQ(run.Pref("calm", "CalmMotion"), 1);
  EXPECT_EQ(run.Get("calm", "PlayerSettings.appliedCalmMotion"), true);

  // Cancel undoes unsaved sound switches only: the player's settings stay as chosen.
  run.TapControl("cancel", std::string(kSettingsFace) + "CancelBtn");
  run.Advance("cancel", 0.5);
  EXPECT_EQ(run.Pref("after cancel", "TextSize"), 125);
  EXPECT_EQ(run.Get("after cancel", "PlayerSettings.leftHanded"), true);

  run.Do("restart", R"({"cmd":"restart"})");
  run.Frames("restart", 2);
  EXPECT_EQ(run.Get("restarted", "PlayerSettings.textSize"), 125);
  EXPECT_FLOAT_EQ(run.Get("restarted", "PlayerSettings.appliedTextScale").get<float>(), 1.25f);
  EXPECT_EQ(run.Get("restarted", "PlayerSettings.appliedCalmMotion"), true);
  test::CollectTheDaysReward([&](const std::string& line) { return run.Do("restarted", line); });
  test::LeaveTheHangar([&](const std::string& line) { return run.Do("restarted", line); });
  EXPECT_TRUE(run.OnTheRight("restarted", "Canvas/Flight/Joystick"));
  EXPECT_FALSE(run.OnTheRight("restarted", "Canvas/Flight/ThrottleSlider"));
  run.OpenSettings("restarted");
  EXPECT_EQ(run.TextIn("restarted", textSize), "125%");
  EXPECT_FALSE(run.Shown("restarted", "PlayerSettings.calmMotionOffState"));
}

TEST(PlayerSettings, AStoredSettingThatIsNotAChoiceStartsAtItsDefault) {
  SettingsRun run;
  run.Do("bad size", R"({"cmd":"prefs_set","key":"TextSize","int":175})");
  run.Do("bad size", R"({"cmd":"restart"})");
  run.Frames("bad size", 2);
  EXPECT_EQ(run.Get("bad size", "PlayerSettings.textSize"), 100);
  EXPECT_FLOAT_EQ(run.Get("bad size", "PlayerSettings.appliedTextScale").get<float>(), 1.0f);
  run.Do("asked for another", R"({"cmd":"call","target":"PlayerSettings.SetTextSize","args":[90]})");
  EXPECT_EQ(run.Get("asked for another", "PlayerSettings.textSize"), 100) << "90 is not a choice";
}

TEST(PlayerSettings, TheMirroredThrottleAndStickFlyThePlane) {
  SettingsRun run;
  run.LeaveTheFirstRun();
  run.Do("left hand", R"({"cmd":"call","target":"PlayerSettings.ToggleLeftHanded"})");
  run.Frames("left hand", 1);
  const Json screen = run.Do("mirrored", R"({"cmd":"screen"})");
  const Json throttle = ControlAt(screen, "Canvas/Flight/ThrottleSlider");
  const Json stick = ControlAt(screen, "Canvas/Flight/Joystick");
  ASSERT_TRUE(throttle.is_object() && stick.is_object()) << screen.dump();
  ASSERT_LT(CentreOf(throttle).x, 540.0f) << "the throttle stands on the left";
  ASSERT_GT(CentreOf(stick).x, 540.0f) << "the stick stands on the right";

  // The lever pushed from its foot to its top: full throttle, and the plane takes off.
  const Json& t = throttle["rect"];
  const float tx = t[0].get<float>() + t[2].get<float>() * 0.5f;
  const float bottom = t[1].get<float>() + t[3].get<float>() - 8.0f, top = t[1].get<float>() + 8.0f;
  const Json drag =
      run.Do("throttle", R"({"cmd":"drag","from":[)" + std::to_string(tx) + "," + std::to_string(bottom) +
                             R"(],"to":[)" + std::to_string(tx) + "," + std::to_string(top) + R"(],"seconds":0.5})");
  EXPECT_EQ(drag["took"]["path"], "Canvas/Flight/ThrottleSlider") << drag.dump();
  EXPECT_GT(run.Get("throttle", "SimpleAirPlaneController.throttleInput").get<float>(), 0.9f);
  run.Advance("take off", 4.0);
  EXPECT_EQ(run.Get("take off", "SimpleAirPlaneController.airplaneState"), "Flying");

  // The stick held to the right banks the plane right.
  const Point c = CentreOf(stick);
  const float reach = stick["rect"][2].get<float>() * 0.45f;
  run.Do("stick", R"({"cmd":"drag","from":[)" + std::to_string(c.x) + "," + std::to_string(c.y) + R"(],"to":[)" +
                      std::to_string(c.x + reach) + "," + std::to_string(c.y) + R"(],"seconds":0.3,"hold":true})");
  run.Advance("stick held", 0.5);
  EXPECT_GT(run.Get("stick held", "SimpleAirPlaneController.inputH").get<float>(), 0.5f);
  run.Do("let go", R"({"cmd":"release"})");
  run.Frames("let go", 2);
  EXPECT_NEAR(run.Get("let go", "SimpleAirPlaneController.inputH").get<float>(), 0.0f, 0.05f);
}

// Calm motion: a popup appears at its full size with no overshoot, where it otherwise grows in
// past its size and back.
TEST(PlayerSettings, CalmMotionShowsPanelsWithoutTheBounce) {
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "as made");
    SettingsRun run;
    run.LeaveTheFirstRun();
    if (calm) run.Do("calm", R"({"cmd":"call","target":"PlayerSettings.ToggleCalmMotion"})");
    run.Press("open", "Canvas/Flight/PauseBtn");
    float largest = 0.0f;
    int framesToFull = -1;
    for (int f = 0; f < 40; ++f) {
      run.Frames("growing", 1);
      const float s =
          run.Get("growing", "PopupUI[gameObject.name=Pause].popupPanel.transform.localScale")[0].get<float>();
      largest = std::max(largest, s);
      if (framesToFull < 0 && s >= 0.999f) framesToFull = f;
    }
    if (calm) {
      EXPECT_LE(largest, 1.0001f);
      EXPECT_GE(framesToFull, 0);
      EXPECT_LE(framesToFull, 5) << "the panel stands at its size right after its delay";
    } else {
      EXPECT_GT(largest, 1.02f) << "the panel grows past its size";
    }
  }
}

}  // namespace
}  // namespace sky
