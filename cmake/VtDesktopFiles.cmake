# What puts the editor into the Linux desktop: its entry in the menus (with the dock menu's recording
# commands as the entry's actions), its AppStream metadata for software centres, the types of its
# project packages and recording bundles for file managers, and the icons of all three in the hicolor
# theme. The icons and the metadata's screenshot are made at build time by our own programs; the
# desktop's own caches (MIME database, icon cache, desktop database) are left to the system's triggers.
set(VT_DESKTOP_SOURCE_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(VT_DESKTOP_ID org.veltrano.Veltrano)

# The icons, drawn with Cairo into the build's share/icons/hicolor.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VT_DESKTOP_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-svg)
add_executable(DrawDesktopIcons ${VT_DESKTOP_SOURCE_DIR}/icons/DrawDesktopIcons.cpp)
target_link_libraries(DrawDesktopIcons PRIVATE PkgConfig::VT_DESKTOP_CAIRO)
# It draws with the editor's build-time image tools' Cairo helpers.
target_include_directories(DrawDesktopIcons PRIVATE ${CMAKE_SOURCE_DIR}/editor/imagetool)
set(VT_DESKTOP_ICON_DIR ${CMAKE_BINARY_DIR}/share/icons/hicolor)
set(VT_DESKTOP_ICONS)
foreach(icon apps/${VT_DESKTOP_ID} mimetypes/application-x-veltrano-project mimetypes/application-x-veltrano-recording)
  foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND VT_DESKTOP_ICONS ${VT_DESKTOP_ICON_DIR}/${size}x${size}/${icon}.png)
  endforeach()
  list(APPEND VT_DESKTOP_ICONS ${VT_DESKTOP_ICON_DIR}/scalable/${icon}.svg)
endforeach()
add_custom_command(OUTPUT ${VT_DESKTOP_ICONS} COMMAND DrawDesktopIcons ${VT_DESKTOP_ICON_DIR} DEPENDS DrawDesktopIcons
                   COMMENT "Drawing the desktop's icons of the editor and its files")
add_custom_target(VtDesktopIcons ALL DEPENDS ${VT_DESKTOP_ICONS})

# The editor's screenshot, for the AppStream metadata once the project has a host to publish it from
# (the metadata names no address until then): the real editor with the sample package, on a private
# X server.
# It is taken once (the picture does not follow every change of the editor); deleting it takes it
# again. It lies among the resources, which install with it.
set(VT_DESKTOP_SCREENSHOT ${CMAKE_BINARY_DIR}/share/veltrano/screenshots/project-window.png)
if(TARGET Veltrano AND TARGET VtSampleProject)
  add_custom_command(OUTPUT ${VT_DESKTOP_SCREENSHOT}
                     COMMAND ${VT_TEST_LAUNCHER} ${VT_DESKTOP_SOURCE_DIR}/take-screenshot.sh $<TARGET_FILE:Veltrano>
                             $<TARGET_FILE:VtSampleProject> ${VT_DESKTOP_SCREENSHOT}
                     DEPENDS ${VT_DESKTOP_SOURCE_DIR}/take-screenshot.sh ${CMAKE_SOURCE_DIR}/scripts/private-display.sh
                     COMMENT "Taking the editor's screenshot for the AppStream metadata")
  add_custom_target(VtDesktopScreenshot ALL DEPENDS ${VT_DESKTOP_SCREENSHOT})
  add_dependencies(VtDesktopScreenshot Veltrano VtSampleProject)
  if(TARGET VtEditorResources)
    add_dependencies(VtDesktopScreenshot VtEditorResources)
  endif()
endif()

# They install as the component "desktop" too, which the test below installs on its own.
install(FILES ${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT desktop)
install(FILES ${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT desktop)
install(FILES ${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VT_DESKTOP_ID}.xml COMPONENT desktop)
install(DIRECTORY ${VT_DESKTOP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
# The session bus starts the editor for a script's first call to its name. The service names the
# program where this install puts it, which is known only as the install runs (a package's prefix).
install(CODE "set(VT_VELTRANO_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Veltrano\")
configure_file(\"${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.service.in\"
               \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services/${VT_DESKTOP_ID}.service\" @ONLY)
message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services/${VT_DESKTOP_ID}.service\")"
        COMPONENT desktop)

if(VT_BUILD_TESTS AND TARGET VtSampleProject)
  # What the shared MIME database says of a path, as a Qt program of the desktop asks it.
  find_package(Qt6 REQUIRED COMPONENTS Core)
  add_executable(VtMimeTypeOf ${VT_DESKTOP_SOURCE_DIR}/tests/MimeTypeOf.cpp)
  target_link_libraries(VtMimeTypeOf PRIVATE Qt6::Core)
  # The desktop's files, installed, validate with the desktop's tools; the icons are at their sizes
  # and drawn; the file types name the sample package; the metadata's release is this version.
  add_test(NAME VtDesktopFiles
           COMMAND ${VT_DESKTOP_SOURCE_DIR}/tests/desktop-files.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                   $<TARGET_FILE:VtMimeTypeOf> $<TARGET_FILE:VtSampleProject>)
  set_tests_properties(VtDesktopFiles PROPERTIES LABELS desktop)
  vt_pin_test_desktop(VtDesktopFiles)
endif()

# The program's road through the desktop entry runs the entry's actions as the desktop does; the
# scripting road lets the session bus start the editor from its service.
if(TARGET VtEditorCocoa_program_tests)
  target_compile_definitions(VtEditorCocoa_program_tests
                             PRIVATE VT_DESKTOP_ENTRY_PATH="${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.desktop"
                                     VT_BUS_SERVICE_TEMPLATE="${VT_DESKTOP_SOURCE_DIR}/data/${VT_DESKTOP_ID}.service.in")
endif()
