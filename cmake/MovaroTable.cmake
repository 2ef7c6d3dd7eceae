# The prefix tables that the build embeds. The main library, Movaro, embeds the table that
# MOVARO_TABLE names:
#
#   default     lookup/data/prefixes.txt: the 22 blocks 130-139, 150-153, 155-159, 186,
#               188 and 189 (the default)
#   all-blocks  lookup/data/prefixes-all-blocks.txt: every block that the geocoding data
#               locates numbers in, 145 to 189 included
#   a path      a table file in the library's own format or one that the build imports
#               (ImportTable); a relative path is taken from the top of the source tree
#
# With the default table and no overrides, MOVARO_BUILD_ALL_BLOCKS (on by default) builds
# the all-blocks edition beside it in the same tree: a second library, Movaro_all_blocks,
# that differs from Movaro only by its table's two translation units, with its packages and
# the tests that depend on the table.
#
# Sets, for the rest of the build:
#   MOVARO_TABLE_FILE           the absolute path of the main library's table, as given;
#                               ImportTable replaces it by the imported one
#   MOVARO_TABLE_EDITION        default, all-blocks or file
#   MOVARO_ALL_BLOCKS_TABLE_FILE  the all-blocks table's path
#   MOVARO_EDITIONS             the editions that this tree builds: default, all-blocks or
#                               file, the main library's first
#   MOVARO_TABLE_DESCRIPTION, MOVARO_ALL_BLOCKS_TABLE_DESCRIPTION
#                               what each library's table is, which the library file carries
#                               (an ELF note, the DLL's version record) and movaro --version
#                               prints: the edition and its data, or the own table's file name
#                               and the first 12 hex digits of its SHA-256

set(MOVARO_TABLE "default" CACHE STRING
    "Prefix table that the library embeds: default, all-blocks or the path of a table file")
set_property(CACHE MOVARO_TABLE PROPERTY STRINGS default all-blocks)

if(MOVARO_TABLE STREQUAL "default")
  set(MOVARO_TABLE_EDITION default)
  set(MOVARO_TABLE_FILE "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt")
elseif(MOVARO_TABLE STREQUAL "all-blocks")
  set(MOVARO_TABLE_EDITION all-blocks)
  set(MOVARO_TABLE_FILE "${PROJECT_SOURCE_DIR}/lookup/data/prefixes-all-blocks.txt")
elseif(MOVARO_TABLE STREQUAL "")
  message(FATAL_ERROR "MOVARO_TABLE is empty: give default, all-blocks or a table file")
else()
  set(MOVARO_TABLE_EDITION file)
  cmake_path(ABSOLUTE_PATH MOVARO_TABLE BASE_DIRECTORY "${PROJECT_SOURCE_DIR}"
             NORMALIZE OUTPUT_VARIABLE MOVARO_TABLE_FILE)
  if(NOT EXISTS "${MOVARO_TABLE_FILE}" OR IS_DIRECTORY "${MOVARO_TABLE_FILE}")
    message(FATAL_ERROR "MOVARO_TABLE=${MOVARO_TABLE}: no such table file "
                        "(${MOVARO_TABLE_FILE}); give default, all-blocks or a table file")
  endif()
endif()
message(STATUS "Prefix table: ${MOVARO_TABLE_EDITION} (${MOVARO_TABLE_FILE})")

# movaro_file_fingerprint(<file> <variable>): "NAME, SHA-256 <first 12 hex digits>" of <file>.
# The build configures again when the file changes, so that the description stays true.
function(movaro_file_fingerprint file variable)
  file(SHA256 "${file}" digest)
  string(SUBSTRING "${digest}" 0 12 digest)
  cmake_path(GET file FILENAME name)
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(${variable} "${name}, SHA-256 ${digest}" PARENT_SCOPE)
endfunction()

# movaro_c_string(<text> <variable>): <text> as a C string literal, quotes included, for the
# sources that the build writes (the table block's and the version record's wrappers).
function(movaro_c_string text variable)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The data of the shipped tables, from the records of the vendored releases.
set(movaro_data_description "")
foreach(source IN ITEMS libphonenumber/SOURCE divisions/SOURCE)
  file(STRINGS "${PROJECT_SOURCE_DIR}/tools/tablegen/data/${source}" fields
       REGEX "^(package|version): ")
  list(TRANSFORM fields REPLACE "^[a-z]+: " "")
  list(JOIN fields " " release)
  list(APPEND movaro_data_description "${release}")
