# Builds the library from a valid table, then from each broken table fixture in turn: the
# build must accept the first and stop at the table check for every other one, with the
# checker's FILE:LINE message for the fixture.
# Usage: cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch build> -DGENERATOR=<generator>
#              -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DFIXTURES=<dir> -P build_refusal_test.cmake

function(configure_with table)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
            "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
            -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMOVARO_BUILD_TOOLS=OFF
            -DMOVARO_BUILD_FRONTEND=OFF "-DMOVARO_TABLE=${table}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with ${table} failed:\n${output}")
  endif()
endfunction()

# Sets `status` and `output` in the caller to the result of building the library.
function(build_library)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target Movaro
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status "${result}" PARENT_SCOPE)
  set(output "${log}" PARENT_SCOPE)
endfunction()

configure_with("${FIXTURES}/valid.txt")
build_library()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the build refused the valid table:\n${output}")
endif()

file(GLOB fixtures "${FIXTURES}/*.txt")
list(REMOVE_ITEM fixtures "${FIXTURES}/valid.txt")
list(LENGTH fixtures count)
if(count EQUAL 0)
  message(FATAL_ERROR "no broken table fixtures in ${FIXTURES}")
endif()
foreach(fixture IN LISTS fixtures)
  get_filename_component(name "${fixture}" NAME)
  configure_with("${fixture}")
  build_library()
  if(status EQUAL 0)
    message(FATAL_ERROR "the build accepted the broken table ${name}")
  endif()
  if(NOT output MATCHES "${name}:[0-9]+: [a-z-]+: ")
    message(FATAL_ERROR "the build of ${name} failed without the checker's message:\n${output}")
  endif()
  message(STATUS "refused ${name}")
endforeach()
