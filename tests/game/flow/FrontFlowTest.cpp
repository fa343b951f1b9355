/*
 * Drives the sound settings, pause panel, screen fit, main menu and logo shine components in
 * scenes built in memory, then checks their public fields and the services and systems they touch.
 * Where a component needs its fields filled before it starts, the test adds it to an inactive
 * object, fills them, and then activates the object. Frames are stepped by hand, so delays, tweens
 * and cycles run on simulated time. The sound tests share a fixture whose store and haptics device
 * outlive its scene, which lets one test play several starts of the game.
 */
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/flow/CustomLogoShine.h"
#include "game/flow/MainMenuController.h"
#include "game/flow/ResolutionHandler.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SoundManager.h"
#include "game/flow/SplashTrigger.h"
#include "game/flow/StopGame.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace sky {
namespace {

// ---- sound settings ----

// A sound manager with one effect source, one music source and the three "off" indicators.
struct SoundScene {
  // Held outside the scene so that a rebuild finds the same saved values, as a restart on one
  // device would.
  std::shared_ptr<KeyValueStore> store;
  // Kept across rebuilds too, so its pulse count runs on from one scene to the next.
  std::shared_ptr<NullHaptics> device = std::make_shared<NullHaptics>();
  std::unique_ptr<Scene> scene;
  SoundManager* sound = nullptr;
  AudioSource* effect = nullptr;
  AudioSource* music = nullptr;
  GameObject *soundOff = nullptr, *musicOff = nullptr, *vibrationOff = nullptr;

  // Takes the store from the caller so that a test can seed keys before the manager first reads
  // them.
  explicit SoundScene(std::shared_ptr<KeyValueStore> s) : store(std::move(s)) { Build(); }

  // Makes a complete new scene over the same store and device. The raw pointers are reassigned
  // here, so copies of them taken before a second call dangle.
  void Build() {
    // Destroys the old scene first. The assignment below on its own would construct the new scene
    // while the old one was still alive, and two managers would overlap on the shared store and
    // device.
    scene.reset();
    scene = std::make_unique<Scene>();
    scene->services().Set<KeyValueStore>(store);
    scene->services().Set<Haptics>(device);
    GameObject* e = scene->CreateGameObject("Engine");
    // The manager is given no pointer to either source. The tags are what set effects and music
    // apart, so changing one here breaks the mute checks.
    e->tag = "Sound";
    effect = e->AddComponent<AudioSource>();
    GameObject* m = scene->CreateGameObject("Music");
    m->tag = "Music";
    music = m->AddComponent<AudioSource>();
    soundOff = scene->CreateGameObject("SoundOff");
    musicOff = scene->CreateGameObject("MusicOff");
    vibrationOff = scene->CreateGameObject("VibrationOff");
    GameObject* go = scene->CreateGameObject("SoundManager");
    // Inactive until the three indicators are assigned, so that the manager does not come up with
    // empty references.
    go->SetActive(false);
    sound = go->AddComponent<SoundManager>();
    sound->soundOffState = Ref<GameObject>(soundOff);
    sound->musicOffState = Ref<GameObject>(musicOff);
    sound->vibrationOffState = Ref<GameObject>(vibrationOff);
    go->SetActive(true);
    test::RunFrames(*scene, 1);
  }
  // Asks the scene for the haptics service at the moment of the pulse. Calling device directly
  // would bypass whatever the manager has put in front of it, and the vibration switch would go
  // untested.
  void Pulse() {
    if (Haptics* h = scene->services().Get<Haptics>()) h->SoftImpact();
  }
};

TEST(SoundManager, FreshInstallHasEverythingOn) {
  SoundScene s(std::make_shared<MemoryKeyValueStore>());
  EXPECT_TRUE(s.sound->isSoundOn && s.sound->isMusicOn && s.sound->isVibrationOn);
  EXPECT_FALSE(s.effect->mute);
  EXPECT_FALSE(s.music->mute);
  EXPECT_FALSE(s.soundOff->activeSelf());
  EXPECT_FALSE(s.musicOff->activeSelf());
  EXPECT_FALSE(s.vibrationOff->activeSelf());
}

TEST(SoundManager, SavedSwitchesAreStoredAndAppliedAfterARestart) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  SoundScene s(store);
  s.sound->ToggleSound();
  s.sound->ToggleMusic();
  s.sound->ToggleVibration();
  EXPECT_TRUE(s.effect->mute);
  EXPECT_TRUE(s.music->mute);
  EXPECT_TRUE(s.soundOff->activeSelf() && s.musicOff->activeSelf() && s.vibrationOff->activeSelf());
  EXPECT_FALSE(store->HasKey("SoundOn")) << "toggles live in memory until saved";
  // Taken before saving because only the increase matters: other code may flush the store as well.
  const int flushes = store->FlushCount();
  s.sound->SaveSettings();
  // The fallback of -1 tells a missing key from a stored 0, which means off.
  EXPECT_EQ(store->GetInt("SoundOn", -1), 0);
  EXPECT_EQ(store->GetInt("MusicOn", -1), 0);
  EXPECT_EQ(store->GetInt("VibrationOn", -1), 0);
  EXPECT_GT(store->FlushCount(), flushes);

