# Installs the library's components of a build into a scratch prefix, moves the prefix, and
# builds and runs the consumer project against the moved tree, which it finds with
# find_package(Movaro 1.0 CONFIG REQUIRED). Checks the version file's answers as well.
#
# cmake -DBUILD_DIR=... -DCONFIG=... -DWORK=... -DPROJECT=... -DGENERATOR=... -DVERSION=...
#       [-DC_COMPILER=... -DC_FLAGS=... -DLINKER_FLAGS=...] [-DTOOLCHAIN=... -DEMULATOR=...]
#       -P ConsumeInstalled.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "cmake consumer: FAIL: ${message}")
endfunction()

# Runs a command; fails with its output unless it succeeds.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    fail("${what} failed (${status}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
foreach(component IN ITEMS library development)
  run("cmake --install of the ${component} component"
      "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
      --prefix "${WORK}/installed" --component ${component})
endforeach()
# A tree that lies elsewhere than where it was installed.
file(RENAME "${WORK}/installed" "${WORK}/moved")
set(prefix "${WORK}/moved")
file(GLOB config_files RELATIVE "${prefix}" "${prefix}/*/cmake/Movaro/MovaroConfig*.cmake")
list(SORT config_files)
list(LENGTH config_files count)
if(NOT count EQUAL 2)
  fail("the install holds '${config_files}', not MovaroConfig.cmake and its version file")
endif()
list(GET config_files 0 config_file)
get_filename_component(package_dir "${prefix}/${config_file}" DIRECTORY)

# SameMajorVersion: any request of major version 1 up to this one.
foreach(case IN ITEMS "1;TRUE" "1.0;TRUE" "${VERSION};TRUE" "0.9;FALSE" "1.1;FALSE" "2.0;FALSE")
  list(GET case 0 PACKAGE_FIND_VERSION)
  list(GET case 1 expected)
  string(REGEX MATCH "^[0-9]+" PACKAGE_FIND_VERSION_MAJOR "${PACKAGE_FIND_VERSION}")
  unset(PACKAGE_VERSION_COMPATIBLE)
  include("${package_dir}/MovaroConfigVersion.cmake")
  if(NOT PACKAGE_VERSION STREQUAL VERSION)
    fail("MovaroConfigVersion.cmake says version ${PACKAGE_VERSION}, the build ${VERSION}")
  endif()
  if((PACKAGE_VERSION_COMPATIBLE AND NOT expected) OR (NOT PACKAGE_VERSION_COMPATIBLE AND expected))
    fail("MovaroConfigVersion.cmake: a request for ${PACKAGE_FIND_VERSION} is "
         "compatible=${PACKAGE_VERSION_COMPATIBLE}, expected ${expected}")
  endif()
endforeach()

set(configure "${CMAKE_COMMAND}" -S "${PROJECT}" -B "${WORK}/consumer" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=${CONFIG})
if(TOOLCHAIN)
  # A cross build searches packages only below its target's root; it is told the package's
  # directory instead.
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DMovaro_DIR=${package_dir}")
else()
  list(APPEND configure "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_C_COMPILER=${C_COMPILER}"
       "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
endif()
run("configuring the consumer" ${configure})
if(NOT run_output MATCHES "Movaro ${VERSION} from ([^\n]*)")
  fail("the consumer's configure step did not report the package:\n${run_output}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL package_dir)
  fail("the consumer found the package in ${CMAKE_MATCH_1}, not in ${package_dir}")
endif()
run("building the consumer" "${CMAKE_COMMAND}" --build "${WORK}/consumer")

file(GLOB program "${WORK}/consumer/consumer" "${WORK}/consumer/consumer.exe")
run("running the consumer" ${EMULATOR} ${program})
if(NOT run_output MATCHES "consumer: Movaro ${VERSION} answers 1300000")
  fail("the consumer printed:\n${run_output}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "cmake consumer: passed (${config_file})")
