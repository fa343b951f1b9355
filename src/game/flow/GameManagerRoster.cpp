// The plane roster of GameManager: selection, unlocks and the unlock file.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/building/TemplateObject.h"
#include "game/economy/FileHandler.h"
#include "game/economy/PlaneUnlockData.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace sky {
namespace {

// Base name shared by saving and loading. FileHandler takes it without an extension;
// LoadPlaneUnlocks appends ".json" itself when it falls back to the raw text.
constexpr const char* kUnlockFile = "PlanesUnlockData";

// An unset reference is skipped, so a scene may leave out optional UI objects.
void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.Get()) g->SetActive(on);
}

// What can still be read from an unlock file that does not parse as a whole: every complete
// record, in file order. A record whose members have the wrong types is skipped.
std::vector<PlaneUnlockData> SalvageUnlocks(const std::string& text, int& dropped) {
  std::vector<PlaneUnlockData> out;
  dropped = 0;
  // With exceptions off, a syntax error gives a discarded value instead of a throw, and that picks
  // between the two ways of salvaging below.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_discarded()) {
    // The contains() check must come first: operator[] on a non-const object would insert a null
    // "Items". Valid JSON without an Items array counts as one dropped record and yields an empty
    // list.
    const nlohmann::json* items = root.is_object() && root.contains("Items") ? &root["Items"] : nullptr;
    if (!items || !items->is_array()) {
      dropped = 1;
      return out;
    }
    // Each entry is judged alone: of three entries, one with "isUnlock": "yes", two are kept and
    // dropped becomes 1.
    for (const nlohmann::json& j : *items) {
      if (j.is_object() && j.contains("planeName") && j["planeName"].is_string() && j.contains("isUnlock") &&
          j["isUnlock"].is_boolean()) {
        out.push_back({j["planeName"].get<std::string>(), j["isUnlock"].get<bool>()});
      } else {
        ++dropped;
      }
    }
    return out;
  }
  // Cut short (a crash while writing, a hand edit): keep the records that are whole.
  static const std::regex record(
      R"re(\{\s*"planeName"\s*:\s*"((?:[^"\\]|\\.)*)"\s*,\s*"isUnlock"\s*:\s*(true|false)\s*\})re");
  // The pattern needs both members in the order planeName, isUnlock and the closing brace. From
  // {"Items":[{"planeName":"A","isUnlock":true},{"planeName":"B","isUn only A is recovered.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator(); ++it) {
    // The captured name still holds its JSON escapes. Putting the quotes back and parsing it as a
    // string decodes them; a name with an invalid escape is skipped.
    nlohmann::json name = nlohmann::json::parse("\"" + (*it)[1].str() + "\"", nullptr, false);
    if (name.is_discarded() || !name.is_string()) continue;
    out.push_back({name.get<std::string>(), (*it)[2].str() == "true"});
  }
  dropped = -1;  // unknown: the rest of the file could not be read
  return out;
}

}  // namespace

// ---- roster and unlocks ----

int GameManager::RosterIndexOf(const std::string& planeName) const {
  // The match is exact and the first one wins, so with duplicate names in the roster only the
  // earlier entry is ever found.
  for (size_t i = 0; i < allPlanes.size(); ++i)
    if (allPlanes[i].planeName == planeName) return static_cast<int>(i);
  return -1;
}

void GameManager::SelectAPlane(int planeId) { SelectPlane(planeId, /*freshBuild=*/true); }

void GameManager::SelectABrokenPlane(int planeId) { SelectPlane(planeId, /*freshBuild=*/false); }

