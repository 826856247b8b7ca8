# The test-support libraries, also built without the tests for the benchmarks that use them.
# Small movies, sounds and images that tests write for themselves with FFmpeg, and paths the file
# system refuses; built once and linked into every test program that wants it.
add_library(VtMediaLibTestFixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/fixtures/MediaFixtures.cpp
                                          ${CMAKE_CURRENT_LIST_DIR}/fixtures/AudioFixtures.cpp
                                          ${CMAKE_CURRENT_LIST_DIR}/fixtures/FFmpegWarnings.cpp
                                          ${CMAKE_CURRENT_LIST_DIR}/fixtures/RefusedPaths.cpp)
target_include_directories(VtMediaLibTestFixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(VtMediaLibTestFixtures PRIVATE PkgConfig::FFMPEG)
# The movies' pixel and sample loops: unoptimised, filling the pictures and the tone was a fifth of the
# CPU samples in the editor program's roads' test program itself.
vt_optimise_checked(${CMAKE_CURRENT_LIST_DIR}/fixtures/MediaFixtures.cpp)

# Shared test support (the real project with every clip kind, ...): compiled once, not once per
# test program.
file(GLOB VTMEDIALIB_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
add_library(VtMediaLibTestSupport STATIC ${VTMEDIALIB_TEST_SUPPORT_SOURCES})
target_include_directories(VtMediaLibTestSupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(VtMediaLibTestSupport PUBLIC VtMediaLib VtMediaLibTestFixtures GTest::gtest)
