// Frames per second of a window (vsync off, on llvmpipe under Xvfb), with the draw calls and
// triangles of a frame, and the time from a cold start (session, window, first drawn frame).
//
//   BM_PreviewFrame      the island preview scene, camera still
//   BM_IslandsFlight     the islands scene with the plane in the air over the hub, every
//                        panel of the flight HUD shown and a radio call on; besides fps it reports our own
//                        main-thread share of a drawn frame (ownMs: gathering the render data
//                        and walking the UI model, without the GL driver) and the game's frame
//                        (gameMs), and the CPU time of every thread per frame (cpuMs), which
//                        load from other programs on the machine disturbs less than fps, and
//                        that of the main thread alone (mainCpuMs); and,
//                        from a few frames whose passes are each waited for (PassProbe.h),
//                        every pass's time (<pass>Ms) and fragments drawn (<pass>Kfrag, in
//                        thousands): worldOpaque, sky, worldBlended, offscreen, ui, present
//
// llvmpipe's thread count is the environment's: run once with LP_NUM_THREADS=2 and once
// without. SKYHOP_BENCH_W / SKYHOP_BENCH_H change the window size (default 1280x720).
#include "app/Options.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "app/desktop/DesktopHost.h"
#include "app/desktop/PassProbe.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace sky {
namespace {

AppOptions WindowOptions(const char* defaultScene, const char* dirName) {
  AppOptions o;
  o.sceneName = std::getenv("SKYHOP_BENCH_SCENE") ? std::getenv("SKYHOP_BENCH_SCENE") : defaultScene;
  o.vsync = false;
  o.windowWidth = std::getenv("SKYHOP_BENCH_W") ? std::atoi(std::getenv("SKYHOP_BENCH_W")) : 1280;
  o.windowHeight = std::getenv("SKYHOP_BENCH_H") ? std::atoi(std::getenv("SKYHOP_BENCH_H")) : 720;
  const auto dir = std::filesystem::temp_directory_path() / dirName;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // a first install every time: the same start
  o.dataDir = dir.string();
  return o;
}

// CPU time in milliseconds of the whole process (every thread) or of the calling thread.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }
double MainThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

void BM_PreviewFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const AppOptions options = WindowOptions("island-preview", "skyhop-bench-render");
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

void BM_IslandsFlight(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const AppOptions options = WindowOptions("islands", "skyhop-bench-flight");
  Session session(options);
  std::string error;
  if (!session.Start(error)) return state.SkipWithError(error.c_str());
  auto host = DesktopHost::Create(session, options, error);
  if (!host) return state.SkipWithError(error.c_str());
  // Off the hub's runway and climbing, as a player does it; the script steps fixed frames.
  host->SetFixedStep(true);
  ScriptDriver driver(session, *host);
  // A run past the first one: the tutorial stored as done, the day's reward (where it greets
  // the run) collected, and the plane taken out of the hangar where such runs open.
  auto shown = [&driver](const char* target) {
    const Json a = driver.Execute(std::string(R"({"cmd":"get","target":")") + target + R"("})");
    return a.value("ok", false) && a["value"].is_object() && a["value"].value("active", false);
  };
  for (const char* line : {R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})", R"({"cmd":"restart"})",
                           R"({"cmd":"frames","n":2})", R"({"cmd":"advance","seconds":1.5})"})
    driver.Execute(line);
  if (shown("DailyRewardManager.PopUp"))
    for (const char* line :
         {R"({"cmd":"press","target":"DailyRewardManager.collectButton"})", R"({"cmd":"advance","seconds":1.5})",
          R"({"cmd":"press","target":"DailyRewardManager.CloseBtn"})", R"({"cmd":"advance","seconds":1.0})"})
      driver.Execute(line);
  if (shown("GameManager.EditCamera"))
    for (const char* line :
         {R"({"cmd":"call","target":"PlanBuilderManager.StartEdit1"})",
          R"({"cmd":"press","target":"PlanEditManager.DoneBtn"})", R"({"cmd":"advance","seconds":1.5})"})
      driver.Execute(line);
  // An order first, so that the radio call and the order mark show beside the flight panel.
  for (const char* line :
       {R"({"cmd":"frames","n":2})", R"({"cmd":"press","path":"Canvas/Flight/OrderBtn"})",
        R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})",
        R"({"cmd":"advance","seconds":2.5})", R"({"cmd":"stick","x":0,"y":0.8})", R"({"cmd":"advance","seconds":1.5})",
        R"({"cmd":"stick","x":0,"y":0})", R"({"cmd":"advance","seconds":2})"}) {
    const Json answer = driver.Execute(line);
    if (!answer.value("ok", false)) return state.SkipWithError(answer.dump().c_str());
  }
  // Warmed and probed at the fixed step, so that the probe's frames are the same ones in every
  // run; then the frame rate in real time, as a player flies (the same seconds of flight
  // whatever the rate).
  for (int i = 0; i < 20; ++i) host->RunFrame();
  if (const char* shot = std::getenv("SKYHOP_BENCH_SHOT")) {
    std::string shotError;
    if (!host->Screenshot(shot, shotError)) return state.SkipWithError(shotError.c_str());
  }
  // First a few frames with every pass waited for: its share of the time and the fragments it
  // drew (these do not depend on the machine's load).
  PassProbe& probe = host->probe();
  probe.SetOn(true);
  probe.Reset();
  for (int i = 0; i < 30; ++i) host->RunFrame();
  probe.SetOn(false);
  const double probed = std::max(1, probe.frames());
  for (int p = 0; p < PassProbe::kPassCount; ++p) {
    const PassProbe::Cost& c = probe.cost(p);
    const std::string name = PassProbe::Name(p);
    state.counters[name + "Ms"] = c.ms / probed;
    if (p != PassProbe::kPresent) state.counters[name + "Kfrag"] = static_cast<double>(c.fragments) / probed / 1e3;
  }
  state.counters["uiTriangles"] = static_cast<double>(host->uiTriangles());
  host->SetFixedStep(false);
  for (int i = 0; i < 5; ++i) host->RunFrame();
  double ownMs = 0.0, gameMs = 0.0, collectMs = 0.0;
  const double cpuStart = ProcessCpuMs(), mainStart = MainThreadCpuMs();
  for (auto _ : state) {
    host->RunFrame();
    ownMs += host->ownDrawMs();
    collectMs += host->sceneStats().collectMs;
    gameMs += host->gameMs();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ownMs"] = ownMs / n;
  // Its two parts: the scene's render data, and the UI walk (the rest).
  state.counters["collectMs"] = collectMs / n;
  state.counters["cpuMs"] = (ProcessCpuMs() - cpuStart) / n;  // every thread: llvmpipe's work too
  // The main thread's whole share (ours, the game's, and the driver's vertex work and copy to
  // the window), which the rasteriser's threads do not share.
  state.counters["mainCpuMs"] = (MainThreadCpuMs() - mainStart) / n;
  state.counters["gameMs"] = gameMs / n;
  state.counters["drawCalls"] = host->sceneStats().drawCalls + host->uiDrawCalls();
  state.counters["triangles"] = static_cast<double>(host->sceneStats().triangles);
  host.reset();
  session.Shutdown();
}
BENCHMARK(BM_IslandsFlight)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_StartToFirstFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const AppOptions options = WindowOptions("island-preview", "skyhop-bench-render");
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
