# The web build: Debian's Emscripten, with the libraries of scripts/web-deps.sh (SKYHOP_WEB_PREFIX).
# cmake/web/WebProject.cmake, run right after project(), fills in the dependencies.
if(EXISTS /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
  include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
else()
  message(FATAL_ERROR "Emscripten is not installed: run scripts/install-deps.sh --web")
endif()
set(CMAKE_PROJECT_Skyhop_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/WebProject.cmake)
