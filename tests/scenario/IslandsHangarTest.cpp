// Building the starter plane in the islands scene through the automation driver, as a player
// would: a fresh install once the tutorial is done, which opens in the hangar, the starter
// chosen on the plane panel (a fresh build: every slot empty), each part kind's first entry bought and
// mounted, the ready-to-fly button turning ready, then a restart that finds every part still
// bought and still mounted, also once the starter is chosen for a fresh build again.
#include "DrivenRun.h"
#include "game/building/TemplateObject.h"

#include <gtest/gtest.h>

#include <map>

namespace sky {
namespace {

// A script whose answers are looked up by checkpoint name, not by position.
class Script {
 public:
  void Add(const Json& cmd, const std::string& checkpoint = {}) {
    if (!checkpoint.empty()) at_[checkpoint] = lines_.size();
    lines_.push_back(cmd.dump());
  }
  void Press(const std::string& path) {
    Add({{"cmd", "press"}, {"path", path}}, "press " + path + " #" + std::to_string(lines_.size()));
    Add({{"cmd", "frames"}, {"n", 2}});  // the tiles are laid out in the next frame
  }
  std::string Text() const {
    std::string s;
    for (const std::string& l : lines_) s += l + "\n";
    return s;
  }
  const Json& operator[](const std::string& checkpoint) const { return answers_.at(at_.at(checkpoint)); }
  std::vector<Json> answers_;

