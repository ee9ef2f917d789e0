# What a Windows program file needs at run time: DLLs that come with Windows itself and nothing
# else (no libstdc++, libgcc or winpthread of MinGW's beside it), and no console window of its own.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=file.exe -P imports.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT OBJDUMP OR NOT PROGRAM)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DPROGRAM=... -P imports.cmake")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}: ${errors}")
endif()

# The DLLs of every Windows installation that a program of this kind may import.
set(windows_dlls
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll
  ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll)
# What a program that makes windows and draws in them cannot do without.
set(needed gdi32.dll kernel32.dll user32.dll)

string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
set(imported)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  list(APPEND imported ${dll})
endforeach()
list(REMOVE_DUPLICATES imported)
list(SORT imported)
message(STATUS "${PROGRAM} imports: ${imported}")

set(foreign)
foreach(dll IN LISTS imported)
  if(NOT dll IN_LIST windows_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
set(missing)
foreach(dll IN LISTS needed)
  if(NOT dll IN_LIST imported)
    list(APPEND missing ${dll})
  endif()
endforeach()

# Subsystem 2 is a Windows GUI program; 3 would open a console window beside the game.
string(REGEX MATCH "Subsystem[ \t]+([0-9a-fA-F]+)" subsystem "${headers}")
set(subsystem "${CMAKE_MATCH_1}")

set(faults)
if(foreign)
  list(APPEND faults "imports DLLs that Windows does not have: ${foreign}")
endif()
if(missing)
  list(APPEND faults "does not import ${missing}: the import table was not read right")
endif()
if(NOT subsystem MATCHES "^0*2$")
  list(APPEND faults "is not a Windows GUI program (subsystem ${subsystem})")
endif()
if(faults)
  list(JOIN faults "; " faults)
  message(FATAL_ERROR "${PROGRAM} ${faults}")
endif()
