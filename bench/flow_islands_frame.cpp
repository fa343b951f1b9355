// One headless frame of the islands scene flying with the whole game flow live: launched from
// the hangar with an order taken and its arrow shown, the readouts, the turbo lens, the island
// fog, the shield, the services and every runway and guide. Median of repetitions.
#include "app/Session.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/scene/SceneCatalog.h"
#include "platform/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FlyingIslands {
  std::unique_ptr<sky::Scene> scene = std::make_unique<sky::Scene>(1);
  std::shared_ptr<sky::PlatformServices> platform;
  sky::SimpleAirPlaneController* plane = nullptr;
  bool ok = false;

  FlyingIslands() {
    platform = sky::InstallTestPlatformServices(scene->services(), scene->mainThread());
    std::string error;
    if (!sky::BuildScene("islands", *scene, sky::SceneContext{sky::FindAssetDir("")}, error)) return;
    auto* gm = scene->FindObjectOfType<sky::GameManager>();
    plane = scene->FindObjectOfType<sky::SimpleAirPlaneController>();
    Run(0.2);
    gm->OrderBtn->Click();
    gm->OnClickEdit1();
    Run(1.0);
    gm->OnClickEditDoneBtn();
    Run(1.0);
    // A long run would empty the tank and end in the sea; the cost of a frame is the same.
    plane->fuelConsumptionRate = 0.0f;
    plane->isHavingShield = true;
    plane->throttleSlider->SetValue(1.0f);
    Run(3.0);
    // Well above the hills, in a banked turn over the sea south of the hub.
    plane->transform().SetPosition(sky::Vec3(-100.0f, 150.0f, -800.0f));
    plane->joystick->SetInput(0.7f, 0.0f);
    Run(1.0);
    ok = !plane->planeIsDead && plane->airplaneState == sky::AirplaneState::Flying && !gm->EditCamera->activeSelf();
  }
  ~FlyingIslands() { platform->Shutdown(); }
  void Tick() {
    scene->Tick(kDt);
    platform->Update(kDt);
  }
  void Run(double s) {
    for (double t = 0; t < s; t += kDt) Tick();
  }
};

void BM_FlowIslandsFrame(benchmark::State& state) {
  FlyingIslands f;
  if (!f.ok) {
    state.SkipWithError("the islands scene did not reach flight");
    return;
  }
  for (auto _ : state) {
    f.Tick();
    benchmark::DoNotOptimize(f.plane->transform().localPosition);
  }
  if (f.plane->planeIsDead || f.plane->airplaneState != sky::AirplaneState::Flying)
    state.SkipWithError("the plane is not flying");
}
BENCHMARK(BM_FlowIslandsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
