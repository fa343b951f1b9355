/* SDL's configuration for the web build: SDL's own Emscripten configuration (copied beside this
   file as SDL_config_emscripten.h by scripts/web-deps.sh), less the parts the game does not use.
   The game draws with WebGL itself, plays sound through OpenAL and loads no shared objects. */
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_platform.h"
#include "SDL_config_emscripten.h"

#undef SDL_AUDIO_DRIVER_DISK
#undef SDL_AUDIO_DRIVER_DUMMY
#undef SDL_AUDIO_DRIVER_EMSCRIPTEN
#define SDL_AUDIO_DISABLED 1

#undef SDL_VIDEO_RENDER_OGL_ES2
#define SDL_RENDER_DISABLED 1

#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1

/* The touch and pad input of a phone's browser go through SDL's events and joysticks; a browser
   has no force feedback for SDL's haptic part. */
#endif
