// One frame of the flight-test scene, headless, with the plane flying over open water (flight
// model, crash sensors and trigger volumes in the physics step). Also reports the process's
// peak resident memory after the run.
#include "app/Session.h"
#include "engine/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/scene/SceneCatalog.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<sky::Scene> FlyingScene() {
  auto scene = std::make_unique<sky::Scene>(1);
  std::string error;
  sky::SceneContext ctx{sky::FindAssetDir("")};
  if (!sky::BuildScene("flight-test", *scene, ctx, error)) return nullptr;
  auto* plane = scene->FindObjectOfType<sky::SimpleAirPlaneController>();
  // A long run would empty the tank and end in the sea; the cost of a frame is the same.
  plane->fuelConsumptionRate = 0.0f;
  plane->throttleSlider->SetValue(1.0f);
  // Take off, climb for a second, then hold a banked turn over the water.
  for (int i = 0; i < 180; ++i) scene->Tick(kDt);
  plane->joystick->SetInput(0.0f, 0.8f);
  for (int i = 0; i < 90; ++i) scene->Tick(kDt);
  plane->joystick->SetInput(0.7f, 0.0f);
  for (int i = 0; i < 60; ++i) scene->Tick(kDt);
  return scene;
}

void BM_FlightFrame(benchmark::State& state) {
  auto scene = FlyingScene();
  if (!scene) {
    state.SkipWithError("flight-test scene did not build");
    return;
  }
  auto* plane = scene->FindObjectOfType<sky::SimpleAirPlaneController>();
  for (auto _ : state) {
    scene->Tick(kDt);
    benchmark::DoNotOptimize(plane->transform().localPosition);
  }
  if (plane->planeIsDead || plane->airplaneState != sky::AirplaneState::Flying)
    state.SkipWithError("the plane is not flying");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
