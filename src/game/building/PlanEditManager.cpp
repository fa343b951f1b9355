/*
 * Shows the catalogue of one part kind at a time as clones of a template tile. The kind buttons
 * all lead to MenuOpen, which compares the request with `PartNameTemp`, the last kind asked for,
 * and `lastOpenPanel`, the kind whose tiles were last built, to avoid rebuilding an open
 * catalogue. StartScreen and unSelect each reset a different part of that state. Apart from this,
 * Update checks the plane each frame and switches the sprite of the ready-to-fly button.
 */
#include "game/building/PlanEditManager.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/TemplateObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/AndroidReviewManager.h"

namespace sky {

void PlanEditManager::Awake() { PartNameTemp = PartName::none; }

void PlanEditManager::HideYellowFrames() {
  for (BtnwithType& b : allYellowBtn)
    if (GameObject* frame = b.yellowBtn.Get()) frame->SetActive(false);
}

// Tiles that are already gone are skipped, and the list is emptied so that no tile is destroyed a
// second time.
void PlanEditManager::ClearTiles() {
  for (Ref<GameObject>& tile : PanelObjects)
    if (GameObject* go = tile.Get()) scene().Destroy(go);
  PanelObjects.clear();
}

void PlanEditManager::MenuOpen(PartName partName) {
  // A press made with several fingers down is ignored, so two kind buttons hit together do not
  // open two catalogues in a row.
  if (scene().System<Input>().touchCount() > 1) return;
  // A mount in flight owns the tiles until its chain ends; replacing them now would drop it
  // half way (the copy left invisible, the camera left detached).
  if (TemplateObject::MountInProgress()) {
    Log::Info("PlanEditManager: a part is being mounted; {} opens after it", ToString(partName));
    return;
  }
  if (partName == PartNameTemp) return;
  // Recorded before the slot is looked up, so a kind the plane lacks also counts as the last one
  // asked for. The panel is hidden from here until the new tiles stand.
  PartNameTemp = partName;
  if (GameObject* panel = mainPanel.Get()) panel->SetActive(false);

  PlanBuilderManager* plane = planBuilderManager.Get();
  PlanParts* slot = plane ? plane->FindSlot(partName) : nullptr;
  // Without a plane, or without a slot of this kind, the old catalogue is taken down and the panel
  // stays hidden. Clearing `lastOpenPanel` makes the next kind build its tiles afresh.
  if (!slot) {
    HideYellowFrames();
    lastOpenPanel.clear();
    ClearTiles();
    return;
  }
  const std::string kindName = ToString(slot->partName);
  if (kindName == lastOpenPanel) return;

  HideYellowFrames();
  for (BtnwithType& b : allYellowBtn)
    if (b.partName == partName)
      if (GameObject* frame = b.yellowBtn.Get()) frame->SetActive(true);
  lastOpenPanel = kindName;
  ClearTiles();

  GameManager* gm = GameManager::Instance();
  TutorialManager* tutorial = TutorialManager::Instance();
  const bool inTutorial = tutorial && tutorial->isTutorial;
  GameObject* tmpl = tamplateObject.Get();
  // Entries are read through an index: set-up may reach back into the plane's slots.
  const std::vector<sky::item> entries = slot->item;
  // Copied for the same reason as the entries: the loop does not go through `slot` once tiles are
  // being set up.
  const CameraValues values = slot->CameraValues;
  const bool slotMounted = slot->myPartSet;
  // Without a template no tiles are made, but the panel still opens.
  for (size_t i = 0; i < entries.size() && tmpl; ++i) {
    GameObject* copy = scene().Instantiate(*tmpl, tmpl->transform().parent());
    TemplateObject* tile = copy->GetComponent<TemplateObject>();
    // Set-up comes before the hint, which reads the tile's `isPurchased`, and before the clone is
    // activated.
    if (tile) tile->OnInitialized(entries[i], partName, values);
    // One hint per opened catalogue, tied to the first tile. If this slot is filled, the hint is
    // the `Instruction` of the first unfilled slot: with the body mounted and the wing next in the
    // list still empty, the wing's text shows. The general text remains when nothing is unfilled.
    // For an unfilled slot a hint appears only outside the tutorial.
    if (i == 0 && gm && gm->showInstructionBuild && tutorial) {
      if (slotMounted) {
        std::string hint = Strings::Text("tutorial.desktop2");
        for (const PlanParts& p : plane->_parts)
          if (!p.myPartSet) {
            hint = p.Instruction;
            break;
          }
        tutorial->ShowInstruction(hint);
      } else if (!inTutorial) {
        tutorial->ShowInstruction(tile && tile->isPurchased ? Strings::Text("tutorial.desktop0")
                                                            : Strings::Text("tutorial.purchased"));
      }
    }
    copy->SetActive(true);
    // Moving each new clone to the end keeps the tiles in catalogue order after the template.
    copy->transform().SetAsLastSibling();
    PanelObjects.emplace_back(copy);
  }
  if (GameObject* panel = mainPanel.Get()) panel->SetActive(true);
}

void PlanEditManager::OnclickBodyBtn() { MenuOpen(PartName::body); }
void PlanEditManager::OnclickTiersBtn() { MenuOpen(PartName::Tires); }

// The ad call follows even when MenuOpen returned early, for example because this catalogue is
// already open.
void PlanEditManager::ClickFan() {
  MenuOpen(PartName::Propeller);
  if (AdsRespnseHandle* ads = AdsRespnseHandle::Instance()) ads->ShowADWithoutInterval();
}

void PlanEditManager::ClickWings() { MenuOpen(PartName::Wing); }
void PlanEditManager::ClickVstablizer() { MenuOpen(PartName::VStabilizer); }

// The review request is made only during the tutorial, and does not depend on whether the
// catalogue opened.
void PlanEditManager::clickHstablizer() {
  MenuOpen(PartName::Stabilizer);
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->isTutorial)
    if (AndroidReviewManager* review = AndroidReviewManager::Instance()) review->ReviewRequest();
}

