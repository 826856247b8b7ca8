# libVtRenderLib: the OpenGL layer (headless EGL on Mesa), the effects drawn with it and the render
# graph. Only src/gl includes EGL and only src/platform includes Cairo and FFmpeg.
pkg_check_modules(RENDERLIB_GL REQUIRED IMPORTED_TARGET egl gl glu)
pkg_check_modules(RENDERLIB_CAIRO REQUIRED IMPORTED_TARGET cairo)
# Text layout and drawing over Cairo, with the installed fonts found through fontconfig.
pkg_check_modules(RENDERLIB_PANGO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(RENDERLIB_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
# PDF pages drawn into Cairo surfaces; time-stretching and pitch of the audio renderer.
pkg_check_modules(RENDERLIB_POPPLER REQUIRED IMPORTED_TARGET poppler-glib)
pkg_check_modules(RENDERLIB_SOUNDTOUCH REQUIRED IMPORTED_TARGET soundtouch)

file(GLOB_RECURSE VTRENDERLIB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
if(VTRENDERLIB_SOURCES)
  add_library(VtRenderLib SHARED ${VTRENDERLIB_SOURCES})
  vt_public_include(VtRenderLib renderlib ${CMAKE_CURRENT_SOURCE_DIR}/src)
  # OpenGL is public: the headers hand out GL names and enumerations.
  target_link_libraries(VtRenderLib PUBLIC VtMediaLib Threads::Threads PkgConfig::RENDERLIB_GL
                        PRIVATE VtLog PkgConfig::RENDERLIB_CAIRO PkgConfig::RENDERLIB_PANGO PkgConfig::RENDERLIB_FFMPEG
                                PkgConfig::RENDERLIB_POPPLER PkgConfig::RENDERLIB_SOUNDTOUCH)
  # Picture tracks of our own screen codec decode through its registered plug-in.
  target_link_libraries(VtRenderLib PRIVATE VtScreenCodec)
  # Public: the cursor tests and benchmark write recordings' cursor files with it.
  target_link_libraries(VtRenderLib PUBLIC KryCursorData)
  # Clip audio is pulled through the extraction library; audio files are written with libsndfile.
  pkg_check_modules(RENDERLIB_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  target_link_libraries(VtRenderLib PUBLIC AudioSiphon PRIVATE PkgConfig::RENDERLIB_SNDFILE)
  # Preview playback is clocked by a PortAudio output stream.
  pkg_check_modules(RENDERLIB_PORTAUDIO REQUIRED IMPORTED_TARGET portaudio-2.0)
  target_link_libraries(VtRenderLib PRIVATE PkgConfig::RENDERLIB_PORTAUDIO)
endif()

# Export: the combined settings file (libplist); the runner's child process and timers and calls
# handed to the main thread (Qt 6 Core's event loop); the runner's progress block (boost
# interprocess, header-only over POSIX shared memory).
if(TARGET VtRenderLib)
  pkg_check_modules(RENDERLIB_PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  target_link_libraries(VtRenderLib PUBLIC Qt6::Core Boost::headers VtMovieWriter VtBase cueline PRIVATE PkgConfig::RENDERLIB_PLIST rt)
endif()
