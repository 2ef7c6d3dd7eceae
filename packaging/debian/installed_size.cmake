# Gives each Debian package that cpack made the Installed-Size that Debian policy defines: the
# bytes of its files and symbolic links (the length of the path a link holds), in KiB rounded
# up. cpack counts a symbolic link as the file it points to, which gave libmovaro1, whose
# libMovaro.so.1 points to the library, twice the library's size. Run by cpack after it made
# the packages (CPACK_POST_BUILD_SCRIPTS in CPackOptions.cmake); only the control member of
# each package is written again, its data member stays as cpack made it.

find_program(MOVARO_AR ar REQUIRED)
find_program(MOVARO_TAR tar REQUIRED)

function(movaro_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "installed_size.cmake: ${command} failed: ${error}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${package}.installed-size")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/data" "${work}/control")

  execute_process(COMMAND "${MOVARO_AR}" t "${package}" OUTPUT_VARIABLE members
                  RESULT_VARIABLE status)
  string(REGEX MATCH "data\\.tar[^\n]*" data_member "${members}")
  if(NOT status EQUAL 0 OR NOT data_member OR NOT members MATCHES "(^|\n)control\\.tar\\.gz\n")
    message(FATAL_ERROR "installed_size.cmake: ${package} is not a package as cpack makes "
                        "them (members: ${members})")
  endif()
  movaro_run("${MOVARO_AR}" x --output "${work}" "${package}" control.tar.gz "${data_member}")
  movaro_run("${MOVARO_TAR}" -xf "${work}/${data_member}" -C "${work}/data")
  movaro_run("${MOVARO_TAR}" -xzf "${work}/control.tar.gz" -C "${work}/control")

  set(bytes 0)
  file(GLOB_RECURSE entries LIST_DIRECTORIES false "${work}/data/*")
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK "${entry}")
      file(READ_SYMLINK "${entry}" target)
      string(LENGTH "${target}" size)
    else()
      file(SIZE "${entry}" size)
    endif()
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  math(EXPR kibibytes "(${bytes} + 1023) / 1024")

  file(READ "${work}/control/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kibibytes}\n"
         new_control "${control}")
  if(new_control STREQUAL control AND NOT control MATCHES "\nInstalled-Size: ${kibibytes}\n")
    message(FATAL_ERROR "installed_size.cmake: the control file of ${package} has no "
                        "Installed-Size field")
  endif()
  if(NOT new_control STREQUAL control)
    file(WRITE "${work}/control/control" "${new_control}")
    # The members in cpack's order, owned by root, compressed without a time stamp.
    execute_process(COMMAND "${MOVARO_TAR}" -tzf "${work}/control.tar.gz"
                    OUTPUT_VARIABLE control_members OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" control_members "${control_members}")
    movaro_run("${MOVARO_TAR}" --format=gnu --owner=0 --group=0 --numeric-owner
               "--use-compress-program=gzip -9n" -cf "${work}/control.tar.gz"
               -C "${work}/control" ${control_members})
    movaro_run("${MOVARO_AR}" rD "${package}" "${work}/control.tar.gz")
  endif()
  file(REMOVE_RECURSE "${work}")
endforeach()
