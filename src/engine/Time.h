#pragma once
// The scene's two clocks. Game time follows timeScale (0 freezes it); real time does not.
namespace sky {

struct Time {
  float deltaTime = 0.0f;          // game-time step of the current stage (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0.0f;  // real step of this frame
  float timeScale = 1.0f;
  float time = 0.0f;               // game seconds since the scene started
  float unscaledTime = 0.0f;       // real seconds since the scene started
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float fixedTime = 0.0f;
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace sky
