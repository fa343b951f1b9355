// One headless frame of a busy scene: 1,000 components doing a little arithmetic each Update,
// 200 tweens looping forever and 200 timed sequences waiting (half on a long wait, half looping
// on a short one), spread over a two-level hierarchy like a real scene's.
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace sky {
namespace {

// Integrates a little state each frame, like a gauge or a bobbing prop.
class BenchMover : public Component {
  SKY_COMPONENT(BenchMover)
  float phase = 0.0f;
  float speed = 1.0f;
  float value = 0.0f;

  void Update() override {
    phase += time().deltaTime * speed;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    value = value * 0.9f + 0.1f * (phase * phase - 2.0f * phase);
  }
};

// Runs one timed sequence for as long as the scene lives.
class BenchWaiter : public Component {
  SKY_COMPONENT(BenchWaiter)
  bool shortWaits = false;
  int rounds = 0;

  void Start() override { scene().scheduler().Start(this, Loop()); }

 private:
  Co Loop() {
    for (;;) {
      ++rounds;
      co_await WaitSeconds(shortWaits ? 0.05 : 1000.0);
    }
  }
};

struct BusyScene {
  Scene scene{1};

  BusyScene() {
    constexpr int kRoots = 50;
    constexpr int kChildrenPerRoot = 9;  // 500 objects in all
    std::vector<GameObject*> objects;
    for (int r = 0; r < kRoots; ++r) {
      GameObject* root = scene.CreateGameObject("Root" + std::to_string(r));
      objects.push_back(root);
      for (int c = 0; c < kChildrenPerRoot; ++c)
        objects.push_back(scene.CreateGameObject("Child" + std::to_string(c), &root->transform()));
    }
    for (int i = 0; i < 1000; ++i) {
      auto* m = objects[static_cast<size_t>(i) % objects.size()]->AddComponent<BenchMover>();
      m->speed = 0.5f + static_cast<float>(i % 7) * 0.25f;
    }
    for (int i = 0; i < 200; ++i) {
      GameObject* go = objects[static_cast<size_t>(i * 2 + 1) % objects.size()];
      scene.tweens()
          .LocalMove(go->transform(), go->transform().localPosition + Vec3(0, 1, 0),
                     0.5f + 0.01f * static_cast<float>(i))
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutSine);
    }
    for (int i = 0; i < 200; ++i) {
      auto* w = objects[static_cast<size_t>(i * 2) % objects.size()]->AddComponent<BenchWaiter>();
      w->shortWaits = i % 2 == 0;
    }
    // Past the first frame's Start calls, into the steady state.
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);
  }
};

void BM_FrameLoop(benchmark::State& state) {
  BusyScene busy;
  for (auto _ : state) busy.scene.Tick(1.0f / 60.0f);
  state.counters["tweens"] = static_cast<double>(busy.scene.tweens().ActiveCount());
  state.counters["sequences"] = static_cast<double>(busy.scene.scheduler().RunningCount());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
