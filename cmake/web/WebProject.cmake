# Run right after project() in the web build (set by cmake/web/Toolchain.cmake): points every
# find_package of the top CMakeLists at what the web has, and sets the page's build options.
if(NOT SKYHOP_WEB_PREFIX OR NOT EXISTS ${SKYHOP_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "SKYHOP_WEB_PREFIX must name the prefix of scripts/web-deps.sh (use scripts/build-web.sh)")
endif()
set(_p ${SKYHOP_WEB_PREFIX})
foreach(_pkg glm nlohmann_json fmt spdlog CLI11)
  set(${_pkg}_DIR ${CMAKE_CURRENT_LIST_DIR}/config CACHE PATH "" FORCE)
endforeach()
set(SDL2_DIR ${_p}/lib/cmake/SDL2 CACHE PATH "" FORCE)
set(SQLite3_INCLUDE_DIR ${_p}/include CACHE PATH "" FORCE)
set(SQLite3_LIBRARY ${_p}/lib/libsqlite3.a CACHE FILEPATH "" FORCE)
set(BULLET_INCLUDE_DIR ${_p}/include/bullet CACHE PATH "" FORCE)
set(BULLET_COLLISION_LIBRARY ${_p}/lib/libBulletCollision.a CACHE FILEPATH "" FORCE)
set(BULLET_MATH_LIBRARY ${_p}/lib/libLinearMath.a CACHE FILEPATH "" FORCE)
# The game detects collisions with Bullet but simulates its own bodies: the dynamics and soft
# body parts are not built for the web. FindBullet wants a file for each, so both name the
# maths library, which is linked anyway.
set(BULLET_DYNAMICS_LIBRARY ${_p}/lib/libLinearMath.a CACHE FILEPATH "" FORCE)
set(BULLET_SOFTBODY_LIBRARY ${_p}/lib/libLinearMath.a CACHE FILEPATH "" FORCE)
# Emscripten's OpenAL (Web Audio): the code includes <alc.h> as from Debian's AL folder.
set(OPENAL_FOUND TRUE)
set(OPENAL_INCLUDE_DIR ${EMSCRIPTEN_SYSROOT}/include/AL)
set(OPENAL_LIBRARY -lopenal)

# A cold web build on two cores is mostly clang instantiating the same templates (the data
# loaders' field lists, JSON, fmt) in every file: compiled in batches (unity builds), each batch
# does that once. Files that cannot share a batch are kept alone (src/CMakeLists.txt).
set(SKYHOP_WEB_UNITY_BATCH 24 CACHE STRING "Source files per unity batch of the web build (0: no batches)")
include(${CMAKE_CURRENT_LIST_DIR}/UnityGroups.cmake)

# cpp-httplib is the desktop's HTTP client; the page uses the browser's fetch instead.
add_library(cpp-httplib INTERFACE)

# Emscripten 3.1.6 has coroutines only in std::experimental (see engine/Compat.h); its clang
# warns that this form goes away in a later LLVM.
# Its coroutines hand over control by tail calls (Chrome 112+, Firefox 121+, Safari 18.2+).
# clang also flags unused file-level constants, which the desktop's g++ lets pass: the web build
# is held to the desktop's warnings, not stricter ones.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine -Wno-unused-const-variable)
set(SKYHOP_WEB_OPT -O3 CACHE STRING "Optimisation of the web build's code (compile and link)")
set(CMAKE_CXX_FLAGS_RELEASE "${SKYHOP_WEB_OPT} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${SKYHOP_WEB_OPT} -DNDEBUG")
set(_web_dir ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web)
add_link_options(
  -fwasm-exceptions -mtail-call
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -lidbfs.js -lopenal
  # htons and ntohs: Emscripten's socket emulation (the reachability probe) calls them from JavaScript.
  -sEXPORTED_FUNCTIONS=_main,_skyhop_web_start,_skyhop_web_command,_skyhop_web_synced,_skyhop_web_persisted,_skyhop_web_rect,_skyhop_web_host,_skyhop_web_text,_skyhop_web_file_chosen,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/web-shell/shell.html"
  "SHELL:--js-library ${_web_dir}/library.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  # The shaders are compiled into the game (cmake/EmbedShaders.cmake): the page need not download them.
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/shaders"
  # The fonts as the game finds them on the desktop, cut down to the characters it bakes (below).
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
)

# A whole font is mostly glyphs the text atlas never bakes: the page gets only the characters
# it bakes (scripts/web-fonts.py reads them from the atlas's source), some 3% of each file.
set(_font_dir /usr/share/fonts/truetype/dejavu)
set(_web_fonts ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf)
add_custom_command(
  OUTPUT ${_web_fonts}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-fonts.py
          ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop/FontAtlas.cpp ${CMAKE_BINARY_DIR}/web-fonts
          ${_font_dir}/DejaVuSans.ttf ${_font_dir}/DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-fonts.py ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop/FontAtlas.cpp
          ${_font_dir}/DejaVuSans.ttf ${_font_dir}/DejaVuSans-Bold.ttf
  COMMENT "Cutting the page's fonts down to the baked characters"
  VERBATIM)
add_custom_target(skyhop_web_fonts DEPENDS ${_web_fonts})

# The shell with the page's own messages in every shipped language (the strings' "page." keys),
# for the moments before the game's code and data have arrived.
file(GLOB _web_strings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/data/strings/*.json)
set(_web_shell ${CMAKE_BINARY_DIR}/web-shell/shell.html)
add_custom_command(
  OUTPUT ${_web_shell}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-page-text.py ${_web_dir}/shell.html
          ${CMAKE_CURRENT_SOURCE_DIR}/assets/data/strings ${_web_shell}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web-page-text.py ${_web_dir}/shell.html ${_web_strings}
  COMMENT "Writing the page's messages into its shell"
  VERBATIM)
add_custom_target(skyhop_web_shell DEPENDS ${_web_shell})

# The page is relinked when its shell, its JavaScript or its fonts change (the target exists once src/ is read).
function(skyhop_web_link_depends)
  set_property(TARGET skyhop APPEND PROPERTY LINK_DEPENDS ${_web_shell} ${_web_dir}/library.js ${_web_fonts})
  add_dependencies(skyhop skyhop_web_fonts skyhop_web_shell)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyhop_web_link_depends)

# WebGL comes with Emscripten's libGL; its FindOpenGL names no target.
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()

# The page is the program: emcc writes skyhop.html (from shell.html) next to skyhop.js, .wasm
# and .data. (Set here: the Emscripten platform file sets its own suffix after the toolchain.)
set(CMAKE_EXECUTABLE_SUFFIX ".html")
