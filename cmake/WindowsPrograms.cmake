# The Windows programs (corvane.exe, corvane-pack.exe and their tests),
# cross-built once with mingw-w64 from this same source tree, in
# ${CMAKE_BINARY_DIR}/windows. Without the cross compiler the Linux build goes
# on as it is and says so once.
set(CORVANE_WINDOWS_PROGRAMS OFF)
if(CORVANE_HEADLESS_ONLY OR CORVANE_FUZZ)
  return()
endif()

find_program(CORVANE_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT CORVANE_MINGW_CXX)
  if(NOT CORVANE_TOLD_NO_WINDOWS)
    message(STATUS "Windows programs are not built: x86_64-w64-mingw32-g++-posix "
                   "(Debian package g++-mingw-w64-x86-64-posix) is not installed")
    set(CORVANE_TOLD_NO_WINDOWS ON CACHE INTERNAL "")
  endif()
  return()
endif()

include(ExternalProject)
set(CORVANE_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_programs
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CORVANE_WINDOWS_BUILD}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCORVANE_BENCHMARKS=${CORVANE_BENCHMARKS}
  # The Windows runner also lies beside the Linux packer, which finds it
  # there for --target windows.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CORVANE_WINDOWS_BUILD}/bin/corvane.exe ${CMAKE_BINARY_DIR}/bin/corvane.exe
  # The sub-build decides itself what is out of date.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS
    ${CORVANE_WINDOWS_BUILD}/bin/corvane.exe
    ${CORVANE_WINDOWS_BUILD}/bin/corvane-pack.exe
    ${CMAKE_BINARY_DIR}/bin/corvane.exe
)
set(CORVANE_WINDOWS_PROGRAMS ON)
set(CORVANE_WINDOWS_RUNNER ${CORVANE_WINDOWS_BUILD}/bin/corvane.exe)
set(CORVANE_WINDOWS_PACKER ${CORVANE_WINDOWS_BUILD}/bin/corvane-pack.exe)
set(CORVANE_WINDOWS_TESTS ${CORVANE_WINDOWS_BUILD}/test-bin)

# One Wine prefix is booted for a whole test run; the tests that use Wine
# clone it (scripts/wine-prefix.sh).
find_program(CORVANE_WINE wine)
set(CORVANE_WINE_PREFIX_POINTER ${CMAKE_BINARY_DIR}/wine-prefix.path)
if(CORVANE_WINE)
  add_test(NAME wine_prefix_boot
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh boot ${CORVANE_WINE_PREFIX_POINTER})
  set_tests_properties(wine_prefix_boot PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 120 COST 12)
  add_test(NAME wine_prefix_remove
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh remove ${CORVANE_WINE_PREFIX_POINTER})
  set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 120)
else()
  message(STATUS "The Windows programs are built but not tested: wine is not installed")
endif()
