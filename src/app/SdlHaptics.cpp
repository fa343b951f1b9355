// The SDL side of the haptics service lives with the app, the only part that links SDL.
#include <SDL2/SDL.h>

#include "engine/Log.h"
#include "platform/Haptics.h"

#ifdef __EMSCRIPTEN__
// The browser's vibration, in app/web/library.js (phones that have a motor).
extern "C" int skyhop_js_can_vibrate();
extern "C" void skyhop_js_vibrate(int ms);
#endif

namespace sky {

namespace {

#ifdef __EMSCRIPTEN__
// In a phone's browser: a short buzz, as the rumble below is on a pad.
class WebHaptics final : public Haptics {
 public:
  void SoftImpact() override { skyhop_js_vibrate(30); }
  void Impact(HapticImpact impact) override {
    skyhop_js_vibrate(impact == HapticImpact::Heavy ? 120 : impact == HapticImpact::Medium ? 50 : 30);
  }
};
#endif

#ifndef __EMSCRIPTEN__
// SDL's haptic part is started for the device and stopped with it; the library goes when
// nothing else (the window) still uses it.
void ReleaseHapticSystem() {
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// A 40 ms rumble at a third of full strength: felt, not a buzz; firmer and longer for a landing
// and a crash.
class SdlHaptics final : public Haptics {
 public:
  explicit SdlHaptics(SDL_Haptic* device) : device_(device) {}
  ~SdlHaptics() override {
    SDL_HapticClose(device_);
    ReleaseHapticSystem();
  }
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;
  void SoftImpact() override { SDL_HapticRumblePlay(device_, 0.33f, 40); }
  void Impact(HapticImpact impact) override {
    if (impact == HapticImpact::Heavy)
      SDL_HapticRumblePlay(device_, 1.0f, 150);
    else if (impact == HapticImpact::Medium)
      SDL_HapticRumblePlay(device_, 0.6f, 60);
    else
      SoftImpact();
  }

 private:
  SDL_Haptic* device_;
};

#endif

}  // namespace

std::shared_ptr<Haptics> MakeSdlHaptics() {
#ifdef __EMSCRIPTEN__
  // SDL has no haptics in the browser; the page's vibration stands in where there is one.
  if (skyhop_js_can_vibrate()) return std::make_shared<WebHaptics>();
  return std::make_shared<NullHaptics>();
#else
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info("No haptics: {}", SDL_GetError());
    return std::make_shared<NullHaptics>();
  }
  SDL_Haptic* device = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
  if (device && SDL_HapticRumbleInit(device) != 0) {
    SDL_HapticClose(device);
    device = nullptr;
  }
  if (!device) {
    ReleaseHapticSystem();
    return std::make_shared<NullHaptics>();
  }
  Log::Info("Haptics: using {}", SDL_HapticName(0) ? SDL_HapticName(0) : "an SDL haptic device");
  return std::make_shared<SdlHaptics>(device);
#endif
}

}  // namespace sky
