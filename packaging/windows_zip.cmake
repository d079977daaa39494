# The zip for Windows users, corvane-VERSION-windows-x86_64.zip: one folder
# of that name with the Windows packer and runner side by side (and the web
# runner, where it is built, for --target web), the guide, the examples and
# the licence.
set(zip_name corvane-${PROJECT_VERSION}-windows-x86_64)
set(CORVANE_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${zip_name}.zip PARENT_SCOPE)
set(zip_file ${CMAKE_BINARY_DIR}/${zip_name}.zip)
set(zip_folder ${CMAKE_CURRENT_BINARY_DIR}/windows-zip/${zip_name})
set(zip_web_runner)
if(CORVANE_WEB_PROGRAMS)
  set(zip_web_runner ${CORVANE_WEB_RUNNER})
endif()
file(GLOB examples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*)
add_custom_command(OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}/examples
  COMMAND ${CMAKE_COMMAND} -E copy ${CORVANE_WINDOWS_PACKER} ${CORVANE_WINDOWS_RUNNER} ${zip_web_runner}
                                   ${PROJECT_SOURCE_DIR}/docs/GUIDE.md ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${zip_folder}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${examples} ${zip_folder}/examples
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_folder}/..
          ${CMAKE_COMMAND} -E tar cf ${zip_file} --format=zip ${zip_name}
  DEPENDS ${CORVANE_WINDOWS_PACKER} ${CORVANE_WINDOWS_RUNNER} ${zip_web_runner} ${PROJECT_SOURCE_DIR}/docs/GUIDE.md
          ${PROJECT_SOURCE_DIR}/LICENSE ${examples})
add_custom_target(windows_zip ALL DEPENDS ${zip_file})
add_dependencies(windows_zip windows_programs)
if(CORVANE_WEB_PROGRAMS)
  add_dependencies(windows_zip web_programs)
endif()
