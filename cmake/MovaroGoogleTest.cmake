# movaro_add_gtest(NAME SOURCES <file>... [LIBRARIES <target>...] [TEST_PREFIX <prefix>]
#                  [TIMEOUT <seconds>]): a GoogleTest program linked with gtest_main, whose
# tests CTest lists one by one. Every GoogleTest program of the build registers this way, so
# that they all discover their tests alike.

find_package(GTest REQUIRED)
include(GoogleTest)

function(movaro_add_gtest name)
  cmake_parse_arguments(arg "" "TEST_PREFIX;TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  set(properties)
  if(arg_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  # Discovery runs each program once at build time; a loaded machine may take a while.
  gtest_discover_tests(${name} TEST_PREFIX "${arg_TEST_PREFIX}" DISCOVERY_TIMEOUT 60
                       ${properties})
endfunction()
