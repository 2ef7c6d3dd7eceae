# Runs tablecheck as the build and users do and checks its exit status and messages.

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckCommand.cmake")
set(EXPECT_RUN_COMMAND "${TABLECHECK}")

expect_run(0 "^$" --quiet "${TESTDATA}/valid.txt")
if(NOT last_stdout STREQUAL "")
  message(FATAL_ERROR "--quiet printed: ${last_stdout}")
endif()
expect_run(0 "^$" "${TESTDATA}/valid.txt")
# valid.txt: three records of 联通 in block 130, 124 bytes, lines of 36 to 43 bytes.
foreach(figure IN ITEMS "\nrecords +3\n" "\nbytes +124\n" "\nshortest line[^\n]* 36\n"
                        "\nlongest line[^\n]* 43\n" "\n  130 +3\n" "\n  联通 +3\n" "\n  青海 +1\n")
  if(NOT last_stdout MATCHES "${figure}")
    message(FATAL_ERROR "the figures of valid.txt lack ${figure}:\n${last_stdout}")
  endif()
endforeach()
expect_run(1 "/fifty_byte_line.txt:3: line-length: 50 bytes" --quiet "${TESTDATA}/fifty_byte_line.txt")
expect_run(1 "/nul_byte.txt:2: nul: " --all-blocks --quiet "${TESTDATA}/nul_byte.txt")
# A city under a name that has since been changed, refused unless the rule is off.
expect_run(1 "/old_city_name.txt:3: division: " --quiet "${TESTDATA}/old_city_name.txt")
expect_run(0 "^$" --any-city --quiet "${TESTDATA}/old_city_name.txt")
expect_run(2 "cannot read" --quiet "${TESTDATA}/no_such_file.txt")
expect_run(2 "cannot read" --quiet "${TESTDATA}")
expect_run(2 "usage" --quiet)
expect_run(2 "usage" --frobnicate "${TESTDATA}/valid.txt")
