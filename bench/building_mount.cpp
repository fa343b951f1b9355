// The hangar of the islands scene, headless: the frames of opening a part catalogue and of a
// whole mount chain (tap, close-up, fly-in, refresh, catalogue back), with the game-side time
// of the slowest frame as a counter (the target is under 2 ms).
#include "app/Session.h"
#include "engine/Scene.h"
#include "game/building/PlanBuilderManager.h"
#include "game/building/PlanEditManager.h"
#include "game/building/TemplateObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/SceneCatalog.h"
#include "platform/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

struct Hangar {
  std::unique_ptr<sky::Scene> scene = std::make_unique<sky::Scene>(1);
  std::shared_ptr<sky::MemoryKeyValueStore> store = std::make_shared<sky::MemoryKeyValueStore>();
  sky::PlanEditManager* edit = nullptr;
  bool ok = false;

  Hangar() {
    store->SetInt("TutorialCompleted", 1);
    store->SetFloat("PlayerCash", 100000.0f);
    // Both wings bought already: the chain mounts them in turn.
    store->SetInt("SkipperWing0", 1);
    store->SetInt("SkipperWing1", 1);
    scene->services().Set<sky::KeyValueStore>(store);
    std::string error;
    if (!sky::BuildScene("islands", *scene, sky::SceneContext{sky::FindAssetDir("")}, error)) return;
    for (int i = 0; i < 90; ++i) scene->Tick(kDt);  // start-up opens the hangar
    edit = sky::PlanEditManager::Instance();
    ok = edit && edit->planBuilderManager;
  }

  std::vector<double> times;  // every frame measured, milliseconds

  // Runs n frames; answers the slowest one in milliseconds.
  double Frames(int n) {
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
      const auto t0 = Clock::now();
      scene->Tick(kDt);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      times.push_back(ms);
      worst = std::max(worst, ms);
    }
    return worst;
  }

  // The slowest frames are at the mercy of the machine's other work; the 99th percentile says
  // what the game itself costs at its worst.
  double Percentile(double p) {
    if (times.empty()) return 0.0;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
  }

  sky::TemplateObject* Tile(int id) {
    for (auto& r : edit->PanelObjects)
      if (r)
        if (auto* t = r->GetComponent<sky::TemplateObject>(); t && t->Id == id) return t;
    return nullptr;
  }
};

// Opening a catalogue: the call and the frame after it (tiles made, laid out).
void BM_OpenCatalogue(benchmark::State& state) {
  Hangar h;
  if (!h.ok) return state.SkipWithError("the islands hangar did not build");
  double worst = 0.0;
  bool wings = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (wings)
      h.edit->ClickWings();
    else
      h.edit->OnclickBodyBtn();
    h.scene->Tick(kDt);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    h.times.push_back(ms);
    worst = std::max(worst, ms);
    wings = !wings;
  }
  state.counters["max_frame_ms"] = worst;
  state.counters["p99_frame_ms"] = h.Percentile(0.99);
}
BENCHMARK(BM_OpenCatalogue)->Unit(benchmark::kMicrosecond);

// One whole mount chain, frame by frame (about 3.3 s of game time).
void BM_MountChain(benchmark::State& state) {
  Hangar h;
  if (!h.ok) return state.SkipWithError("the islands hangar did not build");
  double worst = 0.0;
  int id = 1;
  long frames = 0;
  for (auto _ : state) {
    h.edit->ClickWings();
    worst = std::max(worst, h.Frames(1));
    sky::TemplateObject* tile = h.Tile(id);
    if (!tile) return state.SkipWithError("no tile");
    const auto t0 = Clock::now();
    tile->PurchaseItem();  // the tap: a copy and the close-up camera
    h.scene->Tick(kDt);
    const double tap = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    h.times.push_back(tap);
    worst = std::max(worst, tap);
    worst = std::max(worst, h.Frames(200));
    frames += 202;
    if (!h.edit->planBuilderManager->FindSlot(sky::PartName::Wing)->myPartSet || sky::TemplateObject::MountInProgress())
      return state.SkipWithError("the mount did not finish");
    id = 1 - id;
  }
  state.counters["max_frame_ms"] = worst;
  state.counters["p99_frame_ms"] = h.Percentile(0.99);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MountChain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
