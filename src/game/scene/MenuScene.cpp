/*
 * Builds the start scene in a single pass and leaves its buttons wired. Both data files load
 * before the first object is made; then come the turning world with its camera, the front
 * managers, and the menu and loading screens on one canvas. The two screens share the logo code
 * and one ScreenLayout, which collects the narrower places for upright screens. They hand back
 * pointers to the parts that need wiring, because the controller driving them is created last.
 */
#include "game/scene/MenuScene.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CustomLogoShine.h"
#include "game/flow/MainMenuController.h"
#include "game/flow/ResolutionHandler.h"
#include "game/flow/SoundManager.h"
#include "game/flow/SplashTrigger.h"
#include "game/presentation/AIKayakController.h"
#include "game/presentation/PopOnEnable.h"
#include "game/presentation/ShineBand.h"
#include "game/presentation/UIAnimator.h"
#include "game/scene/FrontBuilder.h"
#include "game/scene/ScreenLayout.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldData.h"

namespace sky {
namespace {

using namespace SceneUi;

// The logo: a navy plate with the game's name, a thin accent line and a shine band across it.
// A panel made by Panel() is its shadow with the face on it: on an upright screen both take
// the narrower size, the shadow keeping its spread.
void Narrower(ScreenLayout& upright, Image* face, Vec2 size) {
  RectTransform* f = face->gameObject().GetComponent<RectTransform>();
  RectTransform* shadow = PanelObject(face).GetComponent<RectTransform>();
  // When PanelObject gives back the face itself there is no separate shadow, and the face's own
  // entry below is enough. Otherwise the shadow keeps its extra size: a 600x200 face with a
  // 620x220 shadow, narrowed to 400x180, gets a 420x200 shadow.
  if (shadow != f)
    upright.Add(*shadow,
                UiPlace{shadow->anchorMin, shadow->anchoredPosition, size + (shadow->sizeDelta - f->sizeDelta)});
  upright.Add(*f, UiPlace{f->anchorMin, f->anchoredPosition, size});
}

// Both screens get the same plate and words; `realTime` picks the component that drives the shine.
// That component comes back through `shineOut` as a plain Component, so the band is wired the same
// way in either case.
RectTransform* BuildLogo(Scene& scene, const FrontData& data, Transform* parent, Vec2 pos, Component*& shineOut,
                         bool realTime, ScreenLayout& upright) {
  const MenuLayoutData& m = data.menu;
  const LogoData& in = m.logoInside;
  Image* plate = Panel(scene, "Logo", parent, {0.5f, 1.0f}, pos, m.logo, Palette::PanelNavy);
  Narrower(upright, plate, m.uprightLogo);
  Transform* face = &plate->transform();
  // The margin is the total taken off the plate's width, not a margin per side: a 600 wide plate
  // with a margin of 40 leaves words 560 wide.
  const float words = in.wordsMargin;
  Text* title = Label(scene, "Title", face, {0.5f, 0.5f}, {0.0f, in.titleY}, {m.logo.x - words, in.titleHeight},
                      data.texts.menu.title, in.titleFont, true);
  Text* subtitle = Label(scene, "Subtitle", face, {0.5f, 0.5f}, {0.0f, in.subtitleY},
                         {m.logo.x - words, in.subtitleHeight}, data.texts.menu.subtitle, kSmall);
  // The words' widths are fixed numbers taken from the wide plate, so narrowing the plate alone
  // would leave them too wide for it. Anchor, position and height are carried over unchanged.
  for (Text* t : {title, subtitle}) {
    RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
    upright.Add(*rt, UiPlace{rt->anchorMin, rt->anchoredPosition, Vec2(m.uprightLogo.x - words, rt->sizeDelta.y)});
  }
  RectTransform* line = UiNode(scene, "Accent", face, in.accent.anchor, in.accent.pos, in.accent.size);
  line->gameObject().AddComponent<Image>()->color = Palette::Accent;
  RectTransform* band = UiNode(scene, "Shine", face, {0.5f, 0.5f}, {0.0f, 0.0f}, in.shine);
  Image* bandImg = band->gameObject().AddComponent<Image>();
  bandImg->sprite = IconSprite("shine");
  // Starts fully transparent, so no white bar lies across the logo before the shine runs.
  bandImg->color = Color{1, 1, 1, 0};
  bandImg->raycastTarget = false;
  auto* shineBand = plate->gameObject().AddComponent<ShineBand>();
  shineBand->area = Ref<RectTransform>(plate->gameObject().GetComponent<RectTransform>());
  shineBand->band = Ref<Image>(bandImg);
  if (realTime) {
    auto* shine = plate->gameObject().AddComponent<CustomLogoShine>();
    shine->logoImage = Ref<Image>(plate);
    shine->shineSpeed = in.shineSpeed;
    shineOut = shine;
  } else {
    auto* shine = plate->gameObject().AddComponent<SplashTrigger>();
    shine->logoImage = Ref<Image>(plate);
    shine->shineSpeed = in.splashShineSpeed;
    shineOut = shine;
  }
  // Set after the branch, since the shine component does not exist until then.
  shineBand->shine = Ref<Component>(shineOut);
  return plate->gameObject().GetComponent<RectTransform>();
}

// The world behind the menu, turning slowly; its camera.
Camera* BuildMenuWorld(Scene& scene, FrontParts& front, const WorldData& world) {
  const MenuWorldData& at = front.data.menu.world;
  WorldArt::ApplyLook(scene, world.look, true);
  WorldArt::BuildSun(scene, world.look);
  WorldArt::BuildWorld(scene, world);
  // The result is dereferenced directly, so `world.home` must name an airport of the loaded world.
  const Vec3 hub = world.Airport(world.home)->runwayCentre;
  // The camera hangs from this pivot at the hub, so turning the pivot carries the camera round the
  // island.
  GameObject* pivot = scene.CreateGameObject("CameraPivot");
  pivot->transform().SetPosition(hub);
  auto* turn = pivot->AddComponent<Rotator_3>();
  turn->RotationSpeed = at.turnSpeed;
  GameObject* cam = scene.CreateGameObject("Main Camera", &pivot->transform());
  cam->tag = "MainCamera";
  cam->transform().localPosition = at.camera;
  // Uses the camera's world position, so the pivot and the local offset must be set first. With an
  // offset of (0, 60, -200) and `lookAbove` 10, the direction is (0, -50, 200): forward and
  // slightly down.
  cam->transform().SetRotation(Math::LookRotation(hub + Vec3(0.0f, at.lookAbove, 0.0f) - cam->transform().position()));
  Camera* camera = cam->AddComponent<Camera>();
  camera->farClipPlane = at.viewDistance;
  cam->AddComponent<AudioListener>();

  // The boat, kayaks and spinners, and balloons rising round the island's middle.
  GameObject* balloonCentre = scene.CreateGameObject("BalloonCentre");
  // A root object rather than a child of the pivot, so the balloons' centre stays still while the
  // camera turns.
  balloonCentre->transform().SetPosition(hub + Vec3(0.0f, at.balloonHeight, 0.0f));
  BuildAmbientWorld(scene, front, &balloonCentre->transform());

  return camera;
}

// Pointers into the scene for BuildMenuScene, which attaches the click handlers once the
// controller exists.
struct MainMenu {
  RectTransform* menu = nullptr;
  Button* play = nullptr;
  Button* quit = nullptr;
};

MainMenu BuildMainMenu(Scene& scene, const FrontData& data, Transform* ui, ScreenLayout& upright) {
  const MenuLayoutData& m = data.menu;
  RectTransform* menu = Stretch(scene, "MainMenu", ui);
  Component* menuShine = nullptr;
  BuildLogo(scene, data, &menu->transform(), {0.0f, m.logoY}, menuShine, true, upright);
  Button* play = IconButton(scene, "PlayBtn", &menu->transform(), m.play.anchor, m.play.pos, m.play.size,
                            data.texts.menu.play, "play", kTitle);
  Button* quit = IconButton(scene, "QuitBtn", &menu->transform(), m.quit.anchor, m.quit.pos, m.quit.size,
                            data.texts.menu.quit, "quit", kBody);
  // Play breathes, so the eye finds it.
  auto* pulse = menu->gameObject().AddComponent<UIAnimator>();
  // The animator sits on the menu's root but scales only the Play button, its single target.
  pulse->targets.emplace_back(play->gameObject().GetComponent<RectTransform>());
  pulse->animationType = UIAnimationType::Pulse;
  pulse->animationDuration = m.playPulse.seconds;
  pulse->scaleMultiplier = m.playPulse.scale;
  pulse->loop = true;
  pulse->StartDelay = m.playPulse.delay;

  return MainMenu{menu, play, quit};
}

// What the controller needs of the loading screen: the root to show, and the bar and text that
// report progress.
struct LoadingScreen {
  RectTransform* loading = nullptr;
  Image* fill = nullptr;
  Text* percent = nullptr;
};

LoadingScreen BuildLoadingScreen(Scene& scene, const FrontData& data, Transform* ui, ScreenLayout& upright) {
  const MenuLayoutData& ml = data.menu;
  RectTransform* loading = Stretch(scene, "Loading", ui);
  Image* dim = loading->gameObject().AddComponent<Image>();
  dim->color = ml.loadingDim;
  Component* splash = nullptr;
  BuildLogo(scene, data, &loading->transform(), {0.0f, ml.loadingLogoY}, splash, false, upright);
  Image* track = Panel(scene, "ProgressTrack", &loading->transform(), {0.5f, 0.5f}, {0.0f, ml.trackY}, ml.track,
                       Palette::PanelNavy);
  Narrower(upright, track, ml.uprightTrack);
  const Vec2 fillInset = ml.fillInset;
  // The inset is likewise a total: an 800x40 track with an inset of 8x8 gives a 792x32 fill, 4
  // short of the track at each edge.
  RectTransform* fillRt = UiNode(scene, "Fill", &track->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, ml.track - fillInset);
  // The fill has a fixed size and does not follow its parent, so it needs its own upright place,
  // with the same inset, to stay inside the narrower track.
  upright.Add(*fillRt, UiPlace{fillRt->anchorMin, fillRt->anchoredPosition, ml.uprightTrack - fillInset});
  Image* fill = fillRt->gameObject().AddComponent<Image>();
  fill->sprite = RoundedSprite(ml.track - fillInset, 0.0f);
  fill->color = Palette::Accent;
  // Progress changes `fillAmount`, not the rectangle: at 0.25 a 792 wide fill shows 198 of its
  // width. The layout can therefore resize the bar without disturbing the progress.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // Empty at first, in step with the "0%" text below.
  fill->fillAmount = 0.0f;
  fill->raycastTarget = false;
  Text* percent = Label(scene, "Percent", &loading->transform(), ml.percent.anchor, ml.percent.pos, ml.percent.size,
                        "0%", kTitle, true);
  Label(scene, "LoadingText", &loading->transform(), ml.loadingText.anchor, ml.loadingText.pos, ml.loadingText.size,
        data.texts.menu.loading, kBody);
  auto* pop = track->gameObject().AddComponent<PopOnEnable>();
  pop->popScale = ml.trackPop;
  // Switching off the root hides the dim, logo, bar and texts together, so enabling this one
  // object brings up the whole screen.
  loading->gameObject().SetActive(false);

  return LoadingScreen{loading, fill, percent};
}

}  // namespace

// Returns false only when one of the two loads fails, with the reason in `error`; past them there
// is no failing step.
bool BuildMenuScene(Scene& scene, const SceneContext& context, std::string& error) {
  FrontParts front;
  if (!LoadFront(context, front, error)) return false;
  WorldData world;
  if (!WorldData::Load(WorldData::File(context.assetDir), world, error)) return false;
  const FrontData& data = front.data;
  Camera* camera = BuildMenuWorld(scene, front, world);

  BuildFrontManagers(scene, front);
  // Looked up after the front managers are built, and skipped if the scene holds no such handler.
  // It needs the camera made above.
  if (ResolutionHandler* fit = scene.FindObjectOfType<ResolutionHandler>(true)) fit->mainCamera = Ref<Camera>(camera);
  scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  Transform* ui = front.canvas.root;
  // An upright phone's safe area is narrower than the logo plate and the loading bar.
  ScreenLayout* upright = ui->gameObject().AddComponent<ScreenLayout>();
  // Both screens register with the same layout, so one component on the canvas root holds every
  // upright place set here.
  const MainMenu main = BuildMainMenu(scene, data, ui, *upright);
  const LoadingScreen load = BuildLoadingScreen(scene, data, ui, *upright);

  GameObject* controller = scene.CreateGameObject("MainMenuController");
  auto* m = controller->AddComponent<MainMenuController>();
  m->progressBar = Ref<Image>(load.fill);
  m->progressText = Ref<Text>(load.percent);
  m->mainMenu = Ref<GameObject>(&main.menu->gameObject());
  // Despite its name, `Logo` receives the root of the whole loading screen, not the logo plate.
  m->Logo = Ref<GameObject>(&load.loading->gameObject());
  // The click handlers keep this Ref instead of the raw pointer and resolve it on each click, so a
  // click after the controller is gone does nothing.
  Ref<MainMenuController> menuRef(m);
  main.play->onClick.AddListener([menuRef] {
    if (MainMenuController* c = menuRef.Get()) c->OnClickPlay();
  });
  main.quit->onClick.AddListener([menuRef] {
    if (MainMenuController* c = menuRef.Get()) c->OnQuit();
  });
  return true;
}

}  // namespace sky
