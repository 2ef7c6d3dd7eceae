# Checks the interface of the shared library: it defines exactly the two exports, and it
# needs nothing beyond the C and C++ run-time libraries.
# Usage: cmake -DLIBRARY=<file> -DNM=<nm> -DREADELF=<readelf> -P CheckSharedLibrary.cmake

include("${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cmake")

check_command_output(symbols "${NM}" -D --defined-only "${LIBRARY}")
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
if(NOT names STREQUAL "VFzhm;zhm")
  message(FATAL_ERROR "exports are '${names}', expected exactly VFzhm and zhm")
endif()

check_command_output(dynamic "${READELF}" -d "${LIBRARY}")
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" library "${entry}")
  if(NOT library MATCHES "^(libc|libm|libstdc\\+\\+|libgcc_s|ld-linux[-a-z0-9_]*)\\.so")
    message(FATAL_ERROR "${LIBRARY} needs ${library}, beyond the C and C++ run time")
  endif()
endforeach()
message(STATUS "exports: ${names}; needs: ${needed}")
