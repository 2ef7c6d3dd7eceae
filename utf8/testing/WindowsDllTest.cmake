# Lays out the folders of dll_test.c and runs it under the toolchain's emulator: the program
# with the all-blocks edition's Movaro.dll in app/, MovaroUtf8.dll with the main edition's in
# lib/, and MovaroUtf8.dll alone in bare/.
# Usage: cmake -DTEST=<exe> -DUTF8=<dll> -DMAIN=<Movaro.dll> -DOTHER=<Movaro.dll>
#              -DEMULATOR=<runner> -DWORK=<dir> -P WindowsDllTest.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/app" "${WORK}/lib" "${WORK}/bare")
file(COPY "${TEST}" "${OTHER}" DESTINATION "${WORK}/app")
file(COPY "${UTF8}" "${MAIN}" DESTINATION "${WORK}/lib")
file(COPY "${UTF8}" DESTINATION "${WORK}/bare")
get_filename_component(test_name "${TEST}" NAME)
# Windows paths for the program: wine maps Z: to /.
string(REPLACE "/" "\\" lib "Z:${WORK}/lib")
string(REPLACE "/" "\\" bare "Z:${WORK}/bare")
execute_process(COMMAND "${EMULATOR}" "${WORK}/app/${test_name}" "${lib}" "${bare}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${test_name} failed (${result})")
endif()
