# Runs `tablegen import` as the build and users do and checks its exit status, its messages
# and what it writes: the problems shown and counted, the rows skipped and their report, an
# output that is no regular file.
# Usage: cmake -DTABLEGEN=<tablegen> -DTESTDATA=<testdata> -DWORK=<scratch dir> -P command_line_test.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckCommand.cmake")
set(EXPECT_RUN_COMMAND "${TABLEGEN}" import)
set(EXPECT_RUN_DIRECTORY "${WORK}")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/bad.csv" "号段,省份,城市,运营商,区号
1620000,广西,南宁,电信,0771
123,广西,南宁,电信,0771
1620002,火星,南宁,电信,0771
1620003,广西,南宁,电信,0755
1620004,广西,南宁,电信,0755
")

# Each distinct problem once, as many as asked for, then the counts and the last line.
expect_run(1 "^bad.csv:3: prefix: [^\n]*\ntablegen: 2 more distinct problems not shown [^\n]*\ntablegen: bad.csv refused, nothing written; problems by rule: city-code 2, prefix 1, province 1\ntablegen: 4 problems in all\n$"
           --max-problems 1 --output "${WORK}/table.txt" bad.csv)
if(EXISTS "${WORK}/table.txt")
  message(FATAL_ERROR "a refused import wrote its output")
endif()
expect_run(1 "\nbad.csv:5: city-code: [^\n]*\\(and 1 more rows like it\\)\n"
           --output "${WORK}/table.txt" bad.csv)

# Asked to, it imports the rest and names each row left out in the report.
expect_run(0 "^$" --skip-bad-rows "${WORK}/skipped.txt" --output "${WORK}/table.txt" bad.csv)
if(NOT last_stdout MATCHES "tablegen: 4 rows skipped \\(city-code 2, prefix 1, province 1\\), each with its reason in ")
  message(FATAL_ERROR "the skipped rows are not counted:\n${last_stdout}")
endif()
file(READ "${WORK}/skipped.txt" skipped)
string(REGEX MATCHALL "bad.csv:[0-9]+: " rows "${skipped}")
list(LENGTH rows count)
file(READ "${WORK}/table.txt" table HEX)
if(NOT count EQUAL 4 OR NOT table MATCHES "^313632303030302c")
  message(FATAL_ERROR "the report holds ${count} rows, the table ${table}")
endif()

# An output that is no regular file is refused, and left as it was.
expect_run(1 "cannot write /dev/null: the output is a device" --output /dev/null
           "${TESTDATA}/good.csv")
expect_run(1 "cannot write ${WORK}: the output is a directory" --output "${WORK}"
           "${TESTDATA}/good.csv")
expect_run(2 "usage" --max-problems many --output "${WORK}/table.txt" "${TESTDATA}/good.csv")