endforeach()
list(GET movaro_data_description 0 movaro_libphonenumber_release)
list(GET movaro_data_description 1 movaro_division_release)
set(movaro_data_description
    "libphonenumber data via ${movaro_libphonenumber_release}, ${movaro_division_release}")
if(MOVARO_TABLE_EDITION STREQUAL "file")
  movaro_file_fingerprint("${MOVARO_TABLE_FILE}" fingerprint)
  set(MOVARO_TABLE_DESCRIPTION "own table ${fingerprint}")
else()
  set(MOVARO_TABLE_DESCRIPTION "${MOVARO_TABLE_EDITION} edition: ${movaro_data_description}")
endif()
if(NOT "${MOVARO_TABLE_OVERRIDES}" STREQUAL "")
  cmake_path(ABSOLUTE_PATH MOVARO_TABLE_OVERRIDES BASE_DIRECTORY "${PROJECT_SOURCE_DIR}"
             NORMALIZE OUTPUT_VARIABLE overrides)
  movaro_file_fingerprint("${overrides}" fingerprint)
  string(APPEND MOVARO_TABLE_DESCRIPTION ", with overrides ${fingerprint}")
endif()
set(MOVARO_ALL_BLOCKS_TABLE_DESCRIPTION "all-blocks edition: ${movaro_data_description}")

set(MOVARO_ALL_BLOCKS_TABLE_FILE "${PROJECT_SOURCE_DIR}/lookup/data/prefixes-all-blocks.txt")
option(MOVARO_BUILD_ALL_BLOCKS
       "With the default table, build the all-blocks edition's library beside it" ON)
set(MOVARO_EDITIONS ${MOVARO_TABLE_EDITION})
if(MOVARO_TABLE_EDITION STREQUAL "default" AND "${MOVARO_TABLE_OVERRIDES}" STREQUAL ""
   AND MOVARO_BUILD_ALL_BLOCKS)
  list(APPEND MOVARO_EDITIONS all-blocks)
  message(STATUS "Prefix table of the all-blocks edition: ${MOVARO_ALL_BLOCKS_TABLE_FILE}")
endif()

# movaro_table_check_options(<table> <variable>): the options of tablecheck for <table>. The
# shipped default table is held to every rule; any other is checked with --all-blocks, which
# relaxes only the rules that describe the 22 blocks.
function(movaro_table_check_options table variable)
  if(table STREQUAL "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt")
    set(${variable} "" PARENT_SCOPE)
  else()
    set(${variable} --all-blocks PARENT_SCOPE)
  endif()
endfunction()

# movaro_edition(<edition> <prefix>): what the build names for <edition>, in variables that
# begin with <prefix>: _LIBRARY, the shared library's target; _TABLE, the target of its
# table's objects; _TABLE_FILE, the table; _TABLE_DESCRIPTION, what the table is;
# _TEST_PREFIX, what the names of its tests begin with; _LIBRARY_DIR, the build tree's
# directory of its library, which lookup/ sets. All but the first two are empty or the main
# ones for the main library's edition.
function(movaro_edition edition prefix)
  if(edition STREQUAL MOVARO_TABLE_EDITION)
    set(suffix "")
    set(file "${MOVARO_TABLE_FILE}")
    set(description "${MOVARO_TABLE_DESCRIPTION}")
    set(test_prefix "")
    set(directory "")
  else()
    set(suffix _all_blocks)
    set(file "${MOVARO_ALL_BLOCKS_TABLE_FILE}")
    set(description "${MOVARO_ALL_BLOCKS_TABLE_DESCRIPTION}")
    set(test_prefix "${edition}/")
    set(directory "${MOVARO_ALL_BLOCKS_LIBRARY_DIR}")
  endif()
  set(${prefix}_LIBRARY Movaro${suffix} PARENT_SCOPE)
  set(${prefix}_TABLE movaro_table${suffix} PARENT_SCOPE)
  set(${prefix}_TABLE_FILE "${file}" PARENT_SCOPE)
  set(${prefix}_TABLE_DESCRIPTION "${description}" PARENT_SCOPE)
  set(${prefix}_TEST_PREFIX "${test_prefix}" PARENT_SCOPE)
  set(${prefix}_LIBRARY_DIR "${directory}" PARENT_SCOPE)
endfunction()
