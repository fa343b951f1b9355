/*
 * Builds a playable hangar in one constructor and hands the tests pointers into it. The store is
 * filled first, then the tutorial, the cash, the aircraft with its models and the edit panel are
 * made, and the game manager comes last because it refers to nearly everything before it. Objects
 * that need their data at activation are created inactive, filled and then switched on. Two frames
 * run before a test gets control. The small query helpers at the end read results back from the
 * tiles, the slots, the hint text and the store.
 */
#pragma once
// A small hangar for the building tests: the aircraft with one model per roster plane (each a
// PlanBuilderManager whose catalogue entries are box models with a hidden close-up camera),
// the game manager with the catalogue panel, the part-kind buttons and the roster, the edit
// manager with its template tile and yellow frames, the cash manager, the tutorial, the glow
// pulse and the unlock popup, over the platform doubles.
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/building/GlowingMaterial_Setting.h"
#include "game/building/OutlineAnimation.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/building/TemplateObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LockItemPopUp.h"
#include "game/flow/TutorialManager.h"
#include "platform/PlatformServices.h"
#include "support/TestScene.h"
#include "support/TestUtil.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky::test {

// Describes one plane to build. The name stays the first member because tests write
// PlaneEntry{"Two"}, which fills members in order. With the defaults a plane has two slots of two
// entries each, so four models.
struct PlaneEntry {
  std::string name = "Plane1";
  bool unlocked = true;
  std::vector<PartName> kinds = {PartName::body, PartName::Wing};
  int entries = 2;          // per kind
  int price = 100;          // of every entry
  std::vector<int> locked;  // ids locked in every kind (they keep no model)
  std::string icon = "plane_icon";
};

struct BuildingScene : TestScene {
  NullHaptics* haptics = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tutorial = nullptr;
  CurrencyManager* cash = nullptr;
  PlanEditManager* edit = nullptr;
  SimpleAirPlaneController* aircraft = nullptr;
  OutlineAnimation* outline = nullptr;
  MaterialPtr glow;
  MaterialPtr paint;
  GameObject* partParent = nullptr;
  GameObject* mainPanel = nullptr;
  GameObject* tileTemplate = nullptr;
  GameObject* planeSelection = nullptr;
  GameObject* outOfCash = nullptr;
  GameObject* lockItem = nullptr;
  PlaneUnlockBYAd* unlockByAd = nullptr;
  Button* done = nullptr;
  // Keeps the order of Options::planes, and the game manager's roster is filled in the same order,
  // so one index picks the same plane in all three.
  std::vector<PlanBuilderManager*> planes;
  std::map<PartName, GameObject*> yellow;
  std::map<PartName, GameObject*> kindButton;
  std::map<PartName, GameObject*> kindTick;

  // Passing one store to two scenes in turn carries purchases and mounts over, but the tutorial
  // flag and the cash are written afresh by each constructor.
  struct Options {
    bool tutorial = false;
    float cash = 1000.0f;
    std::vector<PlaneEntry> planes = {PlaneEntry{}};
    std::shared_ptr<KeyValueStore> store;  // shared between runs of a "restart"
    std::shared_ptr<FileSystem> files;
  };

