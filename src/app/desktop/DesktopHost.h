#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, the scene's render
// and audio data drawn and played each frame, mouse / touch / keyboard / gamepad fed into the
// scene's Input, and the desktop hot keys:
//   F1 help overlay (named by a small hint for the first seconds), F3 debug overlay (F4 picks the next component to
//   inspect), F11 or Alt+Enter full screen, F12 screenshot (PNG into the data folder's screenshots/).
// While the ad network has a full-screen ad up, the ad overlay covers the game and takes
// every click, touch and key (Escape or the pad's B press its close button).
//
// One frame (RunFrame): window events -> Input; desktop controls -> joystick / throttle;
// session.Frame(dt); the scene and UI drawn; sound updated; buffers swapped. dt is the
// measured real frame time clamped to 0.1 s, or the fixed frame step in scripted runs.
#include "app/AdOverlay.h"
#include "app/FrameHost.h"
#include "app/Options.h"
#include "app/desktop/AdaptiveRenderScale.h"
#include "app/desktop/AudioBackend.h"
#include "app/desktop/DesktopControls.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiRenderer.h"
#include "engine/ui/Screen.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace sky {

class Session;
class Scene;

class DesktopHost final : public FrameHost {
 public:
  // Opens the window; nullptr with a message a person understands when there is no display
  // ("... run with --headless") or no OpenGL 3.3.
  static std::unique_ptr<DesktopHost> Create(Session& session, const AppOptions& options, std::string& error);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void RunFrame() override;
  float FrameDt() const override { return fixedStep_ ? frameDt_ : lastDt_; }
  // Draws the current state of the scene and writes it as a PNG.
  bool Screenshot(const std::string& file, std::string& error) override;
  bool QuitRequested() const override { return quit_; }
  bool HostKey(Key key, bool down) override;  // F1 help, F3 overlay, as the window's keys
  bool helpShown() const { return showHelp_; }
  bool debugShown() const { return showDebug_; }
  void RequestQuit() { quit_ = true; }

  // Scripted runs step by the options' frame step instead of the clock (set by Create when a
  // script is given).
  void SetFixedStep(bool on) { fixedStep_ = on; }
  DesktopControls& controls() { return controls_; }
  const RenderStats& sceneStats() const { return renderer_.stats(); }
  int uiDrawCalls() const { return ui_.drawCalls(); }
  long long uiTriangles() const { return ui_.triangles(); }
  // Our own main-thread work in the last drawn frame (gathering the scene's render data and
  // walking the UI model), without the GL driver's share; and the game's own frame.
  double ownDrawMs() const { return renderer_.stats().collectMs + ui_.sceneOwnMs(); }
  double gameMs() const { return gameMs_; }
  // Measuring only: times and counts every pass of the frames drawn while it is on.
  PassProbe& probe() { return probe_; }
  double lastFrameMs() const { return frameMs_; }
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  bool audible() const { return audio_ && audio_->audible(); }
  // The help overlay (F1); the first press also ends the start-up hint that names the key.
  void ToggleHelp() {
    showHelp_ = !showHelp_;
    keyHintSeconds_ = kKeyHintSeconds;
  }
  // Whether the "F1 — help" hint is on screen (the first seconds of a window run).
  bool keyHintShown() const { return keyHintSeconds_ < kKeyHintSeconds; }
  // The 3D world drawn at a fraction of the window's pixels, scaled up onto it, with the UI
  // drawn on top at the window's full density. Adaptive: the fraction follows the measured
  // frame rate (AdaptiveRenderScale). `floor` is the lowest fraction (a phone's CSS pixels, say).
  void SetAdaptiveRenderScale(float start, float floor);
  float renderScale() const { return renderScale_; }
  // A device without keys (a phone's browser) has no use for the hint; F1 still works.
  void HideKeyHint() { keyHintSeconds_ = kKeyHintSeconds; }
  // The session started again after a quit (a page cannot close): the host goes on drawing.
  void ClearQuit() { quit_ = false; }
  // The full-screen ad as last drawn (layout in drawable pixels, origin bottom-left).
  const AdOverlay& adOverlay() const { return adOverlay_; }
  void Finger(int id, FingerPhase phase, Vec2 pos) override;
  const AdOverlay* Overlay() const override { return adOverlay_.active() ? &adOverlay_ : nullptr; }
  // What the device is, as the page or the system reports it (density, touch, safe area); until
  // set, the window's shape decides (a portrait window stands for a phone).
  void SetDevice(const Screen::Device& device) { device_ = device; }

 private:
  DesktopHost(Session& session, const AppOptions& options);
  bool Open(std::string& error);
  void PollEvents(Scene& scene);
  void HandleEvent(const SDL_Event& e, Scene& scene);
  void Draw(Scene& scene);
  void DrawOverlays(Scene& scene);
  void DrawAdOverlay();
  bool Capture(const std::string& file, std::string& error);
  void ToggleFullscreen();
  void UpdateSize();
  void ReleaseSdl();
  void AdaptRenderScale(float measured);
  void RenderWorld(Scene& scene);

  Session& session_;
  AppOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  unsigned sdlSystems_ = 0;  // SDL subsystems this window started
  bool padSystem_ = false;
  SceneRenderer renderer_;
  PassProbe probe_;
  UiRenderer ui_;
  std::unique_ptr<AudioBackend> audio_;
  DesktopControls controls_;
  GamepadState padState_;
  std::optional<Screen::Device> device_;
  AdOverlay adOverlay_;
  const Scene* lastScene_ = nullptr;
  int width_ = 0, height_ = 0;     // drawable pixels
  int windowW_ = 0, windowH_ = 0;  // window points (mouse coordinates)
  bool quit_ = false;
  std::optional<AdaptiveRenderScale> adaptive_;  // the world's size, where it follows the frame rate
  float renderScale_ = 1.0f;
  unsigned worldFbo_ = 0, worldColor_ = 0, worldDepth_ = 0;
  int worldW_ = 0, worldH_ = 0;
  bool fixedStep_ = false;
  float frameDt_ = 1.0f / 60.0f;
  float lastDt_ = 1.0f / 60.0f;
  bool showHelp_ = false;
  static constexpr float kKeyHintSeconds = 6.0f;
  float keyHintSeconds_ = 0.0f;  // how long the key hint has been up
  bool showDebug_ = false;
  size_t inspectIndex_ = 0;
  bool screenshotPending_ = false;
  bool firstFrameLogged_ = false;
  double frameMs_ = 0.0;
  double gameMs_ = 0.0;
  double fpsAverage_ = 0.0;
  std::chrono::steady_clock::time_point last_;
};

// Plays until the window closes or --quit-after seconds of real time pass; the exit status.
int RunInteractive(DesktopHost& host, const AppOptions& options);

}  // namespace sky
