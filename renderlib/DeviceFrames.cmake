# The frame effect's device pictures, drawn at build time into the resources folder beside the
# programs (share/veltrano).
add_executable(vt_device_frames ${CMAKE_CURRENT_SOURCE_DIR}/tools/device_frames.cpp)
target_link_libraries(vt_device_frames PRIVATE PkgConfig::RENDERLIB_CAIRO)
set(VT_DEVICE_FRAMES_DIR ${CMAKE_BINARY_DIR}/share/veltrano)
add_custom_command(OUTPUT ${VT_DEVICE_FRAMES_DIR}/device_frames.stamp
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_DEVICE_FRAMES_DIR}
                   COMMAND vt_device_frames ${VT_DEVICE_FRAMES_DIR}
                   COMMAND ${CMAKE_COMMAND} -E touch ${VT_DEVICE_FRAMES_DIR}/device_frames.stamp
                   DEPENDS vt_device_frames COMMENT "Drawing the device pictures of the frame effect")
add_custom_target(VtDeviceFrames ALL DEPENDS ${VT_DEVICE_FRAMES_DIR}/device_frames.stamp)
add_dependencies(VtRenderLib VtDeviceFrames)
