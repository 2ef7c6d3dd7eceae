# Builds the library from a valid table, then from each broken table fixture in turn: the
# build must accept the first and stop at the table check for every other one, with the
# checker's FILE:LINE message for the fixture.
# Usage: cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch build> -DGENERATOR=<generator>
#              -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DFIXTURES=<dir> -P build_refusal_test.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../ScratchLibraryBuild.cmake")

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
