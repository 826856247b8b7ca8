# What "cmake --install" puts where: the four programs in bin/, our shared libraries with the codec and
# sharing plug-ins in the library folder's veltrano/ folder (they are the programs' own, not for other
# programs to link) and the read-only resources (help pages among them) in share/veltrano. Every run
# path is relative to the installed file, so that the installed tree works wherever it is moved; the
# programs find share/veltrano beside their bin/.
include(GNUInstallDirs)

set(VT_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/veltrano)
set(VT_INSTALL_RESOURCE_DIR ${CMAKE_INSTALL_DATADIR}/veltrano)

# The shared libraries of the programs: every SHARED library target of the tree but the tests' own.
function(vt_collect_shared_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" AND NOT target MATCHES "Test")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    vt_collect_shared_libraries(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

vt_collect_shared_libraries(${CMAKE_SOURCE_DIR} VT_INSTALLED_LIBRARIES)
set_target_properties(${VT_INSTALLED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${VT_INSTALLED_LIBRARIES} LIBRARY DESTINATION ${VT_INSTALL_PLUGIN_DIR})

set(VT_INSTALLED_PROGRAMS)
foreach(program Veltrano KryCrashReporter VtExporter VtRecorder)
  if(TARGET ${program})
    list(APPEND VT_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()
set_target_properties(${VT_INSTALLED_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VT_INSTALL_PLUGIN_DIR}")
install(TARGETS ${VT_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Each program's manual page, made when it is installed from the text the built program prints for
# --help (help2man runs it), so that the page says what the program says, with the paths of the tree it
# is installed into.
find_program(VT_HELP2MAN help2man REQUIRED)
# The line under each page's NAME.
set(VT_MANUAL_PAGE_WHAT_Veltrano "edit screen recordings into videos")
set(VT_MANUAL_PAGE_WHAT_VtRecorder "record the screen, sound and camera into a recording bundle")
set(VT_MANUAL_PAGE_WHAT_VtExporter "export a Veltrano project to a movie")
set(VT_MANUAL_PAGE_WHAT_KryCrashReporter "report a Veltrano program's crash")
foreach(program ${VT_INSTALLED_PROGRAMS})
  install(CODE "
    set(page \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/${program}.1.gz\")
    execute_process(COMMAND \${CMAKE_COMMAND} -E env HELP2MAN=${VT_HELP2MAN}
                            \"VELTRANO_RESOURCES=\${CMAKE_INSTALL_PREFIX}/${VT_INSTALL_RESOURCE_DIR}\"
                            ${CMAKE_SOURCE_DIR}/desktop/make-manual-page.sh \"$<TARGET_FILE:${program}>\"
                            \"${VT_MANUAL_PAGE_WHAT_${program}}\" \"\${page}\"
                    RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR \"The manual page of ${program} could not be made\")
    endif()
    message(STATUS \"Installing: \${page}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${page}\")")
endforeach()

# The read-only resources as the build placed them, but for what is installed on its own below and the
# build's stamps.
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/veltrano/ DESTINATION ${VT_INSTALL_RESOURCE_DIR} USE_SOURCE_PERMISSIONS OPTIONAL
        PATTERN "*.stamp" EXCLUDE PATTERN "*.component" EXCLUDE PATTERN "CrashAudioCheck" EXCLUDE)
file(RELATIVE_PATH VT_RESOURCES_TO_PLUGINS /${VT_INSTALL_RESOURCE_DIR} /${VT_INSTALL_PLUGIN_DIR})
if(TARGET CrashAudioCheck)
  # The recorder window runs it from the resources folder, where a relative link leads to it: a program
  # is no resource of share/, which holds what does not depend on the machine.
  install(TARGETS CrashAudioCheck RUNTIME DESTINATION ${VT_INSTALL_PLUGIN_DIR})
  install(CODE "file(CREATE_LINK \"${VT_RESOURCES_TO_PLUGINS}/$<TARGET_FILE_NAME:CrashAudioCheck>\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VT_INSTALL_RESOURCE_DIR}/CrashAudioCheck\" SYMBOLIC)")
endif()

# The codec plug-ins lie in the library folder; the programs look for "<name>.component" among the
# resources, where a relative link names each.
foreach(codec KeloCodec:KRY2 KrdrCodec:KRDR)
  string(REPLACE ":" ";" codec ${codec})
  list(GET codec 0 target)
  list(GET codec 1 component)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${VT_INSTALL_PLUGIN_DIR})
    install(CODE "file(CREATE_LINK \"${VT_RESOURCES_TO_PLUGINS}/$<TARGET_FILE_NAME:${target}>\"
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VT_INSTALL_RESOURCE_DIR}/${component}.component\" SYMBOLIC)")
  endif()
endforeach()

# The lecture server's sharing plug-in, as the bundle folder the build makes of it.
if(TARGET Pellux)
  set(VT_PELLUX_BUNDLE_DIR ${VT_INSTALL_PLUGIN_DIR}/SharingPlugins/Pellux.bundle)
  set_target_properties(Pellux PROPERTIES INSTALL_RPATH "$ORIGIN/../..")
  install(TARGETS Pellux LIBRARY DESTINATION ${VT_PELLUX_BUNDLE_DIR})
  install(FILES ${CMAKE_SOURCE_DIR}/plugins/pellux/Info.plist DESTINATION ${VT_PELLUX_BUNDLE_DIR})
endif()

# The desktop's menu entry, metadata, file types and icons.
include(VtDesktopFiles)

if(VT_BUILD_TESTS AND TARGET Veltrano AND TARGET KryCrashReporter AND TARGET VtExporter AND TARGET VtRecorder)
  # The programs answer --help and --version without a display, and say that they need one otherwise.
  add_test(NAME VtUsageWithoutDisplay
           COMMAND ${CMAKE_SOURCE_DIR}/desktop/tests/usage-without-display.sh ${PROJECT_VERSION}
                   $<TARGET_FILE:Veltrano> $<TARGET_FILE:KryCrashReporter> $<TARGET_FILE:VtExporter>
                   $<TARGET_FILE:VtRecorder>)
  # The installed tree, moved away from where it was installed, runs the editor, the exporter and the
  # recorder.
  add_test(NAME VtInstalledPrograms
           COMMAND ${VT_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/desktop/tests/installed-programs.sh ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:VtSampleProject> ${CMAKE_SOURCE_DIR}/renderlib/lsan.supp)
  vt_takes_recorder_turns(VtInstalledPrograms)
  # ctest's label summary counts them as the desktop folder's, as every test carries its folder.
  set_tests_properties(VtUsageWithoutDisplay VtInstalledPrograms PROPERTIES LABELS desktop)
  vt_pin_test_desktop(VtUsageWithoutDisplay VtInstalledPrograms)
endif()
