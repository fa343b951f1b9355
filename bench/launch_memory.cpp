// Memory and start-up of the game as a player runs it: each repetition launches the real game
// binary and measures it from outside.
//
// - IslandsFlight/headless and /window: peak heap (every malloc of the process, counted by the
//   preloaded heap_peak library) and peak resident memory of 15 s of the islands scene, the
//   last 10 s flying a banked turn over the sea.
// - DriverFloor: what a window holds that only clears and draws a triangle on the same driver.
// - LaunchToFirstFrame/empty and /existing: from spawning the game (start menu, 1280x720
//   window) to the game saying its first frame was presented, on a first install and on the
//   data folder of a player past the tutorial.
//
// Each repetition runs every subject once, in turn, so they share the machine's load: the game
// (SKYHOP_GAME overrides its binary), an older build when SKYHOP_GAME_BEFORE names one
// (counters "before_..."), and the reference engine, Godot 3 (Debian's godot3 for the window,
// godot3-server headless; counters "godot3_..."), on bench/godot3-reference: its smallest 3D
// project, the default procedural sky under a turning camera, for the same seconds. It is
// found on the PATH; SKYHOP_REFERENCE=0 leaves it out. The window runs need a display (Xvfb
// works). Medians over the repetitions.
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
// `binary` defaults to the game's; `extraEnv` is added to the environment; `logStdout` reads
// standard output as the log too (the reference engine prints there).
Run Launch(const std::vector<std::string>& args, bool stopAtFirstFrame, const fs::path& heapFile = {},
           const std::string& binary = {}, const std::vector<std::string>& extraEnv = {}, bool logStdout = false) {
  Run r;
  int err[2];
  if (pipe(err) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (logStdout)
    posix_spawn_file_actions_adddup2(&fa, err[1], 1);
  else
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  if (!heapFile.empty()) {
    env.push_back(std::string("LD_PRELOAD=") + SKYHOP_HEAP_PEAK_LIB);
    env.push_back("SKYHOP_HEAP_PEAK_FILE=" + heapFile.string());
  }
  std::vector<char*> argv, envp;
  std::string game = binary.empty() ? Game() : binary;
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

// What is measured in turn: the game, an older build of it, the reference engine.
struct Subject {
  std::string prefix;  // of its counters
  std::string binary;  // the game's (empty: SKYHOP_GAME or this build) or the reference engine's
  bool reference = false;
};

std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  size_t at = 0;
  while (at <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

std::vector<Subject> Subjects(bool window) {
  std::vector<Subject> out = {{"", "", false}};
  if (const char* before = std::getenv("SKYHOP_GAME_BEFORE"); before && *before)
    out.push_back({"before_", before, false});
  const char* ref = std::getenv("SKYHOP_REFERENCE");
  if (!(ref && std::string(ref) == "0")) {
    const std::string engine = OnPath(window ? "godot3" : "godot3-server");
    if (!engine.empty()) out.push_back({"godot3_", engine, true});
  }
  return out;
}

// The reference engine on its project: `dataHome` is its data folder (as the game's).
Run LaunchReference(const Subject& s, bool window, double quitAfter, bool stopAtFirstFrame, const fs::path& dataHome,
                    const fs::path& heapFile) {
  std::error_code ec;
  fs::create_directories(dataHome, ec);
  std::vector<std::string> env = {"XDG_DATA_HOME=" + dataHome.string(), "XDG_CONFIG_HOME=" + dataHome.string()};
  if (quitAfter > 0.0) env.push_back("BENCH_QUIT_AFTER=" + std::to_string(quitAfter));
  if (!window) env.push_back("BENCH_HEADLESS=1");
  std::vector<std::string> args = {"--path", SKYHOP_REFERENCE_PROJECT};
  if (window) args.insert(args.end(), {"--resolution", "1280x720"});
  return Launch(args, stopAtFirstFrame, heapFile, s.binary, env, true);
}

void BM_IslandsFlight(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (window && !HasDisplay()) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  const std::vector<Subject> subjects = Subjects(window);
  for (auto _ : state) {
    for (const Subject& s : subjects) {
      TempDir dir;
      Run run;
      const auto start = std::chrono::steady_clock::now();
      if (s.reference) {
        // As long as the game's flight: 15 s of game time.
        run = LaunchReference(s, window, 15.0, false, dir.path / "data", dir.path / "heap.txt");
      } else {
        const fs::path script = dir.path / "flight.jsonl";
        WriteLines(script, {std::begin(kFlight), std::end(kFlight)});
        std::vector<std::string> args = {"--scene",  "islands",      "--data-dir", (dir.path / "data").string(),
                                         "--script", script.string()};
        if (window)
          args.insert(args.end(), {"--window", "1280x720", "--no-vsync"});
        else
          args.insert(args.begin(), "--headless");
        run = Launch(args, false, dir.path / "heap.txt", s.binary);
      }
      if (s.prefix.empty())
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (!run.ok) {
        state.SkipWithError(
            ("the " + (s.prefix.empty() ? std::string("game's") : s.prefix) + " flight run failed").c_str());
        return;
      }
      state.counters[s.prefix + "peak_heap_MiB"] = run.peakHeapMiB;
      state.counters[s.prefix + "peak_rss_MiB"] = run.peakRssMiB;
    }
  }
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

// The GL driver's own share of a window: bench/tools/gl_floor in the same 1280x720 window for
// 3 s (SDL, libGL, llvmpipe's code and working memory, the window's buffers). The game's
// window figure less this is what the game itself holds.
void BM_DriverFloor(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  for (auto _ : state) {
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    const Run run = Launch({"3"}, false, dir.path / "heap.txt", SKYHOP_GL_FLOOR);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!run.ok) {
      state.SkipWithError("the driver's window failed");
      return;
    }
    state.counters["peak_heap_MiB"] = run.peakHeapMiB;
    state.counters["peak_rss_MiB"] = run.peakRssMiB;
  }
}
BENCHMARK(BM_DriverFloor)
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
  const std::vector<Subject> subjects = Subjects(true);
  for (auto _ : state) {
    for (const Subject& s : subjects) {
      state.PauseTiming();
      TempDir dir;
      const std::string data = (dir.path / "data").string();
      if (existing) {
        // A player past the tutorial who has played before: the store and its keys are there.
        bool prepared = false;
        if (s.reference) {
          prepared = LaunchReference(s, true, 0.5, false, data, {}).ok;
        } else {
          const fs::path setup = dir.path / "setup.jsonl";
          WriteLines(setup, {R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})",
                             R"({"cmd":"advance","seconds":0.5})"});
          prepared = Launch({"--headless", "--data-dir", data, "--script", setup.string()}, false, {}, s.binary).ok;
        }
        if (!prepared) {
          state.SkipWithError("could not prepare the data folder");
          return;
        }
      }
      state.ResumeTiming();
      const Run run = s.reference
                          ? LaunchReference(s, true, 5.0, true, data, {})
                          : Launch({"--data-dir", data, "--window", "1280x720", "--no-vsync", "--quit-after", "5"},
                                   true, {}, s.binary);
      if (!run.ok || run.firstFrameMs < 0.0) {
        state.SkipWithError(
            ("the " + (s.prefix.empty() ? std::string("game") : s.prefix) + " showed no first frame").c_str());
        return;
      }
      if (s.prefix.empty()) state.SetIterationTime(run.firstFrameMs / 1000.0);
      state.counters[s.prefix + "first_frame_ms"] = run.firstFrameMs;
    }
  }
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
