/*
 * Runs the game in an SDL window with an OpenGL context: window, key, mouse, touch and gamepad
 * events become the scene's Input, the session advances, and the picture is drawn and presented.
 * Open brings the parts up in the order they depend on each other, and the destructor takes them
 * down while the context still exists. RunFrame polls events, steps the controls and the session,
 * draws the world and then the UI, updates the sound and swaps. The ad overlay cuts across that
 * path: while active it takes the input and replaces the world in the picture. Positions are
 * drawable pixels counted from the bottom-left corner.
 */
#include "app/desktop/DesktopHost.h"

#include "game/core/Strings.h"

#include "app/Session.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "platform/AdNetwork.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <vector>

namespace sky {
namespace {

// Close enough to the process start for the first-frame figure.
const auto kProgramStart = std::chrono::steady_clock::now();

// The mouse among the ad overlay's pointers (fingers use their non-negative ids).
constexpr int kMousePointer = EventSystem::kMousePointer;

// Maps by physical key position, so W A S D keeps its shape on other keyboard layouts. Letters, 1
// to 9 and F1 to F12 go by offset, which needs both enums to hold those runs in the same order:
// SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. A key without a mapping gives Key::None, which
// HandleEvent does not pass on.
Key KeyOf(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  // SDL places 0 after 9, so the run covers nine digits and 0 has its own case below.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

// The help panel's text, a key of the strings (a browser's F11 and F12 are its own; the first
// tap asks for full screen there).
#ifdef __EMSCRIPTEN__
constexpr const char* kHelpTextKey = "app.helpWeb";
#else
constexpr const char* kHelpTextKey = "app.help";
#endif

}  // namespace

// Stores settings and starts nothing; what can fail is left to Open. A frameDt of zero or less
// becomes 1/60 s.
DesktopHost::DesktopHost(Session& session, const AppOptions& options) : session_(session), options_(options) {
  frameDt_ = options.frameDt > 0.0f ? options.frameDt : 1.0f / 60.0f;
  // With a script, frames advance by frameDt_ whatever the clock says, and RunFrame leaves the
  // render scale alone, so machine speed does not change the steps.
  fixedStep_ = !options.script.empty();
}

// When Open fails, the half-built host is destroyed on return and its destructor releases what was
// already made; the reason is left in `error`.
std::unique_ptr<DesktopHost> DesktopHost::Create(Session& session, const AppOptions& options, std::string& error) {
  std::unique_ptr<DesktopHost> host(new DesktopHost(session, options));
  if (!host->Open(error)) return nullptr;
  return host;
}

// Returns false with `error` filled in. The steps up to the GL context undo themselves on failure;
// a failure of the renderer or UI after that is left to the destructor, which still has the
// context it needs.
bool DesktopHost::Open(std::string& error) {
  // The fonts bake while SDL opens the window and loads the GL driver.
  ui_.BakeFonts(SKYHOP_FONT_DIR);
  // Touches stay touches and the mouse stays the pointer: no synthesised doubles.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL keeps its own handlers, so an interrupt or terminate signal arrives as SDL_QUIT and ends
  // the loop in the normal way. Like the hints above, it has to be set before the video system
  // starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); without a display, run with --headless";
    return false;
  }
  // Recorded once the start has succeeded, so ReleaseSdl gives back exactly what was taken.
  sdlSystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // SDL falls back to a window-less driver when no display answers; that is no display for us
  // unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy" || driverName == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "cannot open a window (no display found); without a display, run with --headless";
    ReleaseSdl();
    return false;
  }
  // A gamepad is optional: failure here is logged and the window still opens.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    padSystem_ = true;
  else
    Log::Info("No gamepad support: {}", SDL_GetError());
#ifdef __EMSCRIPTEN__
  // In the browser: WebGL 2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  // GL attributes affect windows and contexts created afterwards, so they all come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Sizes below 64, including zero and negative ones, are raised to 64.
  const int w = std::max(64, options_.windowWidth), h = std::max(64, options_.windowHeight);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Skyhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); without a display, run with --headless";
    ReleaseSdl();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("OpenGL 3.3 is not available on this display (") + SDL_GetError() +
            "); update the graphics driver, or run with --headless";
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    ReleaseSdl();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Needs the context to be current. A refusal matters when vsync was asked for, so it is logged
  // in that case and the game runs on without it.
  if (SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0 && options_.vsync)
    Log::Info("Vertical sync is not available: {}", SDL_GetError());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info("OpenGL {} on {} ({} video)", version ? version : "?", rendererName ? rendererName : "?", driverName);
  renderer_.SetProbe(&probe_);
  // The UI is not started when the renderer fails, so `error` holds the message of the first one
  // that did.
  if (!renderer_.Init(error) || !ui_.Init(SKYHOP_FONT_DIR, error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  audio_ = AudioBackend::Create(!options_.headless);
  UpdateSize();
  // Restarts the frame clock, so the time spent opening is not measured as part of the first
  // frame.
  last_ = std::chrono::steady_clock::now();
  return true;
}

// The order matters: GL objects are deleted while their context lives, then the context, then the
// window, then SDL. The checks let it run after an Open that stopped halfway.
DesktopHost::~DesktopHost() {
  audio_.reset();
  if (context_) {
    if (worldFbo_) {
      glDeleteFramebuffers(1, &worldFbo_);
      glDeleteRenderbuffers(1, &worldColor_);
      glDeleteRenderbuffers(1, &worldDepth_);
    }
    ui_.Shutdown();
    renderer_.Shutdown();
    SDL_GL_DeleteContext(context_);
  }
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  ReleaseSdl();
}

void DesktopHost::ReleaseSdl() {
  // Only what this window started: the haptics service may still hold SDL's haptic part, and
  // the library itself goes once nothing is left of it.
  if (padSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
  const bool had = padSystem_ || sdlSystems_;
  padSystem_ = false;
  sdlSystems_ = 0;
  // SDL counts subsystem starts, so another user may still hold one. SDL_Quit would close it for
  // them, hence the test that nothing is left.
  if (had && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Keeps two sizes: drawable pixels for drawing, and window points, in which SDL reports the mouse.
// On a high-density display they differ, for example 2560x1440 pixels for a 1280x720 window. The
// minimum of 1 keeps HandleEvent's division valid for a window without area.
void DesktopHost::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  width_ = std::max(1, width_), height_ = std::max(1, height_);
  windowW_ = std::max(1, windowW_), windowH_ = std::max(1, windowH_);
}

// The flag spans more than one bit, so the test with != 0 recognises either kind of full screen.
// The size is read again at once rather than when the resize event arrives.
void DesktopHost::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateSize();
}

// Each input event goes to the ad overlay or to the game's Input, not both. Host keys are the
// exception: they act first, and the key then continues on its usual way.
void DesktopHost::HandleEvent(const SDL_Event& e, Scene& scene) {
  Input& in = scene.System<Input>();
  // Window points to drawable pixels, y flipped so the origin is the bottom-left corner.
  const float sx = static_cast<float>(width_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(height_) / static_cast<float>(windowH_);
  // With 1280x720 points over 2560x1440 pixels both scales are 2, so a click at (100, 20) becomes
  // (200, 1400).
  auto pointer = [&](int x, int y) { return Vec2(x * sx, height_ - y * sy); };
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
      // The key-up of a key held now would go to another window, leaving it stuck down here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.ReleaseAll();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat is dropped: a held F1 would otherwise flicker the help panel, and the game
      // would see repeated presses.
      if (e.key.repeat) break;
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (down) {
        if (sc == SDL_SCANCODE_F1) ToggleHelp();
        if (sc == SDL_SCANCODE_F3) showDebug_ = !showDebug_;
        if (sc == SDL_SCANCODE_F4) ++inspectIndex_;
        if (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) ToggleFullscreen();
        if (sc == SDL_SCANCODE_F12) screenshotPending_ = true;
      }
      if (adOverlay_.active()) {
        // The ad has the keyboard; Escape is its close button.
        if (down && sc == SDL_SCANCODE_ESCAPE) adOverlay_.RequestClose();
        // Releases are held back along with presses; RunFrame already let go of everything when
        // the ad opened.
        break;
      }
      if (Key k = KeyOf(sc); k != Key::None) in.SetKey(k, down);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Ownership can outlast the ad: a button pressed on it stays the ad's until it lifts, so a
      // drag begun there does not move the game's pointer.
      if (adOverlay_.active() || adOverlay_.Owns(kMousePointer)) break;
      in.SetPointerPosition(pointer(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Input counts buttons as left 0, right 1, middle 2. Other buttons get -1: they move the
      // pointer but press nothing.
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
      const Vec2 at = pointer(e.button.x, e.button.y);
      if (b == 0) {
        // The overlay is asked about left-button releases as well as presses, even when no ad is
        // active, because it may own a press that began before the ad closed.
        const bool taken = e.type == SDL_MOUSEBUTTONDOWN ? adOverlay_.PointerDown(kMousePointer, at)
                                                         : adOverlay_.PointerUp(kMousePointer, at);
        if (taken) break;
      } else if (adOverlay_.active()) {
        break;
      }
      in.SetPointerPosition(at);
      if (b >= 0) in.SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (adOverlay_.active()) break;
      // With reversed scrolling SDL reports opposite signs; multiplying by -1 gives the game one
      // direction on every setup.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      in.AddScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL's finger id has 64 bits. Masking to the low 31 makes the int non-negative, the range
      // kept apart from the mouse's pointer id.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
      // Finger positions arrive as fractions from the top left, so no window-point scale applies:
      // y = 0.25 in a 1000 pixel high picture becomes 750.
      const Vec2 p{e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_};
      Finger(id,
             e.type == SDL_FINGERDOWN     ? FingerPhase::Down
             : e.type == SDL_FINGERMOTION ? FingerPhase::Move
                                          : FingerPhase::Up,
             p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // The first pad is the one used; later ones are ignored while it is open. SDL also sends
      // this event for pads plugged in before the start, so no separate search is needed.
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) Log::Info("Gamepad connected: {}", SDL_GameControllerName(pad_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // `which` is a device index when a pad is added but an instance id when it is removed, so
      // the open pad's instance id is looked up for the comparison.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (adOverlay_.active()) {
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) adOverlay_.RequestClose();
        break;
      }
      // Marks a press for this frame; PollEvents clears the mark before the next batch of events.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) padState_.turboPressed = true;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) padState_.brakesPressed = true;
      break;
    default:
      break;
  }
}

// Presses are cleared first, then events are drained, then the axes are read, since SDL refreshes
// axis values while polling. A button tapped and released between two frames still counts as
// pressed once.
void DesktopHost::PollEvents(Scene& scene) {
  padState_.turboPressed = padState_.brakesPressed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, scene);
  padState_.connected = pad_ != nullptr;
  if (pad_) {
    // Axes run from -32768 to 32767, so full left gives slightly less than -1 and needs the clamp.
    // SDL's y grows downwards; the minus sign below makes up positive.
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad_, a) / 32767.0f; };
    padState_.leftStick = {Math::Clamp(axis(SDL_CONTROLLER_AXIS_LEFTX), -1, 1),
                           -Math::Clamp(axis(SDL_CONTROLLER_AXIS_LEFTY), -1, 1)};
    padState_.rightTrigger = Math::Clamp01(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  }
}

// One turn of the loop. The order carries the input through in the same frame: events, controls,
// session, drawing, sound, present.
void DesktopHost::RunFrame() {
  const auto start = std::chrono::steady_clock::now();
  const float measured = std::chrono::duration<float>(start - last_).count();
  last_ = start;
  // After a stall of 2 s the game advances by 0.1 s instead of leaping ahead; the lower bound
  // keeps the step above zero.
  lastDt_ = std::clamp(measured, 1e-4f, 0.1f);
  if (!fixedStep_) AdaptRenderScale(lastDt_);
  const float dt = fixedStep_ ? frameDt_ : lastDt_;
  if (!session_.running()) {
    quit_ = true;  // nothing left to show
    return;
  }

  Scene* scene = &session_.scene();
  if (scene != lastScene_) {
    // A new scene (start or restart): nothing drawn or playing belongs to it yet.
    renderer_.Forget();
    if (audio_) audio_->Forget();
    lastScene_ = scene;
  }
  // Refreshed before polling, so this frame's events already meet the ad that is up.
  adOverlay_.Refresh(scene->services().Get<AdNetwork>(), static_cast<float>(width_), static_cast<float>(height_));
  if (adOverlay_.TakeOpened()) {
    // An ad came up: what the player was holding lets go, and the fingers and mouse button
    // still down belong to the ad until they lift, so nothing of them reaches the game.
    Input& in = scene->System<Input>();
    for (const Touch& t : in.touches())
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) adOverlay_.Adopt(t.fingerId);
    // Adoption reads what is still held, so it has to come before ReleaseAll.
    if (in.GetMouseButton(0)) adOverlay_.Adopt(kMousePointer);
    in.ReleaseAll();
  }
  PollEvents(*scene);
  {
    // Set after polling and before the session runs, so a resize reaches the game's layout in the
    // same frame. Device values, when given, are applied on top.
    Screen& screen = scene->System<Screen>();
    screen.SetShape(static_cast<float>(width_), static_cast<float>(height_));
    if (device_) screen.SetDevice(device_->pixelsPerDp, device_->touch, device_->insets);
  }
  // During an ad the controls get an empty pad state, which reads as no pad connected with its
  // stick and trigger at rest.
  controls_.Step(*scene, dt, adOverlay_.active() ? GamepadState{} : padState_);
  const auto gameStart = std::chrono::steady_clock::now();
  session_.Frame(dt);
  gameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gameStart).count();
  // The step can end the session or replace its scene, so both are checked again and the pointer
  // is fetched anew before drawing.
  if (!session_.running()) return;
  scene = &session_.scene();
  if (scene != lastScene_) {
    renderer_.Forget();
    if (audio_) audio_->Forget();
    lastScene_ = scene;
  }
  keyHintSeconds_ = std::min(kKeyHintSeconds, keyHintSeconds_ + dt);
  Draw(*scene);
  if (audio_) audio_->Update(*scene);
  // Taken after drawing and before the swap, because the back buffer's contents are undefined once
  // it has been presented.
  if (screenshotPending_) {
    screenshotPending_ = false;
    std::error_code ec;
    const auto dir = session_.dataDir() / "screenshots";
    std::filesystem::create_directories(dir, ec);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string file = (dir / (std::string("skyhop-") + stamp + ".png")).string();
    std::string err;
    if (Capture(file, err))
      Log::Info("Screenshot written to {}", file);
    else
      Log::Error("Screenshot failed: {}", err);
  }
  // Timed as its own pass, since the swap may block until the display is ready.
  probe_.Begin(PassProbe::kPresent);
  SDL_GL_SwapWindow(window_);
  probe_.End();
  if (probe_.on()) probe_.FrameDone();
  frameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double fps = measured > 0 ? 1.0 / measured : 0.0;
  // A running average in which each new frame weighs 5 percent: at 60 fps, one frame at 30 gives
  // 58.5. The first value is taken as it is. It uses the unclamped time, so stalls show.
  fpsAverage_ = fpsAverage_ <= 0 ? fps : fpsAverage_ * 0.95 + fps * 0.05;
  if (!firstFrameLogged_) {
    firstFrameLogged_ = true;
    Log::Info("First frame drawn {:.0f} ms after start",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count());
  }
}