// The refusals come before any roster or plane state changes, so a refused call leaves the current
// selection as it was, though the recentering has already happened. freshBuild decides whether
// OnClickPlay runs and starts the build on the new plane.
void GameManager::SelectPlane(int planeId, bool freshBuild) {
  RecenterNow();
  if (scene().System<Input>().touchCount() > 1) return;
  if (planeId < 0 || static_cast<size_t>(planeId) >= allPlanes.size()) {
    Log::Warning("GameManager: there is no roster plane {}; the selection is ignored", planeId);
    return;
  }
  // Swapping the plane under a mount would leave its copy half placed.
  if (TemplateObject::MountInProgress()) {
    Log::Info("GameManager: a part is being mounted; the plane selection is ignored");
    return;
  }
  TutorialManager* tutorial = TutorialManager::Instance();
  const bool inTutorial = tutorial && tutorial->isTutorial;
  // A copy, which later becomes lastSlectedPlane; changes made to allPlanes afterwards do not
  // reach it by themselves.
  PlanesInventory chosen = allPlanes[static_cast<size_t>(planeId)];
  // A locked plane opens the unlock popup and stays unselected. During the tutorial a fresh
  // selection is dropped without the popup.
  if (!chosen.isUnlock) {
    if (inTutorial && freshBuild) return;
    SetActive(partParent, false);
    if (PlaneUnlockBYAd* popup = lockitemPopUp.Get()) popup->OnInit(chosen);
    return;
  }
  SetActive(partParent, true);
  SetActive(planeSelection, false);
  // Old highlight off, then new one on: when the same plane is picked again both are one button,
  // and the reverse order would leave it dark.
  if (Buttonstates* old = lastSlectedPlane.button.Get()) SetActive(old->heighlight, false);
  if (Buttonstates* now = chosen.button.Get()) SetActive(now->heighlight, true);

  // The plane left keeps its parts: a plane that was built stays built, so switching back
  // always finds a plane that can fly.
  if (GameObject* oldModel = lastSlectedPlane.model.Get()) oldModel->SetActive(false);
  GameObject* model = chosen.model.Get();
  PlanBuilderManager* plane = model ? model->GetComponent<PlanBuilderManager>() : nullptr;
  // Comes after the old model is hidden for the same reason: reselecting the current plane must
  // end with its model visible.
  if (model) model->SetActive(true);
  if (PlanEditManager* edit = PlanEditManager::Instance()) edit->planBuilderManager = plane;
  // Must be set before OnClickPlay below, which places currentPlane in the hangar and starts
  // building on it. It is null when the model has no PlanBuilderManager.
  currentPlane = plane;
  if (PlaneController) PlaneController->airplanModle = model;
  lastSlectedPlane = chosen;

  // OnClickPlay clears the fog as well, but the path without a fresh build never calls it.
  scene().System<RenderSettings>().fog = false;
  if (inTutorial) tutorial->HeighLightButton();
  if (freshBuild) OnClickPlay();
  if (PlanBuilderManager* current = currentPlane.Get()) {
    CheckISmenuExist(current->_parts);
    SetTickOnSelected(current->_parts);
  }
  // Comes last because the hint depends on whether the new currentPlane is ready to fly.
  ShowHangarHint();
}

void GameManager::CheckISmenuExist(const std::vector<PlanParts>& parts) {
  // Hiding every button first keeps kinds that only the previous plane had from staying on the
  // menu.
  for (AirPlanePartsMenu& m : _menuBtns) SetActive(m.Button, false);
  for (const PlanParts& p : parts)
    for (AirPlanePartsMenu& m : _menuBtns)
      if (m.name == p.partName) SetActive(m.Button, true);
}

// A tick means at least one slot of that kind is filled: with two slots of one kind and a single
// part mounted, the kind is still ticked.
void GameManager::SetTickOnSelected(const std::vector<PlanParts>& parts) {
  for (AirPlanePartsMenu& m : _menuBtns) SetActive(m.Tick, false);
  for (const PlanParts& p : parts) {
    if (!p.myPartSet) continue;
    for (AirPlanePartsMenu& m : _menuBtns)
      if (m.name == p.partName) SetActive(m.Tick, true);
  }
}

void GameManager::BuildNewPlan() {
  // Set before the calls below: it keeps ShowHangarHint quiet and makes OnClickPlay hint at the
  // first unfilled slot.
  showInstructionBuild = true;
  // The unlock has to precede SelectAPlane(1), which would otherwise open the popup for a locked
  // plane. In a roster of one plane that call only logs a warning.
  if (allPlanes.size() > 1) allPlanes[1].isUnlock = true;
  SavePlaneUnlocks();
  // Edit mode opens on the plane selected so far and sets editing. When the selection that follows
  // succeeds, its OnClickPlay clears the flag, so Launch treats the plane as a new build.
  OnClickEdit();
  SelectAPlane(1);
}

