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
# With the default table and no overrides, MOVARO_BUILD_ALL_BLOCKS (on by default) builds the all-blocks
# edition beside it in the same tree: a second library, Movaro_all_blocks, that differs
# from Movaro only by its table's two translation units, with its packages and the tests
# that depend on the table.
#
# Sets, for the rest of the build:
#   MOVARO_TABLE_FILE           the absolute path of the main library's table, as given;
#                               ImportTable replaces it by the imported one
#   MOVARO_TABLE_EDITION        default, all-blocks or file
#   MOVARO_ALL_BLOCKS_TABLE_FILE  the all-blocks table's path
#   MOVARO_EDITIONS             the editions that this tree builds: default, all-blocks or
#                               file, the main library's first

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

# movaro_edition_library_dir(<edition> <variable>): the directory of the build tree that holds
# the shared library of <edition>, set by lookup/ (empty for the main library, which is in
# the programs' library directory).
function(movaro_edition_library_dir edition variable)
  if(edition STREQUAL MOVARO_TABLE_EDITION)
    set(${variable} "" PARENT_SCOPE)
  else()
    set(${variable} "${MOVARO_ALL_BLOCKS_LIBRARY_DIR}" PARENT_SCOPE)
  endif()
endfunction()

# movaro_edition_target(<edition> <library variable> <prefix variable>): the shared library's
# target of <edition>, and the prefix of the names of its tests ("" for the main library's).
function(movaro_edition_target edition library prefix)
  if(edition STREQUAL MOVARO_TABLE_EDITION)
    set(${library} Movaro PARENT_SCOPE)
    set(${prefix} "" PARENT_SCOPE)
  else()
    set(${library} Movaro_all_blocks PARENT_SCOPE)
    set(${prefix} "${edition}/" PARENT_SCOPE)
  endif()
endfunction()