// Draws into the back buffer without presenting, so RunFrame and Screenshot can both capture
// before they swap. The overlay is refreshed again because the session step may have opened or
// closed an ad since the events were polled.
void DesktopHost::Draw(Scene& scene) {
  adOverlay_.Refresh(scene.services().Get<AdNetwork>(), static_cast<float>(width_), static_cast<float>(height_));
  if (adOverlay_.active()) {
    // The ad covers the whole screen: neither the world nor the game's UI is drawn under it.
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_.Begin(width_, height_);
    DrawAdOverlay();
    DrawOverlays(scene);
    ui_.End();
    return;
  }
  RenderWorld(scene);
  probe_.Begin(PassProbe::kUi);
  ui_.Begin(width_, height_);
  ui_.DrawScene(scene);
  DrawOverlays(scene);
  ui_.End();
  probe_.CountDraws(ui_.drawCalls());
  probe_.End();
}

// Takes effect with the next picture; from then on AdaptRenderScale moves the scale as frame times
// come in.
void DesktopHost::SetAdaptiveRenderScale(float start, float floor) {
  adaptive_.emplace(start, floor);
  renderScale_ = adaptive_->scale();
}

void DesktopHost::AdaptRenderScale(float measured) {
  if (adaptive_) renderScale_ = adaptive_->Frame(measured);
}

