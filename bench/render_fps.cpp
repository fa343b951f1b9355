// Frames per second of the island preview in a 1280x720 window with vsync off (on llvmpipe
// under Xvfb in CI), with the draw calls and triangles of a frame, and the time from a cold
// start (session, window, first drawn frame).
#include "app/Options.h"
#include "app/Session.h"
#include "app/desktop/DesktopHost.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace sky {
namespace {

AppOptions PreviewOptions() {
  AppOptions o;
  o.sceneName = std::getenv("SKYHOP_BENCH_SCENE") ? std::getenv("SKYHOP_BENCH_SCENE") : "island-preview";
  o.vsync = false;
  o.windowWidth = std::getenv("SKYHOP_BENCH_W") ? std::atoi(std::getenv("SKYHOP_BENCH_W")) : 1280;
  o.windowHeight = std::getenv("SKYHOP_BENCH_H") ? std::atoi(std::getenv("SKYHOP_BENCH_H")) : 720;
  o.dataDir = (std::filesystem::temp_directory_path() / "skyhop-bench-render").string();
  return o;
}

void BM_PreviewFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const AppOptions options = PreviewOptions();
  Session session(options);
  std::string error;
  if (!session.Start(error)) return state.SkipWithError(error.c_str());
  auto host = DesktopHost::Create(session, options, error);
  if (!host) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 20; ++i) host->RunFrame();  // warm: buffers made, caches filled
  for (auto _ : state) host->RunFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = host->sceneStats().drawCalls + host->uiDrawCalls();
  state.counters["triangles"] = static_cast<double>(host->sceneStats().triangles);
  host.reset();
  session.Shutdown();
}
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_StartToFirstFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const AppOptions options = PreviewOptions();
  for (auto _ : state) {
    Session session(options);
    std::string error;
    if (!session.Start(error)) return state.SkipWithError(error.c_str());
    auto host = DesktopHost::Create(session, options, error);
    if (!host) return state.SkipWithError(error.c_str());
    host->RunFrame();
    state.PauseTiming();
    host.reset();
    session.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
