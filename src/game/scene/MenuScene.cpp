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
  if (shadow != f)
    upright.Add(*shadow,
                UiPlace{shadow->anchorMin, shadow->anchoredPosition, size + (shadow->sizeDelta - f->sizeDelta)});
  upright.Add(*f, UiPlace{f->anchorMin, f->anchoredPosition, size});
}

RectTransform* BuildLogo(Scene& scene, const FrontData& data, Transform* parent, Vec2 pos, Component*& shineOut,
                         bool realTime, ScreenLayout& upright) {
  const MenuLayoutData& m = data.menu;
  Image* plate = Panel(scene, "Logo", parent, {0.5f, 1.0f}, pos, m.logo, Palette::PanelNavy);
  Narrower(upright, plate, m.uprightLogo);
  Transform* face = &plate->transform();
  const float words = 80.0f;  // the words keep clear of the plate's rounded ends
  Text* title = Label(scene, "Title", face, {0.5f, 0.5f}, {0.0f, 22.0f}, {m.logo.x - words, 100.0f},
                      data.texts.menu.title, 88, true);
  Text* subtitle = Label(scene, "Subtitle", face, {0.5f, 0.5f}, {0.0f, -50.0f}, {m.logo.x - words, 40.0f},
                         data.texts.menu.subtitle, kSmall);
  for (Text* t : {title, subtitle}) {
    RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
    upright.Add(*rt, UiPlace{rt->anchorMin, rt->anchoredPosition, Vec2(m.uprightLogo.x - words, rt->sizeDelta.y)});
  }
  RectTransform* line = UiNode(scene, "Accent", face, {0.5f, 0.5f}, {0.0f, -24.0f}, {300.0f, 5.0f});
  line->gameObject().AddComponent<Image>()->color = Palette::Accent;
  RectTransform* band = UiNode(scene, "Shine", face, {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 150.0f});
  Image* bandImg = band->gameObject().AddComponent<Image>();
  bandImg->sprite = IconSprite("shine");
  bandImg->color = Color{1, 1, 1, 0};
  bandImg->raycastTarget = false;
  auto* shineBand = plate->gameObject().AddComponent<ShineBand>();
  shineBand->area = Ref<RectTransform>(plate->gameObject().GetComponent<RectTransform>());
  shineBand->band = Ref<Image>(bandImg);
  if (realTime) {
    auto* shine = plate->gameObject().AddComponent<CustomLogoShine>();
    shine->logoImage = Ref<Image>(plate);
    shine->shineSpeed = 0.6f;
    shineOut = shine;
  } else {
    auto* shine = plate->gameObject().AddComponent<SplashTrigger>();
    shine->logoImage = Ref<Image>(plate);
    shine->shineSpeed = 1.2f;
    shineOut = shine;
  }
  shineBand->shine = Ref<Component>(shineOut);
  return plate->gameObject().GetComponent<RectTransform>();
}

// The world behind the menu, turning slowly; its camera.
Camera* BuildMenuWorld(Scene& scene, FrontParts& front, const WorldData& world) {
  WorldArt::ApplyLook(scene, world.look, true);
  WorldArt::BuildSun(scene, world.look);
  WorldArt::BuildWorld(scene, world);
  const Vec3 hub = world.Airport(world.home)->runwayCentre;
  GameObject* pivot = scene.CreateGameObject("CameraPivot");
  pivot->transform().SetPosition(hub);
  auto* turn = pivot->AddComponent<Rotator_3>();
  turn->RotationSpeed = 4.0f;
  GameObject* cam = scene.CreateGameObject("Main Camera", &pivot->transform());
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0.0f, 90.0f, -260.0f};
  cam->transform().SetRotation(Math::LookRotation(hub + Vec3(0, 10, 0) - cam->transform().position()));
  Camera* camera = cam->AddComponent<Camera>();
  camera->farClipPlane = 2200.0f;
  cam->AddComponent<AudioListener>();

  // The boat, kayaks and spinners, and balloons rising round the island's middle.
  GameObject* balloonCentre = scene.CreateGameObject("BalloonCentre");
  balloonCentre->transform().SetPosition(hub + Vec3(0.0f, 60.0f, 0.0f));
  BuildAmbientWorld(scene, front, &balloonCentre->transform());

  return camera;
}

struct MainMenu {
  RectTransform* menu = nullptr;
  Button* play = nullptr;
  Button* quit = nullptr;
};

