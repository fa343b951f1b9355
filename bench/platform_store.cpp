// The settings store's two costs that matter to a frame: a cached read (components read keys
// at will) and a flush (cash, purchases and the daily reward flush after every change).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/SqliteKeyValueStore.h"

namespace {

std::filesystem::path FreshFile() {
  std::random_device rd;
  auto folder = std::filesystem::temp_directory_path() / ("skyhop-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  return folder / "prefs.sqlite";
}

// A store holding about as many keys as a long-played save: fixed keys plus part purchases.
void Fill(sky::KeyValueStore& store) {
  for (int i = 0; i < 200; ++i) store.SetInt("Plane" + std::to_string(i % 5) + "Wing" + std::to_string(i), 1);
  store.SetFloat("PlayerCash", 1500.0f);
  store.SetInt("TutorialCompleted", 1);
  store.SetString("LastClaimDate", "2024-05-01T08:00:00.000Z");
  store.Flush();
}

void BM_CachedRead(benchmark::State& state) {
  auto file = FreshFile();
  {
    sky::SqliteKeyValueStore store(file);
    Fill(store);
    for (auto _ : state) {
      benchmark::DoNotOptimize(store.GetInt("TutorialCompleted", 0));
      benchmark::DoNotOptimize(store.GetFloat("PlayerCash", -99999.0f));
    }
    state.SetItemsProcessed(state.iterations() * 2);
  }
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_CachedRead);

void BM_WriteAndFlush(benchmark::State& state) {
  auto file = FreshFile();
  {
    sky::SqliteKeyValueStore store(file);
    Fill(store);
    float cash = 0;
    for (auto _ : state) {
      store.SetFloat("PlayerCash", cash += 1.0f);
      if (!store.Flush()) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_WriteAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
