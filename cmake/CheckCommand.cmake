# What the check and command-line test scripts share: running a tool and checking what it
# gives. Included by the scripts that run with cmake -P.

# Runs the command given after `out_var` and stores its standard output in `out_var`. When the
# command fails, stops the script with a message that gives the whole command line, and with
# it the tool and the file.
function(check_command_output out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "'${command}' failed: ${status}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# Runs the command of the list EXPECT_RUN_COMMAND with the arguments given after
# `expected_stderr`, in the folder EXPECT_RUN_DIRECTORY when it is set, and stops the script
# unless the command exits with `expected_status` and its standard error matches the regular
# expression `expected_stderr`. Leaves the standard output in `last_stdout`.
function(expect_run expected_status expected_stderr)
  set(where)
  if(DEFINED EXPECT_RUN_DIRECTORY)
    set(where WORKING_DIRECTORY "${EXPECT_RUN_DIRECTORY}")
  endif()
  execute_process(COMMAND ${EXPECT_RUN_COMMAND} ${ARGN} ${where}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(JOIN EXPECT_RUN_COMMAND " " command)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "${command} ${ARGN}: exit ${status}, expected ${expected_status}\n${err}")
  endif()
  if(NOT err MATCHES "${expected_stderr}")
    message(FATAL_ERROR "${command} ${ARGN}: stderr does not match ${expected_stderr}:\n${err}")
  endif()
  set(last_stdout "${out}" PARENT_SCOPE)
endfunction()
