# A table of one's own: when the table given by MOVARO_TABLE is not in the table's own
# format (a CSV or TSV with a header line, or a phone.dat), or MOVARO_TABLE_OVERRIDES names
# a file to merge over it, the build imports it with `tablegen import` into a table in the
# build tree, and the library embeds that one. Included from the top-level CMakeLists.txt
# as soon as MOVARO_TABLE is known.
#
# Reads MOVARO_TABLE_FILE (the given table, when cmake/MovaroTable.cmake has resolved it;
# else MOVARO_TABLE). Sets:
#   MOVARO_TABLE_FILE           the table in the table's own format that the library embeds
#   MOVARO_TABLE_IMPORTED       whether the build makes it by an import
#   MOVARO_TABLE_DEPENDS        what a step that reads MOVARO_TABLE_FILE depends on: the
#                               file and, when it is imported, the target that makes it

set(MOVARO_TABLE_OVERRIDES "" CACHE FILEPATH
    "Rows (CSV, TSV, phone.dat or the table's format) merged over the table: a row replaces the table's row of its prefix or adds one")
option(MOVARO_TABLE_SKIP_BAD_ROWS
       "Import a table of one's own without the rows that cannot be stored, each written with its reason to table/skipped-rows.txt of the build tree, in place of refusing it"
       OFF)

if(NOT DEFINED MOVARO_TABLE_FILE)
  set(MOVARO_TABLE_FILE "${MOVARO_TABLE}")
endif()
set(movaro_given_table "${MOVARO_TABLE_FILE}")

foreach(file IN ITEMS "${movaro_given_table}" "${MOVARO_TABLE_OVERRIDES}")
  if(NOT file STREQUAL "" AND NOT EXISTS "${file}")
    message(FATAL_ERROR "The prefix table ${file} does not exist (MOVARO_TABLE or MOVARO_TABLE_OVERRIDES).")
  endif()
endforeach()

# The table's own format begins with a record: seven digits and a comma. The importer
# tells the formats apart by the same rule. A table of one's own may change its format
# between builds, so a change to it configures anew; the shipped one is always the table's.
file(READ "${movaro_given_table}" movaro_table_head LIMIT 8 HEX)
if(NOT movaro_given_table STREQUAL "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${movaro_given_table}")
endif()
if(movaro_table_head MATCHES "^(3[0-9])(3[0-9])(3[0-9])(3[0-9])(3[0-9])(3[0-9])(3[0-9])2c$")
  set(movaro_table_own_format TRUE)
else()
  set(movaro_table_own_format FALSE)
endif()

if(movaro_table_own_format AND MOVARO_TABLE_OVERRIDES STREQUAL "")
  set(MOVARO_TABLE_IMPORTED OFF)
  set(MOVARO_TABLE_DEPENDS "${MOVARO_TABLE_FILE}")
else()
  set(MOVARO_TABLE_IMPORTED ON)
  set(MOVARO_TABLE_FILE "${PROJECT_BINARY_DIR}/table/prefixes.txt")
  if(MOVARO_TABLE_OVERRIDES STREQUAL "")
    set(movaro_import_input "${movaro_given_table}")
    set(movaro_import_over)
  else()
    set(movaro_import_input "${MOVARO_TABLE_OVERRIDES}")
    set(movaro_import_over --over "${movaro_given_table}")
  endif()
  set(movaro_import_names "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt")
  set(movaro_import_data "${PROJECT_SOURCE_DIR}/tools/tablegen/data")
  # A refused file stops the build here with its FILE:LINE messages, and nothing is written.
  # Where rows may be skipped, tablegen prints how many, and the report names each.
  set(movaro_import_skip)
  if(MOVARO_TABLE_SKIP_BAD_ROWS)
    set(movaro_import_skip --skip-bad-rows "${PROJECT_BINARY_DIR}/table/skipped-rows.txt")
  endif()
  add_custom_command(
    OUTPUT "${MOVARO_TABLE_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/table"
    COMMAND tablegen import ${movaro_import_over} ${movaro_import_skip}
            --names "${movaro_import_names}" --data "${movaro_import_data}"
            --output "${MOVARO_TABLE_FILE}" "${movaro_import_input}"
    DEPENDS tablegen "${movaro_given_table}" ${MOVARO_TABLE_OVERRIDES} "${movaro_import_names}"
            "${movaro_import_data}/cities.txt" "${movaro_import_data}/renames.txt"
            "${movaro_import_data}/area_codes.txt"
    COMMENT "Importing the prefix table ${movaro_import_input}"
    VERBATIM)
  add_custom_target(movaro_imported_table DEPENDS "${MOVARO_TABLE_FILE}")
  set(MOVARO_TABLE_DEPENDS "${MOVARO_TABLE_FILE}" movaro_imported_table)
  if(CMAKE_CROSSCOMPILING)
    message(STATUS "Prefix table: imported from ${movaro_import_input} by tablegen, which this "
                   "cross build runs through ${CMAKE_CROSSCOMPILING_EMULATOR}")
  else()
    message(STATUS "Prefix table: imported from ${movaro_import_input}")
  endif()
endif()