  // Options{} stands in the initialiser list, where the enclosing class counts as complete and the
  // nested struct's default member values can be used.
  BuildingScene() : BuildingScene(Options{}) {}
  explicit BuildingScene(Options o) {
    Scene& s = *scene;
    UsePlatformDoubles(o.store);
    if (o.files) s.services().Set<FileSystem>(o.files);
    // Null if the registered haptics service is not a NullHaptics.
    haptics = dynamic_cast<NullHaptics*>(s.services().Get<Haptics>());
    // Written before any plane is made, because stored mounts go back on at creation only when the
    // tutorial is done. It overwrites the value in a store that was passed in.
    store->SetInt("TutorialCompleted", o.tutorial ? 0 : 1);

    GameObject* camGo = s.CreateGameObject("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>();
    camGo->transform().SetPosition({0, 3, -10});
    s.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    glow = MakeMaterial(OutlineAnimation::kGlowName, Color{1, 1, 0, 0.0f}, "Glow");
    paint = MakeMaterial("Paint", Color{1, 0, 0, 1});
    outline = s.CreateGameObject("Outline")->AddComponent<OutlineAnimation>();
    outline->GlowMaterial = glow;

    GameObject* tm = s.CreateGameObject("Tutorial");
    tutorial = tm->AddComponent<TutorialManager>();
    tutorial->isTutorial = o.tutorial;
    GameObject* canvas = s.CreateGameObject("Canvas");
    GameObject* bar = s.CreateGameObject("Instruction", &canvas->transform());
    tutorial->Instruction = bar;
    tutorial->instructionText = bar->AddComponent<Text>();
    GameObject* fader = s.CreateGameObject("Fader", &canvas->transform());
    fader->SetActive(false);
    tutorial->TutorialFader1 = fader;

    GameObject* cashGo = s.CreateGameObject("Cash");
    // Stays inactive until the panel is assigned and PlayerCash is stored, so the component finds
    // both when it is activated.
    cashGo->SetActive(false);
    cash = cashGo->AddComponent<CurrencyManager>();
    outOfCash = s.CreateGameObject("OutOfCash", &canvas->transform());
    outOfCash->SetActive(false);
    cash->OutofcashPanel = outOfCash;
    store->SetFloat("PlayerCash", o.cash);
    cashGo->SetActive(true);

    // The aircraft with one model per plane; only the first is shown.
    GameObject* root = s.CreateGameObject("Airplane");
    aircraft = root->AddComponent<SimpleAirPlaneController>();
    aircraft->SetEnabled(false);  // the hangar never flies here
    // The aircraft must exist by now, since MakePlane hands it to each plane. The list grows by
    // one per call, which MakePlane relies on for the speeds.
    for (size_t i = 0; i < o.planes.size(); ++i) planes.push_back(MakePlane(o.planes[i], root, i == 0));

    // Edit panel: part-kind buttons with ticks and yellow frames, the catalogue and its tile.
    GameObject* editUi = s.CreateGameObject("EditPanel", &canvas->transform());
    partParent = s.CreateGameObject("Catalogue", &editUi->transform());
    mainPanel = s.CreateGameObject("Tiles", &partParent->transform());
    tileTemplate = MakeTileTemplate(mainPanel);
    planeSelection = s.CreateGameObject("PlaneSelection", &editUi->transform());
    GameObject* doneGo = s.CreateGameObject("Done", &editUi->transform());
    done = doneGo->AddComponent<Button>();
    // The same sprite name as PlaneNotReady below, so the button starts in its not-ready look.
    doneGo->AddComponent<Image>()->sprite = "not_ready";
    GameObject* lockGo = s.CreateGameObject("LockItem", &canvas->transform());
    lockGo->SetActive(false);
    lockItem = lockGo;
    GameObject* unlockGo = s.CreateGameObject("UnlockByAd", &canvas->transform());
    unlockGo->SetActive(false);
    unlockByAd = unlockGo->AddComponent<PlaneUnlockBYAd>();
    unlockByAd->planIcon = s.CreateGameObject("Icon", &unlockGo->transform())->AddComponent<Image>();

    GameObject* editGo = s.CreateGameObject("PlanEditManager");
    edit = editGo->AddComponent<PlanEditManager>();
    edit->mainPanel = mainPanel;
    edit->tamplateObject = tileTemplate;
    // Needs at least one plane in the options: front() on an empty list is undefined.
    edit->planBuilderManager = planes.front();
    edit->DoneBtn = done;
    edit->PlaneNotReady = "not_ready";
    edit->planeReady = "ready";

    GameObject* gmGo = s.CreateGameObject("GameManager");
    // Kept inactive while the menu buttons and the roster are filled in; it is switched on once
    // both lists are complete.
    gmGo->SetActive(false);
    gm = gmGo->AddComponent<GameManager>();
    gm->PlaneController = aircraft;
    gm->partParent = partParent;
    gm->planeSelection = planeSelection;
    gm->currentPlane = planes.front();
    gm->lockitemPopUp = unlockByAd;
    gm->lockitemPopUp1 = lockGo->AddComponent<LockItemPopUp>();
    // The six kinds get a button whatever the planes hold, so the default plane, with just body
    // and Wing, still has a Tires button with no slot behind it.
    for (PartName k : {PartName::body, PartName::Stabilizer, PartName::Propeller, PartName::Tires,
                       PartName::VStabilizer, PartName::Wing}) {
      GameObject* b = s.CreateGameObject("Btn_" + ToString(k), &editUi->transform());
      GameObject* t = s.CreateGameObject("Tick", &b->transform());
      GameObject* y = s.CreateGameObject("Yellow", &b->transform());
      y->SetActive(false);
      gm->_menuBtns.push_back(AirPlanePartsMenu{b, k, t});
      edit->allYellowBtn.push_back(BtnwithType{y, k});
      yellow[k] = y;
      kindButton[k] = b;
      kindTick[k] = t;
    }
    for (size_t i = 0; i < o.planes.size(); ++i) {
      PlanesInventory pi;
      pi.planeName = o.planes[i].name;
      pi.model = &planes[i]->gameObject();
      // The lock is a roster flag only; a locked plane has its model built like the others.
      pi.isUnlock = o.planes[i].unlocked;
      pi.planeIcon = o.planes[i].icon;
      GameObject* b = s.CreateGameObject("Roster_" + pi.planeName, &planeSelection->transform());
      Buttonstates* bs = b->AddComponent<Buttonstates>();
      bs->heighlight = s.CreateGameObject("Highlight", &b->transform());
      bs->Overlay = s.CreateGameObject("Overlay", &b->transform());
      pi.button = bs;
      gm->allPlanes.push_back(pi);
    }
    gm->lastSlectedPlane = gm->allPlanes.front();
    gmGo->SetActive(true);
    test::RunFrames(s, 2);
    // currentCash is static and outlives a scene, so it is set here to keep an amount left by an
    // earlier test out of this one.
    CurrencyManager::currentCash = o.cash;
  }

  // Makes a box painted with the shared material, with its inactive close-up camera as a child, so
  // the camera follows the model's position and turn.
  GameObject* MakeModel(const std::string& name, Transform* parent, Vec3 at) {
    GameObject* m = scene->CreateGameObject(name, parent);
    m->transform().localPosition = at;
    m->transform().SetLocalEulerAngles({0, 10, 0});
    m->AddComponent<MeshFilter>()->mesh = MeshLibrary::Box(Vec3(1.0f));
    m->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
    GameObject* cam = scene->CreateGameObject("CloseUp", &m->transform());
    cam->transform().localPosition = {0, 1, -3};
    cam->AddComponent<VirtualCamera>()->priority = 20;
    cam->SetActive(false);
    return m;
  }

  // Fills the slots while the model is inactive and activates it last, because activation is when
  // stored mounts and the cruising speed are applied and both need the finished data. A plane that
  // is not shown is returned inactive.
  PlanBuilderManager* MakePlane(const PlaneEntry& setup, GameObject* root, bool shown) {
    GameObject* model = scene->CreateGameObject("Plane_" + setup.name, &root->transform());
    model->SetActive(false);
    auto* plane = model->AddComponent<PlanBuilderManager>();
    plane->PlaneName = setup.name;
    plane->airplaneController = aircraft;
    // The plane is not in the list yet, so the first gets 10, the second 11, and tests can tell by
    // the speed which one is shown.
    plane->maxSpeed = 10.0f + static_cast<float>(planes.size());
    float x = 0.0f;
    for (PartName k : setup.kinds) {
      PlanParts slot;
      slot.partName = k;
      slot.Instruction = "Add the " + ToString(k);
      slot.CameraValues.Xvalue = 5.0f;
      for (int i = 0; i < setup.entries; ++i) {
        item e;
        // Ids equal positions, so item[1] is also the entry with id 1.
        e.Id = i;
        e.price = setup.price;
        e._iconSprite = "icon_" + ToString(k) + "_" + std::to_string(i);
        e.isLocked = std::find(setup.locked.begin(), setup.locked.end(), i) != setup.locked.end();
        e.mat = {paint};
        // A locked entry stays in the catalogue with its model reference unset, so code that walks
        // the items of such a plane must check before using the model.
        if (!e.isLocked)
          e._partModle = MakeModel(ToString(k) + "_" + std::to_string(i), &model->transform(), Vec3(x, 0, float(i)));
        // Stores a copy, so the entry has to be complete by this point; the same goes for the slot
        // pushed below.
        slot.item.push_back(e);
      }
      // Each kind gets its own column and its entries go back along z: with the defaults the body
      // models stand at x 0 and the wings at x 2, at z 0 and 1.
      x += 2.0f;
      plane->_parts.push_back(slot);
    }
    if (shown) model->SetActive(true);
    return plane;
  }

  GameObject* MakeTileTemplate(GameObject* parent) {
    Scene& s = *scene;
    GameObject* t = s.CreateGameObject("Tile", &parent->transform());
    t->SetActive(false);
    auto* tile = t->AddComponent<TemplateObject>();
    tile->tick = s.CreateGameObject("Tick", &t->transform());
    tile->price = s.CreateGameObject("Price", &t->transform())->AddComponent<Text>();
    tile->icon = s.CreateGameObject("Icon", &t->transform())->AddComponent<Image>();
    tile->Lock = s.CreateGameObject("Lock", &t->transform());
    tile->priceParent = s.CreateGameObject("PriceTag", &t->transform());
    return t;
  }

  // The tiles shown, in order.
  std::vector<TemplateObject*> Tiles() const {
    std::vector<TemplateObject*> out;
    // Empty references are skipped, so a position in the result can differ from the one in
    // PanelObjects.
    for (auto& r : edit->PanelObjects)
      if (r) out.push_back(r->GetComponent<TemplateObject>());
    return out;
  }
  // Looks up by id, not position, and gives null when no shown tile has it.
  TemplateObject* Tile(int id) const {
    for (TemplateObject* t : Tiles())
      if (t->Id == id) return t;
    return nullptr;
  }
  PlanBuilderManager& Plane(size_t i = 0) const { return *planes.at(i); }
  // The plane must have a slot of this kind, since the result is dereferenced unchecked; an index
  // past the last plane throws.
  PlanParts& Slot(PartName k, size_t plane = 0) const { return *planes.at(plane)->FindSlot(k); }
  std::string Hint() const { return tutorial->instructionText->text; }
  // Reads the store rather than the tile. Plane1, Wing and 0 make the key "Plane1Wing0", and any
  // stored number but 1 counts as not bought.
  bool Bought(const std::string& plane, PartName k, int id) const {
    return store->GetInt(plane + ToString(k) + std::to_string(id)) == 1;
  }
  void Run(double seconds) { test::RunFor(*scene, seconds, 0.02f); }
};

}  // namespace sky::test