// Takes the tiles down but keeps `PartNameTemp`, so MenuOpen still ignores the same kind until
// unSelect runs or another kind is chosen.
void PlanEditManager::StartScreen() {
  HideYellowFrames();
  ClearTiles();
  lastOpenPanel.clear();
}

// Forgets the selection, so the same kind can be opened again. The tiles stay until the next
// MenuOpen or StartScreen replaces or removes them.
void PlanEditManager::unSelect() {
  PartNameTemp = PartName::none;
  HideYellowFrames();
  lastOpenPanel.clear();
}

void PlanEditManager::Update() {
  PlanBuilderManager* plane = planBuilderManager.Get();
  if (!plane) return;
  Button* done = DoneBtn.Get();
  Image* image = done ? done->gameObject().GetComponent<Image>() : nullptr;
  if (!image) return;
  // Binds to one of the two members without copying a string each frame; the sprite is then
  // assigned only when it differs.
  const std::string& want = plane->IsPlaneReady() ? planeReady : PlaneNotReady;
  if (image->sprite != want) image->sprite = want;
}

void PlanEditManager::Reflect(Reflector<PlanEditManager>& r) {
  r.Field("mainPanel", &PlanEditManager::mainPanel);
  r.Field("tamplateObject", &PlanEditManager::tamplateObject);
  r.Field("planBuilderManager", &PlanEditManager::planBuilderManager);
  r.Field("PanelObjects", &PlanEditManager::PanelObjects);
  r.Field("allYellowBtn", &PlanEditManager::allYellowBtn);
  r.Field("lastOpenPanel", &PlanEditManager::lastOpenPanel);
  r.Field("DoneBtn", &PlanEditManager::DoneBtn);
  r.Field("PlaneNotReady", &PlanEditManager::PlaneNotReady);
  r.Field("planeReady", &PlanEditManager::planeReady);
  r.Property<PartName>("PartNameTemp", [](PlanEditManager& m) { return m.partNameTemp(); });
  // The sprite the ready-to-fly button shows now (its look).
  r.Property<std::string>("DoneBtnLook", [](PlanEditManager& m) {
    // A missing button or image reads as an empty name.
    Image* image = m.DoneBtn ? m.DoneBtn->gameObject().GetComponent<Image>() : nullptr;
    return image ? image->sprite : std::string();
  });
  r.Op("MenuOpen", &PlanEditManager::MenuOpen);
  r.Op("OnclickBodyBtn", &PlanEditManager::OnclickBodyBtn);
  r.Op("OnclickTiersBtn", &PlanEditManager::OnclickTiersBtn);
  r.Op("ClickFan", &PlanEditManager::ClickFan);
  r.Op("ClickWings", &PlanEditManager::ClickWings);
  r.Op("ClickVstablizer", &PlanEditManager::ClickVstablizer);
  r.Op("clickHstablizer", &PlanEditManager::clickHstablizer);
  r.Op("StartScreen", &PlanEditManager::StartScreen);
  r.Op("unSelect", &PlanEditManager::unSelect);
}

}  // namespace sky
