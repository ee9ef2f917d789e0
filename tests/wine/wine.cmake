# The Windows test programs run under Wine, each in a Wine prefix and on an X display of its own
# (run.sh). The prefix is made once per test run, by the test wine_prefix that every Windows test
# needs, and copied for each run; the last test removes it again.
#
# Every program of this folder and below that CTest starts is run through run.sh: the test
# programs are console programs (doctest prints to the console) that make windows of their own,
# linked statically so that they need no MinGW DLL beside them.
find_program(ORVALINY_WINE wine NO_CMAKE_FIND_ROOT_PATH)
find_program(ORVALINY_WINESERVER wineserver NO_CMAKE_FIND_ROOT_PATH)
find_program(ORVALINY_XVFB Xvfb NO_CMAKE_FIND_ROOT_PATH)
if(NOT ORVALINY_WINE OR NOT ORVALINY_WINESERVER OR NOT ORVALINY_XVFB)
  message(FATAL_ERROR "The Windows tests run under Wine on Xvfb: install wine, wine64, fonts-wine and xvfb "
                      "(tools/setup-debian.sh does)")
endif()

set(ORVALINY_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/run.sh)
set(ORVALINY_WINE_TEMPLATE ${PROJECT_BINARY_DIR}/wine/template)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${ORVALINY_WINE_RUN} run ${ORVALINY_WINE_TEMPLATE})

add_test(NAME wine_prefix COMMAND sh ${ORVALINY_WINE_RUN} template ${ORVALINY_WINE_TEMPLATE})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP orvaliny_wine TIMEOUT 120)
# More than 600 MB that no later run needs.
add_test(NAME wine_prefix_removal COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORVALINY_WINE_TEMPLATE})
set_tests_properties(wine_prefix_removal PROPERTIES FIXTURES_CLEANUP orvaliny_wine)

# A test of a program that runs under Wine. run.sh stops a program that hangs after
# ORVALINY_WINE_TIMEOUT seconds and cleans up; CTest's own timeout, which would kill run.sh
# before it could, comes a minute later.
function(orvaliny_wine_test test)
  set_tests_properties(${test} PROPERTIES
    FIXTURES_REQUIRED orvaliny_wine
    TIMEOUT 300
    ENVIRONMENT "ORVALINY_WINE_TIMEOUT=240")
endfunction()

# A Windows test program: a static console program with the wide-character API.
#
# MinGW's g++ 12 at -O3 warns that std::u16string's own copies overlap (-Wrestrict, a false alarm
# of GCC 12 inside char_traits.h), which the warnings-as-errors of the Release build would make
# fatal for the suites; the programs under test are built as they ship.
function(orvaliny_windows_program target)
  target_link_options(${target} PRIVATE -static)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE NOMINMAX)
  target_compile_options(${target} PRIVATE -Wno-restrict)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE OFF)
endfunction()
