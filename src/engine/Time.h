#pragma once
// The scene's two clocks. Game time follows timeScale (0 freezes it); real time does not.
namespace sky {

struct Time {
  float deltaTime = 0.0f;          // game-time step of the current stage (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0.0f;  // real step of this frame
  float timeScale = 1.0f;
  double time = 0.0;          // game seconds since the scene started
  double unscaledTime = 0.0;  // real seconds since the scene started
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedTime = 0.0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace sky
