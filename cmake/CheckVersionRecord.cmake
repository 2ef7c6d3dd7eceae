# Checks the version record of a Windows program or library: its numeric versions and its
# FileVersion and ProductVersion are the project's, and it holds the given texts.
# Usage: cmake -DFILE=<file.exe> -DVERSION=<x.y.z> -DWINDRES=<windres>
#              [-DVALUES=<Name>=<text>;...] -P CheckVersionRecord.cmake
# CheckVersion.cmake includes it for Movaro.dll's record.

include("${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cmake")

# Stops with a message naming `file` unless its record states `version` (x.y.z) and holds each
# Name=text of the remaining arguments as a value (ASCII texts; windres writes others as
# escapes).
function(check_version_record file version windres)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${version}")
  if(NOT parts)
    message(FATAL_ERROR "the project's version '${version}' is not major.minor.patch")
  endif()
  set(numbers "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, 0")
  check_command_output(record "${windres}" -i "${file}" -O rc)
  if(NOT record MATCHES "VERSIONINFO")
    message(FATAL_ERROR "${file} has no version record")
  endif()
  foreach(field IN ITEMS FILEVERSION PRODUCTVERSION)
    if(NOT record MATCHES "\n *${field} ${numbers}\n")
      message(FATAL_ERROR "the version record of ${file} has no '${field} ${numbers}'")
    endif()
  endforeach()
  foreach(value IN ITEMS "FileVersion=${version}" "ProductVersion=${version}" ${ARGN})
    string(FIND "${value}" "=" at)
    string(SUBSTRING "${value}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${value}" ${at} -1 text)
    string(FIND "${record}" "VALUE \"${name}\", \"${text}\"\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the version record of ${file} has no ${name} \"${text}\"")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(variable IN ITEMS FILE VERSION WINDRES)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "CheckVersionRecord.cmake: -D${variable}=... is missing")
    endif()
  endforeach()
  check_version_record("${FILE}" "${VERSION}" "${WINDRES}" ${VALUES})
  message(STATUS "version ${VERSION} and ${VALUES} in the record of ${FILE}")
endif()