MainMenu BuildMainMenu(Scene& scene, const FrontData& data, Transform* ui, ScreenLayout& upright) {
  RectTransform* menu = Stretch(scene, "MainMenu", ui);
  Component* menuShine = nullptr;
  BuildLogo(scene, data, &menu->transform(), {0.0f, -130.0f}, menuShine, true, upright);
  Button* play = IconButton(scene, "PlayBtn", &menu->transform(), {0.5f, 0.5f}, {0.0f, -40.0f}, {340.0f, 100.0f},
                            data.texts.menu.play, "play", kTitle);
  Button* quit = IconButton(scene, "QuitBtn", &menu->transform(), {0.5f, 0.5f}, {0.0f, -170.0f}, {260.0f, 76.0f},
                            data.texts.menu.quit, "quit", kBody);
  // Play breathes, so the eye finds it.
  auto* pulse = menu->gameObject().AddComponent<UIAnimator>();
  pulse->targets.emplace_back(play->gameObject().GetComponent<RectTransform>());
  pulse->animationType = UIAnimationType::Pulse;
  pulse->animationDuration = 1.4f;
  pulse->scaleMultiplier = 1.06f;
  pulse->loop = true;
  pulse->StartDelay = 0.4f;

  return MainMenu{menu, play, quit};
}

struct LoadingScreen {
  RectTransform* loading = nullptr;
  Image* fill = nullptr;
  Text* percent = nullptr;
};

LoadingScreen BuildLoadingScreen(Scene& scene, const FrontData& data, Transform* ui, ScreenLayout& upright) {
  RectTransform* loading = Stretch(scene, "Loading", ui);
  Image* dim = loading->gameObject().AddComponent<Image>();
  dim->color = Color::Hex(0x1F2A44, 0.75f);
  Component* splash = nullptr;
  BuildLogo(scene, data, &loading->transform(), {0.0f, -180.0f}, splash, false, upright);
  const MenuLayoutData& ml = data.menu;
  Image* track =
      Panel(scene, "ProgressTrack", &loading->transform(), {0.5f, 0.5f}, {0.0f, -80.0f}, ml.track, Palette::PanelNavy);
  Narrower(upright, track, ml.uprightTrack);
  const Vec2 fillInset(24.0f, 20.0f);
  RectTransform* fillRt = UiNode(scene, "Fill", &track->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, ml.track - fillInset);
  upright.Add(*fillRt, UiPlace{fillRt->anchorMin, fillRt->anchoredPosition, ml.uprightTrack - fillInset});
  Image* fill = fillRt->gameObject().AddComponent<Image>();
  fill->sprite = RoundedSprite(ml.track - fillInset, 0.0f);
  fill->color = Palette::Accent;
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  fill->raycastTarget = false;
  Text* percent = Label(scene, "Percent", &loading->transform(), {0.5f, 0.5f}, {0.0f, -140.0f}, {400.0f, 50.0f}, "0%",
                        kTitle, true);
  Label(scene, "LoadingText", &loading->transform(), {0.5f, 0.5f}, {0.0f, -20.0f}, {400.0f, 40.0f},
        data.texts.menu.loading, kBody);
  auto* pop = track->gameObject().AddComponent<PopOnEnable>();
  pop->popScale = 1.05f;
  loading->gameObject().SetActive(false);

  return LoadingScreen{loading, fill, percent};
}

}  // namespace

bool BuildMenuScene(Scene& scene, const SceneContext& context, std::string& error) {
  FrontParts front;
  if (!LoadFront(context, front, error)) return false;
  WorldData world;
  if (!WorldData::Load(WorldData::File(context.assetDir), world, error)) return false;
  const FrontData& data = front.data;
  Camera* camera = BuildMenuWorld(scene, front, world);

  BuildFrontManagers(scene, front);
  if (ResolutionHandler* fit = scene.FindObjectOfType<ResolutionHandler>(true)) fit->mainCamera = Ref<Camera>(camera);
  scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  Transform* ui = front.canvas.root;
  // An upright phone's safe area is narrower than the logo plate and the loading bar.
  ScreenLayout* upright = ui->gameObject().AddComponent<ScreenLayout>();
  const MainMenu main = BuildMainMenu(scene, data, ui, *upright);
  const LoadingScreen load = BuildLoadingScreen(scene, data, ui, *upright);

  GameObject* controller = scene.CreateGameObject("MainMenuController");
  auto* m = controller->AddComponent<MainMenuController>();
  m->progressBar = Ref<Image>(load.fill);
  m->progressText = Ref<Text>(load.percent);
  m->mainMenu = Ref<GameObject>(&main.menu->gameObject());
  m->Logo = Ref<GameObject>(&load.loading->gameObject());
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
