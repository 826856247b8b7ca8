# The capture tests' support library, also built without the tests for the benchmarks that use it.
# Services the platform tests start for themselves: a private X server with a window manager and a
# drawing, clicking client, and a private sound server; WAV files read back with libaudiofile; movies
# read back with the movie writer tests' FFmpeg reader. Later test programs link it too.
pkg_check_modules(KRYCAPTURE_TEST_AUDIOFILE REQUIRED IMPORTED_TARGET audiofile)
pkg_check_modules(KRYCAPTURE_TEST_X11 REQUIRED IMPORTED_TARGET x11 xtst xrandr)
pkg_check_modules(KRYCAPTURE_TEST_MOVIES REQUIRED IMPORTED_TARGET libavformat libavutil)
file(GLOB KRYCAPTURE_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
add_library(KryCaptureTestSupport STATIC ${KRYCAPTURE_TEST_SUPPORT_SOURCES})
target_include_directories(KryCaptureTestSupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KryCaptureTestSupport PUBLIC PkgConfig::KRYCAPTURE_TEST_X11 PkgConfig::KRYCAPTURE_TEST_AUDIOFILE
                      PkgConfig::KRYCAPTURE_TEST_MOVIES VtMovieWriterTestSupport Threads::Threads)