void GameManager::UnlockPlane2() {
  // Unlocked before OnClickEdit, which offers the first locked plane if the current one is dead.
  // The selection itself does not change.
  if (allPlanes.size() > 1) allPlanes[1].isUnlock = true;
  SavePlaneUnlocks();
  OnClickEdit();
}

void GameManager::SavePlaneUnlocks() {
  FileSystem* files = scene().services().Get<FileSystem>();
  if (!files) {
    Log::Warning("GameManager: no file system; the plane unlocks are not saved");
    return;
  }
  std::vector<PlaneUnlockData> records;
  records.reserve(allPlanes.size());
  // Records are keyed by name rather than index, so reordering the roster does not move an unlock
  // to another plane.
  for (const PlanesInventory& p : allPlanes) records.push_back({p.planeName, p.isUnlock});
  if (Status s = FileHandler::SaveToJSON(*files, records, kUnlockFile); !s.IsOk())
    Log::Error("GameManager: the plane unlocks could not be saved: {}", s.Error());
}

// Entries the file does not name keep the state they already have. A named entry is overwritten
// either way, so a stored false locks it again.
void GameManager::LoadPlaneUnlocks() {
  FileSystem* files = scene().services().Get<FileSystem>();
  if (!files) return;
  std::vector<PlaneUnlockData> records;
  auto read = FileHandler::ReadListFromJSON<PlaneUnlockData>(*files, kUnlockFile);
  if (read) {
    records = std::move(read.Value());
  } else {
    // The list reader gave no records, so the raw text is read here for SalvageUnlocks to pick
    // through.
    const std::string path = FileHandler::GetPat1h(*files, kUnlockFile) + ".json";
    auto text = files->ReadWholeFile(path);
    if (!text) {
      Log::Warning("GameManager: the plane unlocks could not be read ({}); the roster keeps its own states",
                   read.Error());
      return;
    }
    int dropped = 0;
    records = SalvageUnlocks(text.Value(), dropped);
    if (dropped < 0)
      Log::Warning("GameManager: {} is damaged ({}); kept {} whole record(s), dropped the rest", path, read.Error(),
                   records.size());
    else
      Log::Warning("GameManager: {} has {} unreadable record(s) ({}); kept {}", path, dropped, read.Error(),
                   records.size());
  }
  // Applied in file order, so if a name occurs twice the later record decides.
  for (const PlaneUnlockData& r : records) {
    const int index = RosterIndexOf(r.planeName);
    if (index < 0) {
      Log::Info("GameManager: the unlock file names \"{}\", which is not in the roster; ignored", r.planeName);
      continue;
    }
    allPlanes[static_cast<size_t>(index)].isUnlock = r.isUnlock;
  }
  // The selected entry is a copy of its roster entry; keep it in step.
  if (const int sel = RosterIndexOf(lastSlectedPlane.planeName); sel >= 0)
    lastSlectedPlane.isUnlock = allPlanes[static_cast<size_t>(sel)].isUnlock;
}

// Passes the entry on without checking isUnlock; the parameter is a copy, so moving from it leaves
// the caller's entry intact.
void GameManager::LockPanelShow(PlanesInventory imageObject) {
  if (PlaneUnlockBYAd* popup = lockitemPopUp.Get()) popup->OnInit(std::move(imageObject));
}

void GameManager::ReflectRoster(Reflector<GameManager>& r) {
  r.Field("lastSlectedPlane", &GameManager::lastSlectedPlane);
  r.Field("allPlanes", &GameManager::allPlanes);
  r.Op("SelectAPlane", &GameManager::SelectAPlane);
  r.Op("SelectABrokenPlane", &GameManager::SelectABrokenPlane);
  r.Op("BuildNewPlan", &GameManager::BuildNewPlan);
  r.Op("UnlockPlane2", &GameManager::UnlockPlane2);
  r.Op("SavePlaneUnlocks", &GameManager::SavePlaneUnlocks);
  r.Op("LoadPlaneUnlocks", &GameManager::LoadPlaneUnlocks);
  r.Op("RosterIndexOf", &GameManager::RosterIndexOf);
  r.Op("SetTickOnSelected", &GameManager::SetTickOnSelected);
}

}  // namespace sky
