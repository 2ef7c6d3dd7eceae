# What the check scripts share: running a tool over the file they check. Included by the
# scripts beside it, which run with cmake -P.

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
