# vt_add_gtest(<target> SOURCES ... LIBS ...)
# One test program, registered with CTest test by test. Discovery runs before
# the tests, not at build time, so sanitizer builds do not slow the build.
function(vt_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VT_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp")
endfunction()

# vt_add_bench(<target> SOURCES ... LIBS ...)
function(vt_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