  s.Build();  // a new start on the same store
  EXPECT_FALSE(s.sound->isSoundOn || s.sound->isMusicOn || s.sound->isVibrationOn);
  EXPECT_TRUE(s.effect->mute);
  EXPECT_TRUE(s.music->mute);
  EXPECT_TRUE(s.soundOff->activeSelf() && s.musicOff->activeSelf() && s.vibrationOff->activeSelf());
  s.Pulse();
  EXPECT_EQ(s.device->Pulses(), 0) << "vibration off: no pulse reaches the device";
  s.sound->ToggleVibration();
  s.Pulse();
  // The count covers both scenes, so exactly 1 also shows that the muted pulse above was not
  // queued and delivered late.
  EXPECT_EQ(s.device->Pulses(), 1);
}

TEST(SoundManager, RevertGoesBackToWhatIsStored) {
  SoundScene s(std::make_shared<MemoryKeyValueStore>());
  s.sound->ToggleSound();
  s.sound->ToggleMusic();
  ASSERT_TRUE(s.effect->mute);
  // Nothing was saved, so the store has no switches to give back and reverting lands on the
  // defaults, which are on.
  s.sound->RevertSettings();
  EXPECT_TRUE(s.sound->isSoundOn);
  EXPECT_TRUE(s.sound->isMusicOn);
  EXPECT_FALSE(s.effect->mute);
  EXPECT_FALSE(s.music->mute);
  EXPECT_FALSE(s.soundOff->activeSelf());
}

TEST(SoundManager, AStoredStateOfTheWrongTypeReadsAsOn) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  // Zero as a float and "0" as text would both mean off if they were converted. Expecting on shows
  // that a value of another type counts as absent.
  store->SetFloat("SoundOn", 0.0f);
  store->SetString("MusicOn", "0");
  store->SetInt("VibrationOn", 7);  // a whole number but not a flag: only 1 is on
  SoundScene s(store);
  EXPECT_TRUE(s.sound->isSoundOn);
  EXPECT_TRUE(s.sound->isMusicOn);
  EXPECT_FALSE(s.sound->isVibrationOn);
  EXPECT_FALSE(s.effect->mute);
}

TEST(SoundManager, SourcesMadeLaterKeepTheirOwnMute) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("SoundOn", 0);
  SoundScene s(store);
  GameObject* late = s.scene->CreateGameObject("Late");
  late->tag = "Sound";
  AudioSource* src = late->AddComponent<AudioSource>();
  test::RunFrames(*s.scene, 2);
  EXPECT_FALSE(src->mute);
  // Sound starts off, so the first toggle turns it on and the second turns it off again. The
  // setting ends where it began, but the second pass has now muted the late source.
  s.sound->ToggleSound();
  s.sound->ToggleSound();
  EXPECT_TRUE(src->mute) << "the next mute pass finds it";
}

TEST(SoundManager, DestroyedManagerGivesTheDeviceBack) {
  SoundScene s(std::make_shared<MemoryKeyValueStore>());
  s.scene->Destroy(&s.sound->gameObject());
  test::RunFrames(*s.scene, 1);
  // Compares addresses: the lookup must return the very object the scene was built with, not
  // merely some haptics service.
  EXPECT_EQ(s.scene->services().Get<Haptics>(), s.device.get());
}

