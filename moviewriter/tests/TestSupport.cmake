# The movie reader of the tests, also built without the tests for the benchmarks whose support uses it:
# written movies read back with FFmpeg. The movie writer's tests and those of every library above it
# that writes movies (recorder, the render library's export part, exporter) link it.
add_library(VtMovieWriterTestSupport STATIC ${CMAKE_CURRENT_LIST_DIR}/support/FFmpegReadback.cpp)
target_include_directories(VtMovieWriterTestSupport PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(VtMovieWriterTestSupport PUBLIC VtMovieWriter)