// Draws the world at renderScale_ times the window's size and stretches it to fit, while the UI
// stays at full resolution. At 0.75 a 1920x1080 window gets a world of 1440x810.
void DesktopHost::RenderWorld(Scene& scene) {
  const int w = std::max(1, static_cast<int>(std::lround(width_ * renderScale_)));
  const int h = std::max(1, static_cast<int>(std::lround(height_ * renderScale_)));
  // At full size, or when rounding a small window gives the same size, the extra target and copy
  // are skipped.
  if (renderScale_ >= 0.999f || (w == width_ && h == height_)) {
    renderer_.SetWindowTarget(0);
    renderer_.Render(scene, width_, height_);
    return;
  }
  // The target is kept between frames; its storage is allocated again when the scaled size
  // changes, under the same GL names.
  if (!worldFbo_ || w != worldW_ || h != worldH_) {
    if (!worldFbo_) {
      glGenFramebuffers(1, &worldFbo_);
      glGenRenderbuffers(1, &worldColor_);
      glGenRenderbuffers(1, &worldDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, worldColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, worldDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, worldColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, worldDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      Log::Warning("The scaled world picture cannot be made here; drawing at the window's size");
      // Dropping the adaptive scale and returning to 1 sends later frames down the direct path
      // above, so the failure is not repeated every frame.
      adaptive_.reset();
      renderScale_ = 1.0f;
      renderer_.SetWindowTarget(0);
      renderer_.Render(scene, width_, height_);
      return;
    }
    worldW_ = w, worldH_ = h;
  }
  renderer_.SetWindowTarget(worldFbo_);
  renderer_.Render(scene, w, h);
  renderer_.SetWindowTarget(0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both pictures start at the bottom left, so nothing is flipped. Just the colour is copied;
  // linear filtering smooths the enlargement.
  glBlitFramebuffer(0, 0, w, h, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The world was drawn with a w by h viewport; the UI needs the whole window again.
  glViewport(0, 0, width_, height_);
  // The UI draws over the world without depth; the window's own depth starts clear.
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Text size follows the window height, 22.5 pixels at 1080, and does not fall below 14.
void DesktopHost::DrawOverlays(Scene& scene) {
  const float px = std::max(14.0f, height_ / 48.0f);
  const Color panel = Color::Hex(0x1F2A44, 0.9f), text = Color::Hex(0xFFFFFF), accent = Color::Hex(0xFFB400);
  if (showDebug_) {
    const RenderStats& s = renderer_.stats();
    std::string lines = fmt::format(
        "frame {:.1f} ms   {:.0f} fps\ndraw calls {} (+{} ui)   triangles {}\nstatic buffers {}   cameras {}   sound: "
        "{}",
        frameMs_, fpsAverage_, s.drawCalls, ui_.drawCalls(), s.triangles, s.staticBatches, s.cameras,
        audio_ ? audio_->name() : "none");
    // The inspected component: every registered field, read through the registry.
    std::vector<Component*> pick;
    for (Component* c : scene.AllComponents())
      if (c && !c->IsPendingDestroy() && c->Type().name != "Transform" && c->Type().name != "RectTransform")
        pick.push_back(c);
    if (!pick.empty()) {
      // The index just counts F4 presses. The remainder wraps it and keeps it valid when
      // components come and go: 7 with five components picks the one shown as "3 of 5".
      Component* c = pick[inspectIndex_ % pick.size()];
      lines += fmt::format("\n\n[F4] {} on \"{}\" ({} of {})", c->Type().name, c->gameObject().name,
                           inspectIndex_ % pick.size() + 1, pick.size());
      int shown = 0;
      c->Type().ForEachField([&](const FieldInfo& f) {
        // The walk visits every field, so those after the 22nd are skipped here to limit the
        // list's length.
        if (shown++ >= 22) return;
        CursorPtr cur = f.cursor(c);
        std::string v = cur ? cur->Get().dump() : "?";
        // 67 characters plus the three dots make 70, the longest value shown.
        if (v.size() > 70) v = v.substr(0, 67) + "...";
        lines += "\n" + f.name + " = " + v;
      });
    }
    const float boxW = std::min(static_cast<float>(width_) - 20.0f, px * 30.0f);
    const Rect box{10.0f, 10.0f, boxW, static_cast<float>(height_) - 20.0f};
    ui_.FillRect({box.x, box.y + box.height - px * 1.25f * 3.2f, boxW, px * 1.25f * 3.2f}, panel);
    ui_.DrawText(lines, {box.x + 8, box.y, boxW - 16, box.height - 6}, px * 0.8f, text, TextAnchor::UpperLeft, false,
                 false);
  }
  if (keyHintShown() && !showHelp_) {
    // Small, in the bottom margin the game's panels keep free, fading out at the end.
    const float shortSide = static_cast<float>(std::min(width_, height_));
    const float size = std::max(11.0f, shortSide * 0.022f);
    // Stays at 1 until the last second, then falls to 0: half a second before the end it is 0.5.
    const float fade = Math::Clamp01(kKeyHintSeconds - keyHintSeconds_);
    const std::string label = Strings::Text("app.helpHint");
    const float w = ui_.TextWidth(label, size) + size * 1.2f, h = size * 1.35f;
    // Centred in a bottom margin of 3 percent of the shorter side. At 1080 the margin is 32.4 and
    // the label about 32.1 high; the minimum of 2 then puts it 1 pixel above the edge.
    const Rect r{(width_ - w) * 0.5f, std::max(2.0f, shortSide * 0.03f - h) * 0.5f, w, h};
    ui_.FillRect(r, Color::Hex(0x1F2A44, 0.6f * fade));
    ui_.DrawText(label, r, size, Color::Hex(0xFFFFFF, 0.85f * fade), TextAnchor::MiddleCenter, false, false);
  }
  if (showHelp_) {
    const float w = std::min(static_cast<float>(width_) - 40.0f, px * 36.0f), h = px * 9.5f;
    const Rect r{(width_ - w) * 0.5f, (height_ - h) * 0.5f, w, h};
    ui_.FillRect(r, panel);
    ui_.FillRect({r.x, r.y + r.height - 4, r.width, 4}, accent);
    ui_.DrawText(Strings::Text(kHelpTextKey), {r.x + px, r.y + px * 0.5f, r.width - 2 * px, r.height - px}, px * 0.85f,
                 text, TextAnchor::MiddleLeft);
  }
}

// Offers the help and debug toggles to callers that hold a Key instead of an SDL event. Returns
// true when the key was used; releases and other keys give false.
bool DesktopHost::HostKey(Key key, bool down) {
  if (!down) return false;
  if (key == Key::F1)
    ToggleHelp();
  else if (key == Key::F3)
    showDebug_ = !showDebug_;
  else
    return false;
  return true;
}

// Paints from back to front, so later shapes cover earlier ones and the order of calls is part of
// the picture.
void DesktopHost::DrawAdOverlay() {
  const std::optional<AdOverlay::View>& view = adOverlay_.view();
  if (!view) return;
  const AdOverlay::Layout& l = adOverlay_.layout();
  const Color navy = Color::Hex(0x1F2A44), accent = Color::Hex(0xFFB400), white = Color::Hex(0xFFFFFF);
  const float t = l.textSize;
  ui_.FillRect(l.screen, navy);

  // The card: a placeholder advert in the islands' colours, a sunny island in a calm sea.
  const Rect& c = l.card;
  const float edge = std::max(2.0f, t * 0.15f);
  ui_.FillRect({c.x - edge, c.y - edge, c.width + 2 * edge, c.height + 2 * edge}, Color::Hex(0x2E3B5C));
  ui_.FillRect(c, Color::Hex(0xF7F7F7));
  const Rect& p = l.picture;
  // The horizon, 38 percent up the picture. For a picture at y = 100 and 200 high it lies at 176:
  // sky from there to 300 with a pale band up to 196, sea below with a lighter strip from 164.
  const float seaTop = p.y + p.height * 0.38f;
  ui_.FillRect({p.x, seaTop, p.width, p.y + p.height - seaTop}, Color::Hex(0x6EC6FF));
  ui_.FillRect({p.x, seaTop, p.width, p.height * 0.10f}, Color::Hex(0xE6F6FF));
  ui_.FillRect({p.x, p.y, p.width, seaTop - p.y}, Color::Hex(0x1B6FA8));
  ui_.FillRect({p.x, seaTop - p.height * 0.06f, p.width, p.height * 0.06f}, Color::Hex(0x2FA7D8));
  // Fractions of the picture from its lower-left corner, so the drawing stretches with the card.
  auto at = [&](float u, float v) { return Vec2(p.x + u * p.width, p.y + v * p.height); };
  // The sun, upper left, as an eight-sided disc.
  const Vec2 sun = at(0.18f, 0.80f);
  // Based on the shorter side, so the sun stays round in a wide or tall picture.
  const float sunR = std::min(p.width, p.height) * 0.09f;
  for (int i = 0; i < 8; ++i) {
    const float a0 = static_cast<float>(i) * Math::Pi / 4.0f, a1 = static_cast<float>(i + 1) * Math::Pi / 4.0f;
    ui_.FillTriangle(sun, sun + sunR * Vec2(std::cos(a0), std::sin(a0)), sun + sunR * Vec2(std::cos(a1), std::sin(a1)),
                     Color::Hex(0xFFD34D));
  }
  // The island: a sand beach under two green hills.
  ui_.FillTriangle(at(0.36f, 0.30f), at(0.86f, 0.30f), at(0.80f, 0.38f), Color::Hex(0xF2D59B));
  // Shares its long edge with the triangle above; together they fill the four-sided beach.
  ui_.FillTriangle(at(0.36f, 0.30f), at(0.80f, 0.38f), at(0.42f, 0.38f), Color::Hex(0xF2D59B));
  // The hills start at 0.37, just under the sand's top at 0.38, so no sky shows between them.
  ui_.FillTriangle(at(0.42f, 0.37f), at(0.70f, 0.37f), at(0.56f, 0.66f), Color::Hex(0x7CC36B));
  ui_.FillTriangle(at(0.60f, 0.37f), at(0.80f, 0.37f), at(0.70f, 0.55f), Color::Hex(0x5AA64F));
  // A little red plane heading for it.
  ui_.FillTriangle(at(0.20f, 0.55f), at(0.34f, 0.58f), at(0.20f, 0.60f), Color::Hex(0xE23B3B));
  ui_.FillTriangle(at(0.25f, 0.57f), at(0.28f, 0.58f), at(0.24f, 0.66f), Color::Hex(0xC62F2F));
  const Rect words{c.x + t, l.progress.y + l.progress.height + t * 0.3f, c.width - 2 * t,
                   p.y - (l.progress.y + l.progress.height) - t * 0.6f};
  // The rows count up from the bottom of the text band: network name to 20 percent, tagline from
  // 20 to 50, headline from 45 to the top.
  ui_.DrawText(view->headline, {words.x, words.y + words.height * 0.45f, words.width, words.height * 0.55f}, t * 1.4f,
               navy, TextAnchor::MiddleCenter, true);
  ui_.DrawText(view->tagline, {words.x, words.y + words.height * 0.2f, words.width, words.height * 0.3f}, t * 0.85f,
               Color::Hex(0x46506A), TextAnchor::MiddleCenter);
  ui_.DrawText(view->network, {words.x, words.y, words.width, words.height * 0.2f}, t * 0.6f, Color::Hex(0x8A93A6),
               TextAnchor::MiddleCenter, false, false);
  ui_.FillRect(l.progress, Color::Hex(0xDDE3EA));
  ui_.FillRect({l.progress.x, l.progress.y, l.progress.width * view->progress, l.progress.height}, accent);

  // The chip naming the format, the countdown, and the close button.
  ui_.FillRect(l.badge, Color::Hex(0x2E3B5C));
  ui_.FillRect({l.badge.x, l.badge.y, edge * 2, l.badge.height}, accent);
  ui_.DrawText(view->badge, l.badge, t * 0.8f, white, TextAnchor::MiddleCenter, true, false);
  ui_.DrawText(view->countdown, l.countdown, t, view->rewardEarned ? accent : white, TextAnchor::MiddleCenter, false,
               false);
  const Rect& b = l.closeButton;
  // Grey until the ad may be closed; this sets the look, and close requests are handled by the
  // overlay.
  ui_.FillRect(b, view->canClose ? accent : Color::Hex(0x5A6478));
  ui_.DrawText(view->closeLabel, b, t * 0.85f, view->canClose ? navy : Color::Hex(0xC9D3D6), TextAnchor::MiddleCenter,
               true, false);
}

// Reads the back buffer, so it belongs between Draw and the swap. glFinish waits for the drawing
// to complete first.
bool DesktopHost::Capture(const std::string& file, std::string& error) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  // GL returns the bottom row first while PNG starts at the top. The setting is global to the
  // image writer and stays on afterwards.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

// Draws the current state without advancing the game, captures it, then presents it whether or not
// the file was written.
bool DesktopHost::Screenshot(const std::string& file, std::string& error) {
  if (!session_.running()) {
    error = "no scene to capture";
    return false;
  }
  Draw(session_.scene());
  const bool ok = Capture(file, error);
  SDL_GL_SwapWindow(window_);
  return ok;
}

// The limit is wall-clock seconds checked between frames, so a run may exceed it by part of a
// frame; a limit of 0 ends before the first one.
int RunInteractive(DesktopHost& host, const AppOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  while (!host.QuitRequested()) {
    if (options.quitAfter &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= *options.quitAfter)
      break;
    host.RunFrame();
  }
  return 0;
}

// The overlay gets first claim on each finger. A finger it owns stays out of the game through its
// moves and its lift, even if the ad closes meanwhile. The session is checked here because this
// fetches the scene itself.
void DesktopHost::Finger(int id, FingerPhase phase, Vec2 pos) {
  if (!session_.running()) return;
  Input& in = session_.scene().System<Input>();
  switch (phase) {
    case FingerPhase::Down:
      if (!adOverlay_.PointerDown(id, pos)) in.BeginTouch(id, pos);
      break;
    case FingerPhase::Move:
      if (!adOverlay_.active() && !adOverlay_.Owns(id)) in.MoveTouch(id, pos);
      break;
    case FingerPhase::Up:
      if (!adOverlay_.PointerUp(id, pos)) in.EndTouch(id);
      break;
  }
}

}  // namespace sky
