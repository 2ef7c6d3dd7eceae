# The prefix table that the library embeds, chosen by MOVARO_TABLE:
#
#   default     lookup/data/prefixes.txt: the 22 blocks 130-139, 150-153, 155-159, 186,
#               188 and 189 (the default)
#   all-blocks  lookup/data/prefixes-all-blocks.txt: every block that the geocoding data
#               locates numbers in, 145 to 189 included
#   a path      a table file in the library's own format; a relative path is taken from
#               the top of the source tree
#
# Sets, for the rest of the build:
#   MOVARO_TABLE_FILE           the absolute path of the table, in the library's format,
#                               that the library embeds and every check and test reads
#   MOVARO_TABLE_EDITION        default, all-blocks or file
#   MOVARO_TABLE_CHECK_OPTIONS  the options of tablecheck for this table: the all-blocks
#                               table is checked with --all-blocks, which relaxes only the
#                               rules that describe the 22 blocks

set(MOVARO_TABLE "default" CACHE STRING
    "Prefix table that the library embeds: default, all-blocks or the path of a table file")
set_property(CACHE MOVARO_TABLE PROPERTY STRINGS default all-blocks)

set(MOVARO_TABLE_CHECK_OPTIONS)
if(MOVARO_TABLE STREQUAL "default")
  set(MOVARO_TABLE_EDITION default)
  set(MOVARO_TABLE_FILE "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt")
elseif(MOVARO_TABLE STREQUAL "all-blocks")
  set(MOVARO_TABLE_EDITION all-blocks)
  set(MOVARO_TABLE_FILE "${PROJECT_SOURCE_DIR}/lookup/data/prefixes-all-blocks.txt")
  set(MOVARO_TABLE_CHECK_OPTIONS --all-blocks)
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
