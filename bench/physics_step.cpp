// One fixed step of the collision world with 300 static colliders (islands' worth of boxes,
// spheres, capsules and a few triangle meshes, some of them trigger volumes) and 10 kinematic
// trigger sensors flying through them; plus the two queries the flight model makes every frame.
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace sky {
namespace {

// Counts what it is told, so the notifications are really delivered.
class BenchListener : public Component {
  SKY_COMPONENT(BenchListener)
  long long told = 0;
  void OnTriggerEnter(Collider&) override { ++told; }
  void OnTriggerStay(Collider&) override { ++told; }
  void OnTriggerExit(Collider&) override { ++told; }
};

// A hilly 16 x 16-quad patch of ground, 40 units across.
void AddTerrain(GameObject* go) {
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  const int n = 16;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      v.push_back({x * 2.5f - 20.0f, 2.0f * std::sin(x * 0.7f) * std::cos(z * 0.5f), z * 2.5f - 20.0f});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  go->AddComponent<MeshCollider>(std::move(v), std::move(idx));
}

struct World {
  Scene scene;
  std::vector<Transform*> sensors;
  PhysicsWorld* physics = nullptr;
  double t = 0.0;

  World() {
    // 300 static colliders on a 20 x 15 grid, 12 units apart.
    for (int i = 0; i < 300; ++i) {
      GameObject* go = scene.CreateGameObject("static");
      const int gx = i % 20, gz = i / 20;
      go->transform().localPosition = {gx * 12.0f, 0.0f, gz * 12.0f};
      go->SetLayer(i % 4);
      switch (i % 10) {
        case 0:
          AddTerrain(go);
          break;
        case 1:
        case 2:
          go->AddComponent<SphereCollider>(3.0f);
          break;
        case 3:
          go->AddComponent<CapsuleCollider>(1.0f, 6.0f);
          break;
        case 4:
          go->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(8, 3, 8))->isTrigger = true;
          break;  // landing areas
        default:
          go->AddComponent<BoxCollider>(Vec3(0, 2, 0), Vec3(4, 4, 4));
          break;
      }
      go->AddComponent<BenchListener>();
    }
    // 10 sensors, kinematic triggers, on paths that cross the grid.
    for (int i = 0; i < 10; ++i) {
      GameObject* go = scene.CreateGameObject("sensor");
      auto* rb = go->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
      go->AddComponent<SphereCollider>(1.5f)->isTrigger = true;
      go->AddComponent<BenchListener>();
      sensors.push_back(&go->transform());
    }
    physics = &scene.System<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) Step();  // settle the broadphase
  }

  void Step() {
    t += 0.02;
    for (size_t i = 0; i < sensors.size(); ++i) {
      const double a = t * 0.3 + static_cast<double>(i) * 0.6283;
      sensors[i]->localPosition = {static_cast<float>(114.0 + 100.0 * std::cos(a)), 1.0f + static_cast<float>(i % 3),
                                   static_cast<float>(84.0 + 80.0 * std::sin(a * 1.3))};
    }
    physics->FixedStep(0.02f);
  }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
  World w;
  for (auto _ : state) w.Step();
  state.counters["colliders"] = static_cast<double>(w.physics->colliderCount());
  state.counters["pairs"] = static_cast<double>(w.physics->overlappingPairCount());
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The sink probe (1.2 units down) and the runway search (radius 5), as one frame makes them.
void BM_PhysicsFrameQueries(benchmark::State& state) {
  World w;
  size_t hits = 0;
  for (auto _ : state) {
    w.Step();
    const Vec3 at = w.sensors[0]->localPosition;
    RaycastHit hit;
    hits += Physics::Raycast(w.scene, at, {0, -1, 0}, hit, 1.2f, LayerTable::Bit(0));
    hits += Physics::OverlapSphere(w.scene, at, 5.0f, LayerTable::Bit(3)).size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsFrameQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
