# Each source folder is one static library made of every .cpp below it, so a new
# component file needs no build edit.
function(skyhop_module name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${SKYHOP_WARNINGS})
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
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${label}"
    ENVIRONMENT "SKYHOP_ASSETS=${PROJECT_SOURCE_DIR}/assets;SKYHOP_BIN=$<TARGET_FILE_DIR:skyhop>")
endfunction()
