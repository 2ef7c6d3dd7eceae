# What the build tests of tables share: a scratch build of the library alone, configured
# for one table at a time. The including script is given SOURCE_DIR, BINARY_DIR, GENERATOR,
# C_COMPILER and CXX_COMPILER. The tests share one scratch directory (under a resource lock),
# so that what does not depend on the table is compiled once for all of them; its build type
# None adds no flags, and with them no optimisation: these tests prove what the build does
# with a table, not the speed of what it builds.

# Configures the scratch build with the table `table` and the cache settings that follow it
# (-DNAME=VALUE), with no overrides unless they name some; stops the test when configuring
# fails.
function(configure_with table)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
            "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
            -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DMOVARO_BUILD_TOOL=OFF
            -DMOVARO_BUILD_FRONTEND=OFF -DMOVARO_BUILD_ALL_BLOCKS=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_PhoneNumber=ON "-DMOVARO_TABLE=${table}"
            -DMOVARO_TABLE_OVERRIDES= ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with ${table} ${ARGN} failed:\n${output}")
  endif()
endfunction()

# Sets `status` and `output` in the caller to the result of building the library.
function(build_library)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target Movaro
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status "${result}" PARENT_SCOPE)
  set(output "${log}" PARENT_SCOPE)
endfunction()
