// The game manager in the islands scene, with the platform doubles: analytics names and their
// real-time delay, the launch's wait for the edit camera and its guard against a second press,
// a rebuild with no last runway, the cargo panel while moving, and the paid refuel and the
// rebuild surviving a kill -9 all or nothing.
#include "engine/Scene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/InputManager.h"
#include "game/flight/LandingArea.h"
#include "game/flight/PositionReseter.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/scene/RunState.h"
#include "game/scene/SceneCatalog.h"
#include "platform/Analytics.h"
#include "platform/PlatformServices.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace sky {
namespace {

constexpr float kFlowDt = 1.0f / 60.0f;

// The islands scene over the platform doubles; `store` replaces the memory store when given.
struct Islands {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(1);
  std::shared_ptr<PlatformServices> platform;
  GameManager* gm = nullptr;
  SimpleAirPlaneController* plane = nullptr;

  explicit Islands(std::shared_ptr<KeyValueStore> store = nullptr) {
    ResetRunState();
    platform = InstallTestPlatformServices(scene->services(), scene->mainThread());
    if (store) scene->services().Set<KeyValueStore>(store);
    std::string error;
    EXPECT_TRUE(BuildScene("islands", *scene, SceneContext{test::AssetDir()}, error)) << error;
    gm = scene->FindObjectOfType<GameManager>();
    plane = scene->FindObjectOfType<SimpleAirPlaneController>(true);
    Run(0.1);
    // Outside the tutorial a run may open in the hangar: ready to fly takes it out.
    if (gm && gm->EditCamera && gm->EditCamera->activeSelf()) {
      if (gm->currentPlane) gm->currentPlane->StartEdit1();  // the starter built from its first parts
      gm->OnClickEditDoneBtn();
      Run(1.0);
    }
    EXPECT_TRUE(plane && plane->enabled());
  }
  ~Islands() { platform->Shutdown(); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFlowDt) {
      scene->Tick(kFlowDt);
      platform->Update(kFlowDt);
    }
  }
  CameraBrain* EditBrain() const { return gm->EditCamera->GetComponent<CameraBrain>(); }
  void EditAndSettle() {
    gm->OnClickEdit1();
    Run(1.0);
  }
  void Crash() {
    if (scene->time().time < 2.1) Run(2.1 - scene->time().time);  // past the start's dodge grace
    plane->airplaneState = AirplaneState::Flying;
    plane->transform().SetPosition(Vec3(-300.0f, 30.0f, -650.0f));
    ASSERT_FALSE(plane->airPlaneColliders.empty());
    plane->airPlaneColliders[0]->collideSometing = true;
    Run(1.0);
  }
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  size_t Sent(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : scene->services().Get<Analytics>()->SentEvents()) n += e.name == name ? 1 : 0;
    return n;
  }
};

TEST(GameFlow, AnalyticsNamesAreCleanedAndSentATenthOfARealSecondLaterEvenWhilePaused) {
  Islands f;
  f.scene->time().timeScale = 0.0f;
  f.gm->ReportAnalyticsEvent("crash - Wind Turbine-run");
  f.Run(0.05);
  EXPECT_EQ(f.Sent("crash___Wind_Turbine_run"), 0u);
  f.Run(0.1);
  EXPECT_EQ(f.Sent("crash___Wind_Turbine_run"), 1u);
}

TEST(GameFlow, TheLaunchWaitsForTheEditViewAndTwoPressesLaunchOnce) {
  Islands f;
  f.EditAndSettle();
  ASSERT_TRUE(f.Shown(f.gm->EditCamera));
  // A part's close-up is live: the launch waits for it to give the view back.
  GameObject* closeUp = f.scene->CreateGameObject("CloseUp", &f.gm->EditCamera->transform());
  closeUp->AddComponent<VirtualCamera>()->priority = 100;
  f.Run(0.1);
  f.gm->OnClickEditDoneBtn();
  f.gm->OnClickEditDoneBtn();
  f.Run(1.0);
  EXPECT_TRUE(f.gm->LaunchWaiting());
  EXPECT_TRUE(f.Shown(f.gm->EditCamera));
  closeUp->SetActive(false);
  f.Run(0.2);
  EXPECT_TRUE(f.EditBrain()->IsBlending()) << "back to the default view";
  EXPECT_TRUE(f.gm->LaunchWaiting());
  f.Run(1.0);
  EXPECT_FALSE(f.gm->LaunchWaiting());
  EXPECT_FALSE(f.Shown(f.gm->EditCamera));
  EXPECT_TRUE(f.plane->enabled());
  // Straight back into edit mode: no second launch was left waiting to take the plane out.
  f.EditAndSettle();
  f.Run(1.0);
  EXPECT_TRUE(f.Shown(f.gm->EditCamera));
  EXPECT_FALSE(f.plane->enabled());
}

