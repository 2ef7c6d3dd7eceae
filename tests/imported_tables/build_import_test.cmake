# Builds the library from tables of one's own, in one scratch build directory configured
# anew for each: a CSV, a TSV, a phone.dat that the test makes, and an overrides file over
# the CSV. Each library must answer the rows of the expected table exactly as it has them;
# a bad file must stop the build with its FILE:LINE message, and no library is built from it,
# unless the build is asked to skip bad rows.
# Usage: cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch build> -DGENERATOR=<generator>
#              -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DFIXTURES=<dir> -DEXPECTED=<dir>
#              -DANSWER_RECORDS=<program> -DMAKE_PHONE_DAT=<program> -P build_import_test.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../ScratchLibraryBuild.cmake")

# Builds the library from `table` (over which `overrides`, if not empty) and checks that it
# answers every row of the expected table `expected` as that table has it.
function(expect_answers table overrides expected)
  configure_with("${table}" "-DMOVARO_TABLE_OVERRIDES=${overrides}")
  build_library()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the build refused ${table} ${overrides}:\n${output}")
  endif()
  file(READ "${expected}" records)
  string(REGEX MATCHALL "(^|\n)[0-9][0-9][0-9][0-9][0-9][0-9][0-9]," prefixes "${records}")
  string(REGEX REPLACE "[\n,]" "" prefixes "${prefixes}")
  list(JOIN prefixes "\n" prefix_lines)
  file(WRITE "${BINARY_DIR}/prefixes.txt" "${prefix_lines}\n")
  file(GLOB library "${BINARY_DIR}/lib/libMovaro.so.*.*")
  execute_process(
    COMMAND "${ANSWER_RECORDS}" "${library}"
    INPUT_FILE "${BINARY_DIR}/prefixes.txt" OUTPUT_FILE "${BINARY_DIR}/answers.txt"
    RESULT_VARIABLE result)
  file(READ "${BINARY_DIR}/answers.txt" answers)
  if(NOT result EQUAL 0 OR NOT answers STREQUAL records)
    message(FATAL_ERROR "the library built from ${table} ${overrides} does not answer the rows "
                        "of ${expected}: see ${BINARY_DIR}/answers.txt")
  endif()
  get_filename_component(name "${table}" NAME)
  message(STATUS "built and answered ${name} ${overrides}")
endfunction()

file(MAKE_DIRECTORY "${BINARY_DIR}")
set(phone_dat "${BINARY_DIR}/../own.dat")
execute_process(COMMAND "${MAKE_PHONE_DAT}" "${EXPECTED}/phone_dat_entries.txt" "${phone_dat}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot make ${phone_dat}")
endif()

expect_answers("${FIXTURES}/good.csv" "" "${EXPECTED}/good.csv.txt")
expect_answers("${FIXTURES}/good.tsv" "" "${EXPECTED}/good.tsv.txt")
expect_answers("${phone_dat}" "" "${EXPECTED}/phone_dat.txt")
expect_answers("${FIXTURES}/good.csv" "${FIXTURES}/overrides.csv" "${EXPECTED}/overrides.txt")

# A bad file stops the build at its line, and no library is built from it.
file(GLOB libraries "${BINARY_DIR}/lib/libMovaro.so*")
file(REMOVE ${libraries})
configure_with("${FIXTURES}/bad_two_area_codes.csv" "-DMOVARO_TABLE_OVERRIDES="
               -DMOVARO_TABLE_SKIP_BAD_ROWS=OFF)
build_library()
file(GLOB libraries "${BINARY_DIR}/lib/libMovaro.so*")
if(status EQUAL 0 OR libraries)
  message(FATAL_ERROR "the build accepted bad_two_area_codes.csv")
endif()
if(NOT output MATCHES "bad_two_area_codes.csv:3: city-area-code: ")
  message(FATAL_ERROR "the build of bad_two_area_codes.csv failed without its line:\n${output}")
endif()
message(STATUS "refused bad_two_area_codes.csv at its line")

# Asked to, the build leaves the bad row out, says how many it left out, and names it with
# its reason in the report.
configure_with("${FIXTURES}/bad_two_area_codes.csv" "-DMOVARO_TABLE_OVERRIDES="
               -DMOVARO_TABLE_SKIP_BAD_ROWS=ON)
build_library()
file(GLOB libraries "${BINARY_DIR}/lib/libMovaro.so*")
if(NOT status EQUAL 0 OR NOT libraries OR NOT output MATCHES "tablegen: 1 rows skipped")
  message(FATAL_ERROR "the build did not skip the bad row of bad_two_area_codes.csv:\n${output}")
endif()
file(READ "${BINARY_DIR}/table/skipped-rows.txt" report)
if(NOT report MATCHES "^[^\n]*bad_two_area_codes.csv:3: city-area-code: [^\n]*; the row: 1620001,")
  message(FATAL_ERROR "the report of skipped rows does not name the row:\n${report}")
endif()
message(STATUS "skipped the bad row of bad_two_area_codes.csv, named in its report")
