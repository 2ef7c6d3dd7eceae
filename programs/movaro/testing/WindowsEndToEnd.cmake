# Runs movaro.exe under the cross build's emulator on each case of CASES and compares its
# output with the case's byte for byte: <case>.args (one argument a line), <case>.in (standard
# input), <case>.out (standard output), when given <case>.err (standard error) and, when the
# status is not 0, <case>.status.
#
# cmake -DMOVARO=movaro.exe -DEMULATOR=run_under_wine.sh -DCASES=dir -DWORK=dir -P this file

foreach(variable IN ITEMS MOVARO CASES WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WindowsEndToEnd.cmake: -D${variable}=... is missing")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")
# One wine prefix for all the cases: making one takes about ten seconds.
if(NOT DEFINED ENV{WINEPREFIX})
  set(ENV{WINEPREFIX} "${WORK}/wineprefix")
endif()

file(GLOB cases RELATIVE "${CASES}" "${CASES}/*.args")
if(cases STREQUAL "")
  message(FATAL_ERROR "WindowsEndToEnd.cmake: no cases in ${CASES}")
endif()
set(failures "")
foreach(args_file IN LISTS cases)
  string(REGEX REPLACE "\\.args$" "" case "${args_file}")
  file(STRINGS "${CASES}/${args_file}" args)
  set(expected_status 0)
  if(EXISTS "${CASES}/${case}.status")
    file(STRINGS "${CASES}/${case}.status" expected_status)
  endif()
  execute_process(
    COMMAND ${EMULATOR} "${MOVARO}" ${args}
    INPUT_FILE "${CASES}/${case}.in"
    OUTPUT_FILE "${WORK}/${case}.out"
    ERROR_FILE "${WORK}/${case}.err"
    RESULT_VARIABLE status
    TIMEOUT 120)
  file(READ "${WORK}/${case}.err" errors)
  set(err_differ 0)
  if(EXISTS "${CASES}/${case}.err")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${CASES}/${case}.err" "${WORK}/${case}.err"
      RESULT_VARIABLE err_differ)
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${CASES}/${case}.out" "${WORK}/${case}.out"
    RESULT_VARIABLE differ)
  if(NOT status STREQUAL expected_status)
    list(APPEND failures "${case}: status ${status}, expected ${expected_status}; ${errors}")
  elseif(differ)
    file(READ "${WORK}/${case}.out" got HEX)
    list(APPEND failures "${case}: output differs from ${case}.out: ${got}")
  elseif(err_differ)
    file(READ "${WORK}/${case}.err" got HEX)
    list(APPEND failures "${case}: standard error differs from ${case}.err: ${got}")
  else()
    message(STATUS "${case}: as expected")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "movaro.exe:\n${text}")
endif()
