#pragma once
// What the window tests that draw share: the game's fonts and a GL 3.3 core window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace sky::test {

// Where the game's fonts are (the DejaVu faces it draws with).
inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

inline bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A window with a current GL 3.3 core context. Close it in TearDown, after whatever holds GL
// objects has let them go; closing twice, or without opening, does nothing.
class GlWindow {
 public:
  ::testing::AssertionResult Open(const char* title, int width, int height, uint32_t flags = 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return ::testing::AssertionFailure() << SDL_GetError();
    video_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | flags);
    if (!window_) return ::testing::AssertionFailure() << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return ::testing::AssertionFailure() << SDL_GetError();
    return ::testing::AssertionSuccess();
  }
  void Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr, window_ = nullptr, video_ = false;
  }
  ~GlWindow() { Close(); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool video_ = false;
};

}  // namespace sky::test
