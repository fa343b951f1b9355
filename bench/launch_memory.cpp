// Memory and start-up of the game as a player runs it: each repetition launches the real game
// binary and measures it from outside.
//
// - IslandsFlight/headless and /window: peak heap (every malloc of the process, counted by the
//   preloaded heap_peak library) and peak resident memory of 15 s of the islands scene, the
//   last 10 s flying a banked turn over the sea.
// - LaunchToFirstFrame/empty and /existing: from spawning the game (start menu, 1280x720
//   window) to the game saying its first frame was presented, on a first install and on the
//   data folder of a player past the tutorial.
//
// The window runs need a display (Xvfb works). SKYHOP_GAME overrides the game binary, so a
// build can be measured against another one. Medians over the repetitions.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Game() {
  const char* over = std::getenv("SKYHOP_GAME");
  return over && *over ? over : SKYHOP_GAME_PATH;
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "skyhop-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

struct Run {
  bool ok = false;
  double firstFrameMs = -1.0;  // launch to "First frame drawn", if it was seen
  double peakRssMiB = 0.0;
  double peakHeapMiB = 0.0;
};

// Spawns the game with these arguments (stdin from /dev/null), reads its log as it comes and
// waits for it to end; `stopAtFirstFrame` ends it with SIGTERM once the first frame is shown.
Run Launch(const std::vector<std::string>& args, bool stopAtFirstFrame, const fs::path& heapFile = {}) {
  Run r;
  int err[2];
  if (pipe(err) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (!heapFile.empty()) {
    env.push_back(std::string("LD_PRELOAD=") + SKYHOP_HEAP_PEAK_LIB);
    env.push_back("SKYHOP_HEAP_PEAK_FILE=" + heapFile.string());
  }
  std::vector<char*> argv, envp;
  std::string game = Game();
  argv.push_back(game.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, game.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(err[1]);
  if (spawned != 0) {
    close(err[0]);
    return r;
  }
  std::string log;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(err[0], buf, sizeof buf);
    if (n <= 0) break;
    log.append(buf, static_cast<size_t>(n));
    if (r.firstFrameMs < 0.0 && log.find("First frame drawn") != std::string::npos) {
      r.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (stopAtFirstFrame) kill(pid, SIGTERM);
    }
  }
  close(err[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Stopped on purpose, the game quits as it does on SIGTERM: status 143.
  const bool stopped = stopAtFirstFrame && ((WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ||
                                            (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM));
  r.ok = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || stopped;
  if (!r.ok) std::fprintf(stderr, "the game failed (status %d):\n%s\n", status, log.c_str());
  if (!heapFile.empty()) {
    std::ifstream in(heapFile);
    long long bytes = 0;
    if (in >> bytes) r.peakHeapMiB = static_cast<double>(bytes) / (1024.0 * 1024.0);
  }
  return r;
}

constexpr const char* kFlight[] = {
    R"({"cmd":"advance","seconds":0.2})",
    R"({"cmd":"call","target":"GameManager.OnClickEdit1"})",
    R"({"cmd":"advance","seconds":1})",
    R"({"cmd":"call","target":"GameManager.OnClickEditDoneBtn"})",
    R"({"cmd":"advance","seconds":1})",
    R"({"cmd":"set","target":"SimpleAirPlaneController.fuelConsumptionRate","value":0})",
    R"({"cmd":"set","target":"SimpleAirPlaneController.isHavingShield","value":true})",
    R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})",
    R"({"cmd":"advance","seconds":2.8})",
    R"({"cmd":"place","target":"SimpleAirPlaneController","position":[-100,150,-800]})",
    R"({"cmd":"stick","x":0.7,"y":0})",
    R"({"cmd":"advance","seconds":10})",
};

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const auto& l : lines) out << l << '\n';
}

void BM_IslandsFlight(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (window && !HasDisplay()) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  Run last;
  for (auto _ : state) {
    TempDir dir;
    const fs::path script = dir.path / "flight.jsonl";
    WriteLines(script, {std::begin(kFlight), std::end(kFlight)});
    std::vector<std::string> args = {"--scene",  "islands",      "--data-dir", (dir.path / "data").string(),
                                     "--script", script.string()};
    if (window)
      args.insert(args.end(), {"--window", "1280x720", "--no-vsync"});
    else
      args.insert(args.begin(), "--headless");
    const auto start = std::chrono::steady_clock::now();
    last = Launch(args, false, dir.path / "heap.txt");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!last.ok) {
      state.SkipWithError("the flight run failed");
      return;
    }
  }
  state.counters["peak_heap_MiB"] = last.peakHeapMiB;
  state.counters["peak_rss_MiB"] = last.peakRssMiB;
}
BENCHMARK(BM_IslandsFlight)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LaunchToFirstFrame(benchmark::State& state) {
  const bool existing = state.range(0) != 0;
  if (!HasDisplay()) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  Run last;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    if (existing) {
      // A player past the tutorial who has played before: the store and its keys are there.
      const fs::path setup = dir.path / "setup.jsonl";
      WriteLines(setup,
                 {R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})", R"({"cmd":"advance","seconds":0.5})"});
      if (!Launch({"--headless", "--data-dir", data, "--script", setup.string()}, false).ok) {
        state.SkipWithError("could not prepare the data folder");
        return;
      }
    }
    state.ResumeTiming();
    last = Launch({"--data-dir", data, "--window", "1280x720", "--no-vsync", "--quit-after", "5"}, true);
    if (!last.ok || last.firstFrameMs < 0.0) {
      state.SkipWithError("the game showed no first frame");
      return;
    }
    state.SetIterationTime(last.firstFrameMs / 1000.0);
  }
  state.counters["first_frame_ms"] = last.firstFrameMs;
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->ArgName("existing")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
