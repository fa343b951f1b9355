#pragma once
// A headless session of the game on a data folder of its own, with the automation driver over
// it, for the app tests that drive a run in-process. The folder is empty until the test puts
// something in it before Start: an empty one is a first install.
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace sky::test {

struct HeadlessRun {
  TempDir dir;
  std::unique_ptr<Session> session;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<ScriptDriver> driver;

  // Starts `options` headless on `dir`, at 60 frames a second; a run that cannot start fails
  // the test, and answers false with nothing to drive.
  bool Start(AppOptions options) {
    options.headless = true;
    options.dataDir = dir.str();
    session = std::make_unique<Session>(std::move(options));
    std::string error;
    const bool started = session->Start(error);
    EXPECT_TRUE(started) << error;
    if (!started) return false;
    host = std::make_unique<HeadlessHost>(*session, 1.0f / 60);
    driver = std::make_unique<ScriptDriver>(*session, *host);
    return true;
  }
  bool Start(const std::string& sceneName) {
    AppOptions options;
    options.sceneName = sceneName;
    return Start(std::move(options));
  }
};

}  // namespace sky::test
