#include "app/Game.h"

#include "app/HeadlessHost.h"
#include "app/ScriptInput.h"
#include "app/Session.h"
#include "app/StopSignal.h"
#include "app/automation/ScriptDriver.h"
#include "app/desktop/DesktopHost.h"
#include "app/desktop/DeviceLocales.h"
#include "engine/Log.h"
#include "platform/Haptics.h"
#include "platform/SqliteDatabase.h"

#include <chrono>
#include <csignal>
#include <future>
#include <iostream>
#include <thread>

namespace sky {
namespace {

int RunScript(Session& session, FrameHost& host, const AppOptions& options) {
  ScriptDriver driver(session, host);
  ScriptInput input;
  std::string error;
  if (options.script != "-" && !input.Open(options.script, error)) {
    std::cerr << "skyhop: cannot read the script " << options.script << ": " << error << '\n';
    return 2;
  }
  return driver.Run(input, std::cout);
}

// No script and no window: keep the game running in real time until told to stop.
int RunHeadlessLoop(HeadlessHost& host, const AppOptions& options) {
  using clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration<double>(host.FrameDt());
  auto next = clock::now();
  double elapsed = 0;
  while (!StopSignal()) {
    if (options.quitAfter && elapsed >= *options.quitAfter) break;
    host.RunFrame();
    elapsed += host.FrameDt();
    // With --quit-after the run is a smoke test: no need to wait for the wall clock.
    if (!options.quitAfter) {
      next += std::chrono::duration_cast<clock::duration>(step);
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

}  // namespace

int RunGame(const AppOptions& options) {
  InstallStopSignals();
  // A saved game another process holds is waited for at start; a stop signal ends the wait.
  SetWaitInterrupt([] { return StopSignal() != 0; });

  // A window run speaks the system's language unless --locale says otherwise; a headless run
  // has no device of its own, so only --locale gives it one.
  AppOptions withDevice = options;
  if (!options.headless && withDevice.deviceLocales.empty()) withDevice.deviceLocales = DesktopLocales();
  Session session(withDevice);
  std::string error;
  int status = 0;
  if (options.headless) {
    if (!session.Start(error)) {
      std::cerr << "skyhop: " << error << '\n';
      return 2;
    }
    HeadlessHost host(session, options.frameDt);
    status = options.script.empty() ? RunHeadlessLoop(host, options) : RunScript(session, host, options);
  } else {
    // Opening the window takes longest (the GL driver's libraries load and its screen is made):
    // the services and the scene are made on a worker meanwhile. SDL stays on this thread, so
    // its haptics are opened here first.
    session.haptics = MakeSdlHaptics();
    std::string startError;
    auto started = std::async(std::launch::async, [&session, &startError] { return session.Start(startError); });
    std::unique_ptr<DesktopHost> host = DesktopHost::Create(session, options, error);
    if (!started.get()) {
      host.reset();
      std::cerr << "skyhop: " << startError << '\n';
      return 2;
    }
    if (!host) {
      std::cerr << "skyhop: " << error << '\n';
      session.Shutdown();
      return 2;
    }
    if (options.script.empty()) {
      status = RunInteractive(*host, options);
    } else {
      host->SetFixedStep(true);
      status = RunScript(session, *host, options);
    }
  }
  session.Shutdown();
  if (const int signal = StopSignal()) {
    // As a shell reports a command a signal ended, but only after the game saved and quit.
    Log::Info("Stopped by signal {}; the game saved and quit", signal);
    return 128 + signal;
  }
  return status;
}

}  // namespace sky
