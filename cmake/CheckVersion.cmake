# Checks that the library states the project's version everywhere it states one: the
# MOVARO_VERSION_* macros of movaro.h, movaro.pc, and either the shared library's SONAME
# (libMovaro.so.<major>) or the version record of Movaro.dll; and that the library file
# says what its table is, TABLE_DESCRIPTION, in its ELF note or (when given) its version
# record.
# Usage: cmake -DVERSION=<x.y.z> -DHEADER=<movaro.h> [-DPC_FILE=<movaro.pc>]
#              -DLIBRARY=<file> [-DTABLE_DESCRIPTION=<text>]
#              (-DREADELF=<readelf> | -DWINDRES=<windres>) -P CheckVersion.cmake

include("${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/CheckVersionRecord.cmake")

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${VERSION}")
if(NOT parts)
  message(FATAL_ERROR "the project's version '${VERSION}' is not major.minor.patch")
endif()
set(expected_MAJOR "${CMAKE_MATCH_1}")
set(expected_MINOR "${CMAKE_MATCH_2}")
set(expected_PATCH "${CMAKE_MATCH_3}")

file(READ "${HEADER}" header)
foreach(part IN ITEMS MAJOR MINOR PATCH)
  if(NOT header MATCHES "\n#define MOVARO_VERSION_${part} ([0-9]+)\n")
    message(FATAL_ERROR "${HEADER} defines no MOVARO_VERSION_${part}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL expected_${part})
    message(FATAL_ERROR "${HEADER}: MOVARO_VERSION_${part} is ${CMAKE_MATCH_1}, but the "
                        "project's version is ${VERSION}")
  endif()
endforeach()

if(DEFINED PC_FILE)
  file(STRINGS "${PC_FILE}" pc_version REGEX "^Version: ")
  if(NOT pc_version STREQUAL "Version: ${VERSION}")
    message(FATAL_ERROR "${PC_FILE} says '${pc_version}', expected 'Version: ${VERSION}'")
  endif()
endif()

if(DEFINED READELF)
  check_command_output(dynamic "${READELF}" -d "${LIBRARY}")
  string(REGEX MATCH "Library soname: \\[([^]]*)\\]" soname "${dynamic}")
  if(NOT CMAKE_MATCH_1 STREQUAL "libMovaro.so.${expected_MAJOR}")
    message(FATAL_ERROR "${LIBRARY} has the SONAME '${CMAKE_MATCH_1}', "
                        "expected libMovaro.so.${expected_MAJOR}")
  endif()
  check_command_output(note "${READELF}" -p .note.movaro.table "${LIBRARY}")
  string(FIND "${note}" "]  ${TABLE_DESCRIPTION}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the table note of ${LIBRARY} is not '${TABLE_DESCRIPTION}':\n${note}")
  endif()
elseif(DEFINED WINDRES)
  # The packages' tests, which read the description through movaro.exe --version, give none.
  set(values)
  if(NOT "${TABLE_DESCRIPTION}" STREQUAL "")
    set(values "Comments=${TABLE_DESCRIPTION}")
  endif()
  check_version_record("${LIBRARY}" "${VERSION}" "${WINDRES}" ${values})
else()
  message(FATAL_ERROR "give READELF or WINDRES")
endif()
message(STATUS "version ${VERSION} in ${HEADER} ${PC_FILE} ${LIBRARY}")
