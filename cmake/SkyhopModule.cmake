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

# A unity build of the target, when SKYHOP_UNITY is on.
function(skyhop_unity target)
  if(SKYHOP_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SKYHOP_UNITY_BATCH})
  endif()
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
