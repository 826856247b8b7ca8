# The Debian package of what "cmake --install" installs: "cpack -G DEB" in a build folder makes
# veltrano_<version>_<arch>.deb, installed under /usr. dpkg-shlibdeps works out its dependencies from
# the libraries the installed programs and libraries link; our own libraries, private ones in the
# library folder's veltrano/, it finds through their $ORIGIN run paths inside the package, so that
# they stay out of the dependencies.
set(VT_PACKAGE_MAINTAINER "Veltrano developers <veltrano-devel@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "Veltrano developers")
set(CPACK_PACKAGE_CONTACT "${VT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen recorder and video editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrano records the screen, with the pointer, clicks, microphone and\n\
system sound, and edits recordings into videos: clips on tracks, callouts,\n\
captions, cursor effects and automatic zoom and pan, exported to QuickTime\n\
and MP4 movies. It brings the editor Veltrano, the recorder VtRecorder, the\n\
command-line exporter VtExporter and the crash reporter KryCrashReporter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the programs load when they first need them (vt_run_time_library) are no link that
# dpkg-shlibdeps sees: the package depends on the Debian packages that hold them.
get_property(VT_RUN_TIME_LIBRARIES GLOBAL PROPERTY VT_RUN_TIME_LIBRARIES)
find_program(VT_DPKG_QUERY dpkg-query)
set(VT_RUN_TIME_PACKAGES "")
foreach(library IN LISTS VT_RUN_TIME_LIBRARIES)
  set(owner "")
  if(VT_DPKG_QUERY)
    execute_process(COMMAND ${VT_DPKG_QUERY} -S ${library} OUTPUT_VARIABLE owner ERROR_QUIET)
  endif()
  if(NOT owner MATCHES "^([^:, ]+)")
    message(WARNING "No Debian package holds ${library}: the package does not depend on it")
    continue()
  endif()
  list(APPEND VT_RUN_TIME_PACKAGES ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES VT_RUN_TIME_PACKAGES)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${VT_RUN_TIME_PACKAGES}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# xz on every core.
set(CPACK_THREADS 0)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package's documentation folder: the copyright and a compressed changelog.
set(VT_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
find_program(VT_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
                   COMMAND ${VT_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/package/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/package/changelog COMMENT "Compressing the package's changelog")
add_custom_target(VtPackageChangelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${VT_PACKAGE_DOC_DIR})

include(CPack)

# g++ links its sanitizers' run-times as shared libraries, which a package would then depend on.
set(VT_PACKAGE_TESTABLE ON)
if((VT_SANITIZE OR VT_TSAN) AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VT_PACKAGE_TESTABLE OFF)
endif()
if(VT_BUILD_TESTS AND VT_PACKAGE_TESTABLE AND TARGET Veltrano AND TARGET KryCrashReporter AND TARGET VtExporter
   AND TARGET VtRecorder AND TARGET VtSampleScene)
  # The package, made of this build tree (clang's sanitizer run-times are linked into the programs, so
  # the sanitizer build's dependencies are the release build's), unpacked and run; the exporter exports
  # the sample with a recording of the desktop scene that the packed recorder records.
  add_test(NAME VtDebianPackage
           COMMAND ${VT_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/desktop/tests/debian-package.sh ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:VtSampleProject> ${CMAKE_SOURCE_DIR}/renderlib/lsan.supp $<TARGET_FILE:VtSampleScene>)
  # Its recording is made in real time: never beside another program that records.
  vt_takes_recorder_turns(VtDebianPackage LOCKS VtRealTimeCapture)
  set_tests_properties(VtDebianPackage PROPERTIES LABELS desktop)
  vt_pin_test_desktop(VtDebianPackage)
endif()