 private:
  std::vector<std::string> lines_;
  std::map<std::string, size_t> at_;
};

const char* kKinds[] = {"body", "Wing", "Stabilizer", "VStabilizer", "Propeller", "Tires"};
const std::string kEdit = "Canvas/EditPanel/";

// Every run past the tutorial opens in the hangar: no Edit button is needed to get there.
void OpenHangar(Script& s, const std::string& tag) {
  s.Add({{"cmd", "advance"}, {"seconds", 1.5}});
  s.Add({{"cmd", "state"}}, tag + ": in the hangar");
  s.Press(kEdit + "PlanesBtn");
  s.Press(kEdit + "PlaneSelection/Roster/Roster_Skipper");
  s.Add({{"cmd", "get"}, {"target", "GameManager.currentPlane.PlaneName"}}, tag + ": chosen");
  s.Add({{"cmd", "get"}, {"target", "GameManager.allPlanes[1].isUnlock"}}, tag + ": second plane");
}

TEST(IslandsHangar, BuildTheStarterRestartAndFindItStillBuilt) {
  Script s;
  // No interstitials: the game stands still under one, and this run is about the building.
  s.Add({{"cmd", "ads"}, {"interstitial", "nofill"}});
  s.Add({{"cmd", "prefs_set"}, {"key", "TutorialCompleted"}, {"int", 1}});
  s.Add({{"cmd", "restart"}});
  // Past the tutorial the day's reward greets the first run; it is collected before the
  // flight panel can be reached, and the build is paid from what the run then holds.
  s.Add({{"cmd", "advance"}, {"seconds", 1.5}});
  s.Add({{"cmd", "press"}, {"target", "DailyRewardManager.collectButton"}});
  s.Add({{"cmd", "advance"}, {"seconds", 1.5}});
  s.Add({{"cmd", "press"}, {"target", "DailyRewardManager.CloseBtn"}});
  s.Add({{"cmd", "get"}, {"target", "CurrencyManager.currentCash"}}, "cash before");
  OpenHangar(s, "first run");
  s.Add({{"cmd", "get"}, {"target", "PlanEditManager.DoneBtnLook"}}, "look before");
  s.Add({{"cmd", "get"}, {"target", "PlanEditManager.PlaneNotReady"}}, "not ready sprite");
  s.Add({{"cmd", "get"}, {"target", "PlanEditManager.planeReady"}}, "ready sprite");
  for (const char* k : kKinds) {
    const std::string kind = k;
    s.Press(kEdit + "Kinds/" + kind + "/Button");
    s.Add({{"cmd", "get"}, {"target", "PlanEditManager.lastOpenPanel"}}, "open " + kind);
    s.Press(kEdit + "Catalogue/Tiles/Tile0");  // buy
    s.Add({{"cmd", "get"}, {"target", "TemplateObject[Id=0].isPurchased"}}, "bought " + kind);
    s.Press(kEdit + "Catalogue/Tiles/Tile0");  // mount: close-up, 1 s, fly in, 1 s, 1 s
    s.Add({{"cmd", "advance"}, {"seconds", 3.3}});
    s.Add({{"cmd", "get"}, {"target", "GameManager.currentPlane._parts[partName=" + kind + "].myPartSet"}},
          "mounted " + kind);
  }
  s.Add({{"cmd", "get"}, {"target", "CurrencyManager.currentCash"}}, "cash after");
  s.Add({{"cmd", "get"}, {"target", "PlanEditManager.DoneBtnLook"}}, "look after");
  s.Add({{"cmd", "get"}, {"target", "TutorialManager.instructionText"}}, "last hint");
  s.Add({{"cmd", "prefs"}, {"key", "SkipperWing0"}}, "stored wing");

  s.Add({{"cmd", "restart"}});
  OpenHangar(s, "second run");
  for (const char* k : kKinds) {
    const std::string kind = k;
    s.Press(kEdit + "Kinds/" + kind + "/Button");
    s.Add({{"cmd", "get"}, {"target", "TemplateObject[Id=0].isPurchased"}}, "still bought " + kind);
    s.Add({{"cmd", "get"}, {"target", "TemplateObject[Id=0].priceParent"}}, "price hidden " + kind);
    s.Add({{"cmd", "get"}, {"target", "GameManager.currentPlane._parts[partName=" + kind + "].myPartSet"}},
          "still mounted " + kind);
  }
  s.Add({{"cmd", "get"}, {"target", "CurrencyManager.currentCash"}}, "cash after restart");
  s.Add({{"cmd", "get"}, {"target", "PlanEditManager.DoneBtnLook"}}, "look after restart");

  test::DrivenRun run;
  const int status = run.Script(s.Text(), s.answers_);
  ASSERT_EQ(status, 0) << Json(s.answers_).dump();

  for (const char* tag : {"first run", "second run"}) {
    const Json& state = s[std::string(tag) + ": in the hangar"];
    const auto& panels = state["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "EditPanel"), panels.end()) << tag << ": " << state.dump();
    EXPECT_EQ(std::find(panels.begin(), panels.end(), "Flight"), panels.end()) << tag;
  }
  EXPECT_EQ(s["first run: chosen"]["value"], "Skipper");
  EXPECT_EQ(s["look before"]["value"], s["not ready sprite"]["value"]);
  // Once the tutorial is done the second plane is unlocked, and stays so across runs.
  EXPECT_EQ(s["first run: second plane"]["value"], true);
  EXPECT_EQ(s["second run: second plane"]["value"], true);
  for (const char* k : kKinds) {
    const std::string kind = k;
    EXPECT_EQ(s["open " + kind]["value"], kind);
    EXPECT_EQ(s["bought " + kind]["value"], true) << kind;
    EXPECT_EQ(s["mounted " + kind]["value"], true) << kind;
    EXPECT_EQ(s["still bought " + kind]["value"], true) << kind;
    EXPECT_EQ(s["price hidden " + kind]["value"]["active"], false) << kind;
    EXPECT_EQ(s["still mounted " + kind]["value"], true) << kind;
  }
  // What the run held less the six first entries of the starter (490).
  const double before = s["cash before"]["value"].get<double>();
  EXPECT_DOUBLE_EQ(s["cash after"]["value"].get<double>(), before - 490.0);
  EXPECT_EQ(s["look after"]["value"], s["ready sprite"]["value"]);
  EXPECT_NE(s["look after"]["value"], s["not ready sprite"]["value"]);
  EXPECT_EQ(s["last hint"]["value"], "Click on ready for fly button");
  EXPECT_EQ(s["stored wing"]["value"], 1);
  EXPECT_DOUBLE_EQ(s["cash after restart"]["value"].get<double>(), before - 490.0);
  EXPECT_EQ(s["look after restart"]["value"], s["ready sprite"]["value"]);
}

}  // namespace
}  // namespace sky

// The roster the islands scene builds from planes.json: one model per plane under the
// aircraft, entries numbered per slot from 0, locked entries without a model.
#include "IslandsFixture.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlaneCatalogue.h"

namespace sky {
namespace {

TEST(IslandsHangar, TheRosterIsBuiltFromTheCatalogue) {
  PlaneCatalogue cat;
  std::string error;
  ASSERT_TRUE(PlaneCatalogue::Load(test::AssetDir() / "data" / "planes.json", cat, error)) << error;
  test::IslandsScene f;
  ASSERT_TRUE(f.built);
  ASSERT_EQ(f.gm->allPlanes.size(), cat.planes.size());
  for (size_t p = 0; p < cat.planes.size(); ++p) {
    const PlanesInventory& entry = f.gm->allPlanes[p];
    EXPECT_EQ(entry.planeName, cat.planes[p].planeName);
    ASSERT_TRUE(entry.model);
    EXPECT_EQ(entry.model->transform().parent(), &f.plane->transform());
    auto* plane = entry.model->GetComponent<PlanBuilderManager>();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->PlaneName, cat.planes[p].planeName);
    ASSERT_EQ(plane->_parts.size(), cat.planes[p].parts.size());
    for (size_t s = 0; s < plane->_parts.size(); ++s) {
      const PlanParts& slot = plane->_parts[s];
      EXPECT_EQ(slot.partName, cat.planes[p].parts[s].partName);
      for (size_t i = 0; i < slot.item.size(); ++i) {
        const item& e = slot.item[i];
        EXPECT_EQ(e.Id, static_cast<int>(i));
        EXPECT_EQ(e.price, cat.planes[p].parts[s].items[i].price);
        EXPECT_EQ(static_cast<bool>(e._partModle), !e.isLocked)
            << entry.planeName << " " << ToString(slot.partName) << " " << i;
      }
    }
  }
  EXPECT_EQ(f.gm->currentPlane.Get(), f.gm->allPlanes[0].model->GetComponent<PlanBuilderManager>());
  EXPECT_EQ(f.plane->airplanModle.Get(), f.gm->allPlanes[0].model.Get());
}

}  // namespace
}  // namespace sky
