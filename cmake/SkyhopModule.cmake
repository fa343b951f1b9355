# Headers nearly every file includes: the standard library's big ones, GLM, JSON and fmt. Only
# <angle> headers, so the generated header reads the same in every clone and hits the cache.
set(SKYHOP_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

function(skyhop_pch target)
  if(SKYHOP_PCH)
    target_precompile_headers(${target} PRIVATE ${SKYHOP_PCH_HEADERS} ${ARGN})
    # Through a precompiled header GCC 12 no longer treats the standard library's inlined string
    # code as a system header's and reports its known false positives (GCC bugs 105329, 105651).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow
        -Wno-stringop-overread)
    endif()
  endif()
endfunction()

# A unity build of the target, when SKYHOP_UNITY is on. The batches are our own files rather than
# CMake's: CMake's include their sources by absolute path, so a clone in another folder would miss
# the compiler cache on every batch; ours include them relative to the source tree. The batching
# runs when the folder is done, so that its CMakeLists can still leave a target out by setting
# SKYHOP_NO_UNITY on it.
function(skyhop_unity target)
  if(SKYHOP_UNITY)
    # A deferred call reads its arguments when it runs: the name goes in as it is now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _skyhop_unity_batches [[${target}]])")
  endif()
endfunction()

function(_skyhop_unity_batches target)
  get_target_property(_off ${target} SKYHOP_NO_UNITY)
  if(_off)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_batches "")
  set(_content "")
  set(_count 0)
  set(_index 0)
  list(APPEND _srcs "<end>")
  foreach(_src IN LISTS _srcs)
    set(_flush OFF)
    if(_src STREQUAL "<end>")
      set(_flush ON)
    elseif(_src MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
      # A file kept alone, or one with settings of its own, compiles by itself.
      get_source_file_property(_alone ${_abs} SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(_defs ${_abs} COMPILE_DEFINITIONS)
      if(NOT _alone AND NOT _defs)
        file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_abs})
        string(APPEND _content "#include \"${_rel}\"\n")
        set_source_files_properties(${_abs} PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR _count "${_count} + 1")
        if(_count EQUAL SKYHOP_UNITY_BATCH)
          set(_flush ON)
        endif()
      endif()
    endif()
    if(_flush AND _count GREATER 0)
      set(_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${_index}.cpp)
      # Written only when the batch changes, so an unchanged batch is not rebuilt.
      file(CONFIGURE OUTPUT ${_file} CONTENT "// Made by the build: one unity batch of ${target}.\n${_content}" @ONLY)
      list(APPEND _batches ${_file})
      set(_content "")
      set(_count 0)
      math(EXPR _index "${_index} + 1")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${_batches})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Files that cannot share a unity batch with their neighbours (each caller says why); call it in
# the folder that makes their target.
function(skyhop_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Each source folder is one static library made of every .cpp below it, so a new
# component file needs no build edit.
function(skyhop_module name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${SKYHOP_WARNINGS})
  skyhop_pch(${name})
  skyhop_unity(${name})
endfunction()

# One test executable per folder of tests/, registered with ctest under a label.
function(skyhop_test_suite name dir label)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_compile_options(${name} PRIVATE ${SKYHOP_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} skyhop_testsupport GTest::gmock GTest::gtest_main)
  skyhop_pch(${name} <gtest/gtest.h> <gmock/gmock.h>)
  skyhop_unity(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${label}"
    ENVIRONMENT "SKYHOP_ASSETS=${PROJECT_SOURCE_DIR}/assets;SKYHOP_BIN=$<TARGET_FILE_DIR:skyhop>")
endfunction()
