# movaro_add_gtest(NAME SOURCES <file>... [LIBRARIES <target>...] [TEST_PREFIX <prefix>]
#                  [TIMEOUT <seconds>] [LABELS <label>...] [SLOW <regex>]
#                  [EDITION <edition>] [EVERY_EDITION <gtest filter>]): a GoogleTest program
# linked with gtest_main, whose tests CTest lists one by one, each with the LABELS given and
# those whose names match SLOW with the label slow too. Every GoogleTest program of the
# build registers this way, so that they all discover their tests alike.
#
# A program that embeds the table of an edition names it with EDITION: its tests carry the
# label table:<edition>, and those of an edition besides the main library's have the prefix
# "<edition>/". A program that loads the shared library Movaro names with EVERY_EDITION the
# tests that depend on its table: they carry table:<edition> of the main library's, and are
# listed once more for every further edition of the build, loading that edition's library.

find_package(GTest REQUIRED)
include(GoogleTest)

# movaro_test_code(<target>...): in a build with debug information, test code is compiled
# at -O1 with line tables only (-g1), which is enough for the backtraces of its failures and
# takes under half the time to compile; the code that the tests drive keeps the build's own
# flags, so that what ships is what they prove. (At -O0 the tests' own loops over whole
# tables run slower under the sanitizers than the compile time it saves.)
function(movaro_test_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  endforeach()
endfunction()

function(movaro_add_gtest name)
  cmake_parse_arguments(arg "" "TEST_PREFIX;TIMEOUT;SLOW;EDITION;EVERY_EDITION"
                        "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  movaro_test_code(${name})
  set(labels ${arg_LABELS})
  set(prefix "${arg_TEST_PREFIX}")
  if(arg_EDITION)
    list(APPEND labels table:${arg_EDITION})
    movaro_edition(${arg_EDITION} edition)
    string(PREPEND prefix "${edition_TEST_PREFIX}")
  endif()
  set(properties)
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(NOT arg_EVERY_EDITION)
    movaro_discover_gtests(${name} "${prefix}" "" "${labels}" "${arg_SLOW}" ${properties})
    return()
  endif()
  # The tests that do not depend on the table once, those that do once per edition.
  movaro_discover_gtests(${name} "${prefix}" "-${arg_EVERY_EDITION}" "${labels}" "${arg_SLOW}"
                         ${properties})
  movaro_discover_gtests(${name} "${prefix}" "${arg_EVERY_EDITION}"
                         "${labels};table:${MOVARO_TABLE_EDITION}" "${arg_SLOW}" ${properties})
  foreach(edition IN LISTS MOVARO_EDITIONS)
    if(NOT edition STREQUAL MOVARO_TABLE_EDITION)
      movaro_edition(${edition} edition)
      movaro_discover_gtests(${name} "${edition_TEST_PREFIX}${prefix}" "${arg_EVERY_EDITION}"
                             "${labels};table:${edition}" "${arg_SLOW}" ${properties}
                             ENVIRONMENT "LD_LIBRARY_PATH=${edition_LIBRARY_DIR}")
    endif()
  endforeach()
endfunction()

# Lists the tests of the program <name> that match the gtest filter <filter> ("": all), with
# <prefix>, the labels <labels> (and slow, with a higher COST, where a name matches <slow>)
# and the further test properties given. The labels are set by a script of their own that CTest runs after the
# discovered tests' one, since a list of labels would not survive as one value of
# gtest_discover_tests' PROPERTIES.
function(movaro_discover_gtests name prefix filter labels slow)
  get_property(count TARGET ${name} PROPERTY MOVARO_GTEST_DISCOVERIES)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${name} PROPERTY MOVARO_GTEST_DISCOVERIES ${count})
  set(list_variable "${name}_${count}_TESTS")
  list(FILTER labels EXCLUDE REGEX "^$")
  set(arguments TEST_PREFIX "${prefix}" TEST_LIST ${list_variable} DISCOVERY_TIMEOUT 60)
  if(filter)
    list(APPEND arguments TEST_FILTER "${filter}")
  endif()
  if(ARGN)
    list(APPEND arguments PROPERTIES ${ARGN})
  endif()
  # Discovery runs each program once at build time; a loaded machine may take a while.
  gtest_discover_tests(${name} ${arguments})
  if(labels OR slow)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}[${count}]_labels.cmake")
    file(CONFIGURE OUTPUT "${script}" CONTENT [[
foreach(test IN LISTS @list_variable@)
  set(labels "@labels@")
  if(NOT "@slow@" STREQUAL "" AND test MATCHES "@slow@")
    list(APPEND labels slow)
    # CTest starts the costlier tests first, so that a slow one does not end the run alone.
    set_tests_properties("${test}" PROPERTIES COST 10)
  endif()
  if(labels)
    set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
  endif()
endforeach()
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
endfunction()
