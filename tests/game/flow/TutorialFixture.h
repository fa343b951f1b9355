#pragma once
// A small scene for the tutorial's steps: the game manager with its Order button, flight panel
// and runways; the tutorial with its hint bar, marker templates and every control it marks;
// a camera brain; a plane list in a scroll view; the plane roster of two. Built switched off
// and woken once wired, as the game scene does, over a settings store the test may fill first.
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialFader.h"
#include "game/flow/TutorialManager.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "support/TestScene.h"
#include "support/TestUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace sky::test {

struct TutorialScene : TestScene {
  std::shared_ptr<MemoryFileSystem> files = std::make_shared<MemoryFileSystem>();
  GameObject* managers = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tm = nullptr;
  Transform* canvas = nullptr;
  GameObject* events = nullptr;
  ScrollRect* list = nullptr;
  Button* plane1 = nullptr;
  Button* back = nullptr;
  Button* order = nullptr;
  Button* cargo = nullptr;
  Button* battery = nullptr;
  Button* take = nullptr;
  Button* fuel = nullptr;
  Button* withheld = nullptr;
  Slider* throttle = nullptr;
  GameObject* collider = nullptr;
  GameObject* hiddenRunway = nullptr;
  GameObject* baseIsland = nullptr;
  Transform* joystick = nullptr;
  Transform* airplane = nullptr;
  CameraBrain* brain = nullptr;
  std::vector<Button*> parts;

  explicit TutorialScene(std::shared_ptr<MemoryKeyValueStore> s = nullptr) {
    UseStore(std::move(s));
    Scene& sc = *scene;
    sc.services().Set<FileSystem>(files);
    managers = sc.CreateGameObject("Managers");
    managers->SetActive(false);
    gm = managers->AddComponent<GameManager>();
    tm = managers->AddComponent<TutorialManager>();

    GameObject* canvasGo = sc.CreateGameObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvas = &canvasGo->transform();
    events = sc.CreateGameObject("EventSystem");
    events->AddComponent<EventSystem>();
    tm->eventSystem = Ref<GameObject>(events);

    GameObject* bar = Ui("Instruction", canvas, Vec2(0.0f), Vec2(400, 40));
    tm->Instruction = Ref<GameObject>(bar);
    tm->instructionText = Ref<Text>(bar->AddComponent<Text>());
    bar->SetActive(false);
    gm->GenralInstruction = Ref<GameObject>(bar);
    GameObject* call = Ui("CallInstruction", canvas, Vec2(0.0f, 60.0f), Vec2(400, 40));
    gm->callInstruction = Ref<GameObject>(call);

    // The plane list: a scroll view whose content holds the plane buttons.
    GameObject* view = Ui("PlaneList", canvas, Vec2(-300.0f, 0.0f), Vec2(200, 300));
    list = view->AddComponent<ScrollRect>();
    GameObject* content = Ui("Content", &view->transform(), Vec2(0.0f, -40.0f), Vec2(200, 600));
    list->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
    plane1 = MakeButton("Plane1", &content->transform(), Vec2(10.0f, 100.0f));
    tm->PlaneReact = Ref<ScrollRect>(list);
    tm->Plane1Btn = Ref<Transform>(&plane1->transform());

    back = MakeButton("BackBtn", canvas, Vec2(-500.0f, 300.0f));
    tm->BackBtn = Ref<Button>(back);
    withheld = MakeButton("SettingsBtn", canvas, Vec2(500.0f, 300.0f));
    tm->tutorialStartBtn.emplace_back(withheld);

    GameObject* flight = Ui("Flight", canvas, Vec2(0.0f), Vec2(1280, 720));
    gm->UI = Ref<GameObject>(flight);
    order = MakeButton("OrderBtn", &flight->transform(), Vec2(500.0f, 0.0f));
    gm->OrderBtn = Ref<Button>(order);
    cargo = MakeButton("CargoBtn", &flight->transform(), Vec2(500.0f, -100.0f));
    tm->CargoBtn = Ref<Transform>(&cargo->transform());
    tm->cargoBtnHeighlighter = Ref<Transform>(&cargo->transform());
    fuel = MakeButton("FuelBtn", &flight->transform(), Vec2(-500.0f, -100.0f));
    tm->fuelBtn = Ref<Button>(fuel);
    tm->fuelHeighlighter = Ref<Transform>(&fuel->transform());
    GameObject* slider = Ui("Throttle", &flight->transform(), Vec2(-550.0f, -200.0f), Vec2(60, 200));
    throttle = slider->AddComponent<Slider>();
    tm->_throtal = Ref<Slider>(throttle);
    tm->slider = Ref<Transform>(&slider->transform());
    joystick = &Ui("Joystick", &flight->transform(), Vec2(500.0f, -250.0f), Vec2(150, 150))->transform();
    tm->joystick = Ref<Transform>(joystick);

    GameObject* cargoPanel = Ui("CargoPanel", canvas, Vec2(0.0f), Vec2(600, 400));
    battery = MakeButton("PickBatteries", &cargoPanel->transform(), Vec2(-100.0f, 0.0f));
    take = MakeButton("TakeBtn", &cargoPanel->transform(), Vec2(100.0f, -150.0f));
    tm->batteryBtn = Ref<Transform>(&battery->transform());
    tm->TakeBtn = Ref<Transform>(&take->transform());
    gm->inventory = Ref<GameObject>(cargoPanel);
    gm->closeInventoryPanel = Ref<GameObject>(cargoPanel);

    // Part buttons of the build steps, each with its hint.
    for (int i = 0; i < 3; ++i) {
      parts.push_back(MakeButton("Part" + std::to_string(i), canvas, Vec2(-200.0f + 100.0f * i, -300.0f)));
      tm->AirPlanBtns.emplace_back(&parts.back()->transform());
      tm->instructions.push_back("hint " + std::to_string(i));
    }

    // Marker templates, switched off as templates are.
    tm->TutorialFader = Ref<GameObject>(Marker("PartMarker"));
    tm->TutorialFader1 = Ref<GameObject>(Marker("ButtonMarker"));
    tm->TutorialScroller = Ref<GameObject>(Marker("ListMarker"));
    tm->SliderHeighLighter = Ref<GameObject>(Marker("SliderMarker"));
    tm->JoyStickHeighLighter = Ref<GameObject>(Marker("StickMarker"));

    collider = sc.CreateGameObject("TutorialCollider");
    tm->collider = Ref<GameObject>(collider);
    hiddenRunway = sc.CreateGameObject("HospitalStrip");
    tm->TutorialRunway.emplace_back(hiddenRunway);
    baseIsland = sc.CreateGameObject("BaseIsland");
    baseIsland->SetActive(false);
    tm->baseIsland = Ref<GameObject>(baseIsland);
    Runway* runway = sc.CreateGameObject("Hospital")->AddComponent<Runway>();
    runway->runwayName = RunWayName::Hospital;
    runway->gameObject().SetActive(false);
    gm->AllRunways.emplace_back(runway);

    GameObject* brainGo = sc.CreateGameObject("Brain");
    brain = brainGo->AddComponent<CameraBrain>();
    brain->defaultBlend = CameraBlend{CameraBlendStyle::EaseInOut, 2.0f, {}};
    tm->brain = Ref<CameraBrain>(brain);
    tm->blend = CameraBlend{CameraBlendStyle::Linear, 0.5f, {}};
    airplane = &sc.CreateGameObject("PlaneModel")->transform();
    airplane->SetLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
    tm->airplane = Ref<Transform>(airplane);

    for (const char* name : {"Starter", "Second"}) {
      PlanesInventory p;
      p.planeName = name;
      p.isUnlock = std::string(name) == "Starter";
      gm->allPlanes.push_back(p);
    }
  }

