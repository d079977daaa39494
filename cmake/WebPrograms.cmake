# The web runner (corvane-web.js) and the value tables under Node.js, built
# once with Debian's emscripten from this same source tree, in
# ${CMAKE_BINARY_DIR}/web. Without emcc the build goes on as it is and says
# so once.
set(CORVANE_WEB_PROGRAMS OFF)
if(CORVANE_HEADLESS_ONLY OR CORVANE_FUZZ)
  return()
endif()

find_program(CORVANE_EMCMAKE emcmake)
find_program(CORVANE_NODE node)
if(NOT CORVANE_EMCMAKE OR NOT CORVANE_NODE)
  if(NOT CORVANE_TOLD_NO_WEB)
    message(STATUS "Web programs are not built: emcmake (Debian package emscripten) or node is not installed")
    set(CORVANE_TOLD_NO_WEB ON CACHE INTERNAL "")
  endif()
  return()
endif()

include(ExternalProject)
set(CORVANE_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
# The runner's own icon as pixels, read from the .ico by the host's tool,
# for the page's title bar and favicon.
set(web_generated ${CMAKE_BINARY_DIR}/web-generated)
set(web_icon_pixels ${web_generated}/web/own_icon_pixels.h)
add_custom_command(
  OUTPUT ${web_icon_pixels}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_generated}/web
  COMMAND corvane-icon-pixels ${PROJECT_SOURCE_DIR}/qt/resources/corvane.ico ${web_icon_pixels}
  DEPENDS corvane-icon-pixels ${PROJECT_SOURCE_DIR}/qt/resources/corvane.ico
  COMMENT "Reading the web window's icon pixels")
add_custom_target(web_icon_pixels DEPENDS ${web_icon_pixels})
# emscripten's tools find their modules in Debian's folder also when the
# Node.js on the path is another one. Debian's emscripten comes with its
# system libraries built, in a cache that it never writes to.
set(CORVANE_WEB_ENVIRONMENT ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Under make, the sub-build shares the build's jobs (a recipe that names
# $(MAKE) is given them).
if(CMAKE_GENERATOR MATCHES "Make")
  set(web_build_tool $(MAKE))
else()
  set(web_build_tool ${CMAKE_COMMAND} --build ${CORVANE_WEB_BUILD})
endif()
ExternalProject_Add(web_programs
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CORVANE_WEB_BUILD}
  CONFIGURE_COMMAND ${CORVANE_WEB_ENVIRONMENT} ${CORVANE_EMCMAKE} ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR}
    -B ${CORVANE_WEB_BUILD} -DCMAKE_BUILD_TYPE=Release -DCORVANE_WEB_GENERATED=${web_generated}
  BUILD_COMMAND ${CORVANE_WEB_ENVIRONMENT} ${web_build_tool}
  # The web runner lies beside the packer, which finds it there.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CORVANE_WEB_BUILD}/bin/corvane-web.js ${CMAKE_BINARY_DIR}/bin/corvane-web.js
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS
    ${CORVANE_WEB_BUILD}/bin/corvane-web.js
    ${CMAKE_BINARY_DIR}/bin/corvane-web.js
)
add_dependencies(web_programs web_icon_pixels)
set(CORVANE_WEB_PROGRAMS ON)
set(CORVANE_WEB_RUNNER ${CMAKE_BINARY_DIR}/bin/corvane-web.js)

# The value tables, as the web runner computes them.
add_test(NAME web_core_tests COMMAND ${CORVANE_NODE} ${CORVANE_WEB_BUILD}/test-bin/core_tests.js)
set_tests_properties(web_core_tests PROPERTIES TIMEOUT 60)