// ---- pausing panel ----

struct PauseCase {
  // Time scale set before the panel opens. The other two fields are the scale expected once the
  // delay has had its chance to end, and right after closing.
  float startScale;
  float expectedWhileOpen;
  float expectedAfterClose;
};

class StopGameFreeze : public ::testing::TestWithParam<PauseCase> {};

TEST_P(StopGameFreeze, FreezesAfterItsDelayAndUnfreezesOnlyWhatItFroze) {
  const PauseCase c = GetParam();
  Scene scene;
  GameObject* panel = scene.CreateGameObject("Pause");
  panel->SetActive(false);
  StopGame* stop = panel->AddComponent<StopGame>();
  stop->delay1 = 0.2f;
  scene.time().timeScale = c.startScale;
  panel->SetActive(true);
  test::RunFor(scene, 0.1);
  EXPECT_FLOAT_EQ(scene.time().timeScale, c.startScale) << "not before the delay";
  // With game time running, 0.1 + 0.2 = 0.3 seconds have passed, which is beyond the 0.2 second
  // delay.
  if (c.startScale > 0)
    test::RunFor(scene, 0.2);
  else {
    test::RunFor(scene, 0.5);  // frozen game time: the delay never ends, nothing to do anyway
  }
  EXPECT_FLOAT_EQ(scene.time().timeScale, c.expectedWhileOpen);
  panel->SetActive(false);
  // No frame is run after closing, so the time scale has to be restored during the deactivation
  // itself.
  EXPECT_FLOAT_EQ(scene.time().timeScale, c.expectedAfterClose);
  EXPECT_FALSE(stop->isStopbyMe);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopGameFreeze,
                         ::testing::Values(PauseCase{1.0f, 0.0f, 1.0f},    // running game: frozen, then back
                                           PauseCase{0.0f, 0.0f, 0.0f}));  // already frozen: left frozen

TEST(StopGame, APanelClosedBeforeItsDelayNeverFreezes) {
  Scene scene;
  GameObject* panel = scene.CreateGameObject("Pause");
  panel->SetActive(false);
  panel->AddComponent<StopGame>()->delay1 = 0.5f;
  panel->SetActive(true);
  // Closes at 0.1 of a 0.5 second delay. The further second would be ample for a wait that
  // survived the closing to end and freeze the game.
  test::RunFor(scene, 0.1);
  panel->SetActive(false);
  test::RunFor(scene, 1.0);
  EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
}

// ---- screen fit ----

struct Fit {
  // Screen size in pixels, then the match value the handler is to use for tablet shapes. The
  // expected field is the resulting match value, from which the spacing and padding are also
  // derived.
  float width, height, ipad;
  float expected;
};

class AspectLayout : public ::testing::TestWithParam<Fit> {};

TEST_P(AspectLayout, FollowsTheScreensShape) {
  const Fit f = GetParam();
  Scene scene;
  scene.System<Screen>().SetSize(f.width, f.height);
  GameObject* canvas = scene.CreateGameObject("Canvas");
  CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
  HorizontalLayoutGroup* row =
      scene.CreateGameObject("Row", &canvas->transform())->AddComponent<HorizontalLayoutGroup>();
  VerticalLayoutGroup* column =
      scene.CreateGameObject("Column", &canvas->transform())->AddComponent<VerticalLayoutGroup>();
  GameObject* go = scene.CreateGameObject("ResolutionHandler");
  go->SetActive(false);
  ResolutionHandler* h = go->AddComponent<ResolutionHandler>();
  h->IpadValue = f.ipad;
  h->canvasScalers.emplace_back(scaler);
  h->canvasScalers.emplace_back();  // a missing one is skipped
  // This list takes the horizontal row, whose spacing is checked below.
  h->gridLayoutGroups.emplace_back(row);
  h->verticalLayoutGroups.emplace_back(column);
  go->SetActive(true);
  test::RunFrames(scene, 1);
  EXPECT_FLOAT_EQ(h->ValueOfScreen, f.expected);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, f.expected);
  // Spacing and padding scale with the match value: 0.5 gives a spacing of 115 and a left padding
  // of -158, while 1 gives 230 and -316.
  EXPECT_FLOAT_EQ(row->spacing, f.expected * 230.0f);
  EXPECT_EQ(column->padding.left, static_cast<int>(f.expected * -316.0f));
}

