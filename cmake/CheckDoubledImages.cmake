# cmake -DFOLDER=<images folder> -P CheckDoubledImages.cmake: fails when an interface image of the
# folder has no drawing at twice its size ("name@2x.png"), which a desktop scaled to 200 % would show
# blurred.
file(GLOB images RELATIVE "${FOLDER}" "${FOLDER}/*.png")
set(missing)
foreach(image ${images})
  if(image MATCHES "@2x\\.png$")
    continue()
  endif()
  string(REGEX REPLACE "\\.png$" "@2x.png" doubled "${image}")
  if(NOT EXISTS "${FOLDER}/${doubled}")
    list(APPEND missing "${image}")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " names)
  message(FATAL_ERROR "These interface images have no @2x drawing: ${names}")
endif()