TEST(GameFlow, ARebuildWithNoLastRunwayStartsFromTheHomeRunway) {
  Islands f;
  f.plane->priviousRunWAY = nullptr;
  f.plane->currentRunway = nullptr;
  f.Crash();
  ASSERT_TRUE(f.plane->planeIsDead);
  ASSERT_TRUE(f.Shown(f.gm->CrashPopUp));
  f.gm->CrashPopUp->SetActive(false);
  f.scene->FindObjectOfType<InputManager>()->ReloadScene();
  f.Run(1.0);
  f.gm->currentPlane->StartEdit1();
  f.gm->OnClickEditDoneBtn();
  f.Run(1.0);
  EXPECT_FALSE(f.gm->LaunchWaiting());
  EXPECT_FALSE(f.plane->planeIsDead);
  EXPECT_FALSE(f.gm->isRebuilding);
  Runway* hub = f.plane->priviousRunWAY.Get();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->runwayName, RunWayName::Island_Hub);
  EXPECT_EQ(f.plane->transform().position(), hub->landingfinalPos->position());
  EXPECT_EQ(f.plane->airplaneState, AirplaneState::Takeoff);
  for (auto& m : f.plane->planeRendrer) {
    if (m) {
      EXPECT_TRUE(m->enabled()) << "the plane is seen again";
    }
  }
}

TEST(GameFlow, TheCargoPanelOpensOnlyWhileThePlaneStands) {
  Islands f;
  f.plane->currentSpeed = 3.0f;
  f.gm->OpenInventory();
  EXPECT_FALSE(f.Shown(f.gm->inventory));
  f.plane->currentSpeed = 0.0f;
  f.gm->OpenInventory();
  EXPECT_TRUE(f.Shown(f.gm->inventory));
}

// A child process plays up to a point, reports, and is killed with SIGKILL: the store it left
// is opened again as the next start would.
template <typename Play>
void PlayAndKill(const std::filesystem::path& file, Play play) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    char c = 'n';
    {
      auto store = std::make_shared<SqliteKeyValueStore>(file);
      Islands f(store);
      if (play(f, *store)) c = 'y';
      if (write(ready[1], &c, 1) != 1) _exit(2);
      for (;;) pause();
    }
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(c, 'y');
}

TEST(GameFlowKill, APaidRefuelIsStoredAtOnce) {
  test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  PlayAndKill(file, [](Islands& f, KeyValueStore&) {
    f.Run(2.5);
    if (CurrencyManager::currentCash != 500.0f) return false;
    f.gm->outOfFuel->SetActive(true);
    f.gm->OnRefuelBuyPopUp();
    return CurrencyManager::currentCash == 400.0f && !f.gm->outOfFuel->activeSelf();
  });
  SqliteKeyValueStore store(file);
  EXPECT_FLOAT_EQ(StoredKeys::PlayerCash.Get(store), 400.0f);
}

// A crash loses the upgrades mounted at it; the plane's own part of every slot stays bought.
TEST(GameFlowKill, ARebuildLosesEveryMountedUpgradeOrNone) {
  test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  PlayAndKill(file, [&](Islands& f, KeyValueStore& store) {
    f.EditAndSettle();
    PlanBuilderManager* p = f.gm->currentPlane.Get();
    if (!p || p->_parts.size() < 2 || p->_parts[0].item.size() < 2) return false;
    for (PlanParts& slot : p->_parts)
      for (const item& e : slot.item)
        StoredKeys::PartPurchased(p->PlaneName, ToString(slot.partName), e.Id).Set(store, true);
    // The better body mounted, the plane's own part in every other slot.
    p->_parts[0].lastmodle = p->_parts[0].item[1]._partModle;
    for (size_t i = 1; i < p->_parts.size(); ++i) p->_parts[i].lastmodle = p->_parts[i].item[0]._partModle;
    if (!store.Flush().IsOk()) return false;
    f.gm->CrashEdit();  // nothing flushes after this but the rebuild itself
    return true;
  });
  Islands g;
  g.EditAndSettle();
  PlanBuilderManager* p = g.gm->currentPlane.Get();
  ASSERT_NE(p, nullptr);
  SqliteKeyValueStore store(file);
  for (size_t s = 0; s < p->_parts.size(); ++s)
    for (const item& e : p->_parts[s].item) {
      const FlagKey key = StoredKeys::PartPurchased(p->PlaneName, ToString(p->_parts[s].partName), e.Id);
      EXPECT_EQ(key.Get(store), s == 0 && e.Id == 1 ? 0 : 1) << key.name;
    }
}

}  // namespace
}  // namespace sky
