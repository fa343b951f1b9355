# Unity batches for the web build: each target's files in batches of SKYHOP_WEB_UNITY_BATCH, in
# source order, as one translation unit each. No file-local name (anonymous namespaces, static
# functions, `using namespace`) of one file may clash with another's of its folder, as in the
# desktop's batches; the few files that cannot help it are kept out of every batch by
# skyhop_compile_alone(...) in src/CMakeLists.txt, which holds for both builds.
function(skyhop_web_unity_groups)
  foreach(_target skyhop_engine skyhop_platform skyhop_game skyhop_app)
    if(TARGET ${_target})
      set_target_properties(${_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${SKYHOP_WEB_UNITY_BATCH})
    endif()
  endforeach()
endfunction()

# Most of a batch's time went to instantiating the data loaders' field lists (ReflectFields), which
# their headers define inline, again in every batch. In the game's precompiled header (clang
# instantiates its templates there) that is done once: a batch of 16 files compiles in 49 s
# instead of 78 s on one core.
function(skyhop_web_game_pch)
  if(TARGET skyhop_game AND SKYHOP_PCH)
    file(GLOB _headers ${CMAKE_SOURCE_DIR}/src/game/scene/*Data.h)
    list(APPEND _headers ${CMAKE_SOURCE_DIR}/src/game/scene/ServicesBuilder.h
      ${CMAKE_SOURCE_DIR}/src/game/scene/TutorialBuilder.h)
    target_precompile_headers(skyhop_game PRIVATE ${_headers})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyhop_web_game_pch)

if(SKYHOP_WEB_UNITY_BATCH GREATER 0)
  # The targets exist only once src/ has been read: run at the end of the top folder.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyhop_web_unity_groups)
endif()
