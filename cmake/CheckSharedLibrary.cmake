# Checks the interface of a shared library: it defines exactly its exports (Movaro's two,
# unless EXPORTS names others, separated by commas), and it needs nothing beyond the C and C++
# run-time libraries and the libraries named by NEEDS (a regular expression).
# Usage: cmake -DLIBRARY=<file> -DNM=<nm> -DREADELF=<readelf> [-DEXPORTS=a,b] [-DNEEDS=<regex>]
#              -P CheckSharedLibrary.cmake

include("${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cmake")

check_command_output(symbols "${NM}" -D --defined-only "${LIBRARY}")
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
if(NOT DEFINED EXPORTS)
  set(EXPORTS "VFzhm,zhm")
endif()
string(REPLACE "," ";" expected "${EXPORTS}")
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports are '${names}', expected exactly '${expected}'")
endif()

check_command_output(dynamic "${READELF}" -d "${LIBRARY}")
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" library "${entry}")
  if(DEFINED NEEDS AND library MATCHES "${NEEDS}")
    continue()
  endif()
  if(NOT library MATCHES "^(libc|libm|libstdc\\+\\+|libgcc_s|ld-linux[-a-z0-9_]*)\\.so")
    message(FATAL_ERROR "${LIBRARY} needs ${library}, beyond the C and C++ run time")
  endif()
endforeach()
message(STATUS "exports: ${names}; needs: ${needed}")