// The shape is the longer side over the shorter: 1920/1080 is 1.78, 2400/1080 is 2.22 and
// 2048/1536 is 1.33. The last case sets the tablet value to 0.7 and still expects 0, so that value
// must not leak into phone shapes.
INSTANTIATE_TEST_SUITE_P(Screens, AspectLayout,
                         ::testing::Values(Fit{1080, 1920, 0.5f, 0.0f},  // phone portrait, 16:9
                                           Fit{1080, 2400, 0.5f, 1.0f},  // tall phone portrait
                                           Fit{1536, 2048, 0.5f, 0.5f},  // tablet
                                           Fit{1200, 1920, 0.5f, 0.0f},  // 1.6: no layout of its own
                                           Fit{1280, 720, 0.5f, 0.0f},   // desktop landscape
                                           Fit{2560, 1080, 0.5f, 0.0f},  // ultra-wide: 2.37, outside every band
                                           Fit{405, 720, 0.7f, 0.0f}));  // the phone-shaped window

// The test only changes the screen size and runs one frame, so the handler has to notice the
// change by itself. The ratios go from 1.78 to 2.17, stay at 2.17 when turned, and end at 1.33,
// the tablet shape.
TEST(ResolutionHandler, AResizedOrTurnedWindowIsFittedAgain) {
  Scene scene;
  Screen& screen = scene.System<Screen>();
  screen.SetSize(1280, 720);
  GameObject* canvas = scene.CreateGameObject("Canvas");
  CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
  VerticalLayoutGroup* column =
      scene.CreateGameObject("Column", &canvas->transform())->AddComponent<VerticalLayoutGroup>();
  GameObject* go = scene.CreateGameObject("ResolutionHandler");
  go->SetActive(false);
  ResolutionHandler* h = go->AddComponent<ResolutionHandler>();
  h->canvasScalers.emplace_back(scaler);
  h->verticalLayoutGroups.emplace_back(column);
  go->SetActive(true);
  test::RunFrames(scene, 1);
  ASSERT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
  screen.SetSize(1080, 2340);  // turned to a tall portrait
  test::RunFrames(scene, 1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_EQ(column->padding.left, -316);
  screen.SetSize(2340, 1080);  // and back to landscape: the ratio is the same
  test::RunFrames(scene, 1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
  screen.SetSize(1600, 1200);
  test::RunFrames(scene, 1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, h->IpadValue);
}

// ---- main menu ----

TEST(MainMenu, PlayFillsTheBarOverTwoSecondsThenLoadsTheGame) {
  Scene scene;
  GameObject* menu = scene.CreateGameObject("MainMenu");
  GameObject* loading = scene.CreateGameObject("Loading");
  loading->SetActive(false);
  Image* bar = scene.CreateGameObject("Bar", &loading->transform())->AddComponent<Image>();
  // A leftover fill, so that the check for 0 after the press proves a reset.
  bar->fillAmount = 0.4f;
  Text* percent = scene.CreateGameObject("Percent", &loading->transform())->AddComponent<Text>();
  MainMenuController* m = scene.CreateGameObject("Menu")->AddComponent<MainMenuController>();
  m->progressBar = Ref<Image>(bar);
  m->progressText = Ref<Text>(percent);
  m->mainMenu = Ref<GameObject>(menu);
  // The field named Logo receives the loading panel, which the press is expected to show.
  m->Logo = Ref<GameObject>(loading);
  test::RunFrames(scene, 1);

  m->OnClickPlay();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  test::RunFor(scene, 1.0);
  // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75. The tolerance absorbs the frame steps.
  EXPECT_NEAR(bar->fillAmount, 0.75f, 0.02f);  // halfway on the default out-quad curve
  EXPECT_EQ(percent->text, MainMenuController::PercentText(bar->fillAmount));
  EXPECT_FALSE(scene.System<SceneLoader>().requestedScene());
  m->OnClickPlay();  // a second tap while loading changes nothing
  // Brings the total to 2.05 seconds, just past the end of the fill. Had the second tap restarted
  // it, the bar would stand near 0.77 here.
  test::RunFor(scene, 1.05);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_EQ(percent->text, "100%");
  // Has to be an ASSERT because the next line dereferences the request.
  ASSERT_TRUE(scene.System<SceneLoader>().requestedScene());
  EXPECT_EQ(*scene.System<SceneLoader>().requestedScene(), "islands");
}

TEST(MainMenu, PercentIsCutTowardsZeroAndQuitIsAsked) {
  // 57.9 would round to 58. Cutting it keeps "100%" for a bar that is really full, as the 0.999
  // case shows.
  EXPECT_EQ(MainMenuController::PercentText(0.579f), "57%");
  EXPECT_EQ(MainMenuController::PercentText(0.999f), "99%");
  EXPECT_EQ(MainMenuController::PercentText(1.0f), "100%");
  Scene scene;
  MainMenuController* m = scene.CreateGameObject("Menu")->AddComponent<MainMenuController>();
  m->OnQuit();
  EXPECT_TRUE(scene.System<SceneLoader>().quitRequested());
  EXPECT_FALSE(scene.System<SceneLoader>().LoadScene(7)) << "no such build index";
}

// ---- logo shine ----

TEST(LogoShine, CyclesFromMinusOneToTwoAndTheMenuShineIgnoresTheFreeze) {
  Scene scene;
  GameObject* logo = scene.CreateGameObject("Logo");
  Image* img = logo->AddComponent<Image>();
  SplashTrigger* splash = logo->AddComponent<SplashTrigger>();
  splash->logoImage = Ref<Image>(img);
  CustomLogoShine* custom = logo->AddComponent<CustomLogoShine>();
  // Length 5, so the material should receive the unit direction (0.6, 0.8).
  custom->shineDirection = {3.0f, 4.0f};
  custom->shineWidth = 0.1f;
  // A frame of zero length lets the components start and create their materials without moving the
  // shine on.
  test::RunFrames(scene, 1, 0.0f);
  ASSERT_TRUE(custom->mat);
  EXPECT_FLOAT_EQ(custom->mat->GetVector("_ShineDir").x, 0.6f);
  EXPECT_FLOAT_EQ(custom->mat->GetVector("_ShineDir").y, 0.8f);
  EXPECT_FLOAT_EQ(custom->mat->GetFloat("_ShineWidth"), 0.1f);
  test::RunFor(scene, 1.5, 0.05f);
  // From -1, 1.5 seconds lead to 0.5. The tolerance is a little more than one 0.05 step.
  EXPECT_NEAR(splash->time, 0.5f, 0.06f);
  EXPECT_NEAR(custom->mat->GetFloat("_ShineTime"), custom->time, 1e-6f);
  test::RunFor(scene, 1.6, 0.05f);  // past 2: back to -1 and on
  // Without the wrap the time would be about 2.1, so a negative value proves the jump back to -1.
  EXPECT_LT(splash->time, 0.0f);
  scene.time().timeScale = 0.0f;
  // Both times are read after the freeze. Over the next half second the splash must stand still
  // while the menu shine advances by about 0.5.
  const float frozenSplash = splash->time, menuBefore = custom->time;
  test::RunFor(scene, 0.5, 0.05f);
  EXPECT_FLOAT_EQ(splash->time, frozenSplash);
  EXPECT_NEAR(custom->time, menuBefore + 0.5f, 0.06f);
}

TEST(LogoShine, ASplashWithoutItsLogoSwitchesItselfOff) {
  Scene scene;
  SplashTrigger* splash = scene.CreateGameObject("Splash")->AddComponent<SplashTrigger>();
  test::RunFrames(scene, 2);
  // With no image assigned the component disables itself and creates no material, instead of
  // failing on the missing reference.
  EXPECT_FALSE(splash->enabled());
  EXPECT_FALSE(splash->mat);
}

}  // namespace
}  // namespace sky