  // Wakes the managers, as the game's start does, and runs the first frame.
  TutorialScene& Wake() {
    managers->SetActive(true);
    Frames(1);
    return *this;
  }

  GameObject* Ui(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = scene->CreateGameObject(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos) {
    GameObject* go = Ui(name, parent, pos, Vec2(80, 80));
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  GameObject* Marker(const std::string& name) {
    GameObject* go = Ui(name, nullptr, Vec2(0.0f), Vec2(120, 120));
    // Not a raycast target, so the marker doesn't take the pointer from the control beneath it.
    go->AddComponent<Image>()->raycastTarget = false;
    go->AddComponent<TutorialFader>();
    go->SetActive(false);
    return go;
  }

  void Frames(int n) { RunFrames(*scene, n); }
  void Seconds(double s) { RunFor(*scene, s); }
  // The control the marker sits on now (its parent until the marker moves to the canvas).
  Transform* MarkerParent() const {
    // The marker is held by a Ref, so one that has been destroyed reads as null here, the same as
    // none made yet.
    GameObject* m = tm->lastHeighLighter.Get();
    return m ? m->transform().parent() : nullptr;
  }
  // The name of the control the marker points at: its parent, or once it has moved under the
  // canvas, the name it took from that parent.
  std::string MarkerOn() const {
    GameObject* m = tm->lastHeighLighter.Get();
    if (!m) return "";
    Transform* p = m->transform().parent();
    // Under the Plane1 button the parent gives "Plane1"; once the parent is the canvas, the
    // marker's own name gives the same. No marker at all gives an empty string.
    return p && p != canvas ? p->gameObject().name : m->name;
  }
  bool MarkerShown() const {
    GameObject* m = tm->lastHeighLighter.Get();
    // Looks at the marker's own switch alone: a marker under a hidden panel still counts as shown.
    return m && m->activeSelf();
  }
  std::string Hint() const { return tm->hintText(); }
};

}  // namespace sky::test
