# Mends two things in the control member of each Debian package that cpack made; its data
# member stays as cpack made it. Run by cpack after it made the packages
# (CPACK_POST_BUILD_SCRIPTS in CPackOptions.cmake).
#
# - Installed-Size as Debian policy defines it: the bytes of the package's files and symbolic
#   links (the length of the path a link holds), in KiB rounded up. cpack counts a link as
#   the file it points to, which gave libmovaro1, whose libMovaro.so.1 points to the
#   library, twice the library's size.
# - No postinst or postrm that only runs ldconfig, as cpack writes them, in a package that
#   activates the ldconfig trigger, which runs it. A package without a postrm or conffiles
#   is purged by dpkg when it is removed: when one edition's library replaces the other's,
#   the replaced one leaves no "rc" entry behind.

find_program(MOVARO_AR ar REQUIRED)
find_program(MOVARO_TAR tar REQUIRED)

function(movaro_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "control_member.cmake: ${command} failed: ${error}")
  endif()
endfunction()

# The maintainer scripts that cpack writes around ldconfig.
set(MOVARO_LDCONFIG_SCRIPT
    "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"(configure|remove)\" \\]; then\n\tldconfig\nfi\n*$")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${package}.control-member")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/data" "${work}/control")

  execute_process(COMMAND "${MOVARO_AR}" t "${package}" OUTPUT_VARIABLE members
                  RESULT_VARIABLE status)
  string(REGEX MATCH "data\\.tar[^\n]*" data_member "${members}")
  if(NOT status EQUAL 0 OR NOT data_member OR NOT members MATCHES "(^|\n)control\\.tar\\.gz\n")
    message(FATAL_ERROR "control_member.cmake: ${package} is not a package as cpack makes "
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
    message(FATAL_ERROR "control_member.cmake: the control file of ${package} has no "
                        "Installed-Size field")
  endif()
  # The members in cpack's order.
  execute_process(COMMAND "${MOVARO_TAR}" -tzf "${work}/control.tar.gz"
                  OUTPUT_VARIABLE control_members OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" control_members "${control_members}")
  set(changed NO)
  if(EXISTS "${work}/control/triggers")
    file(READ "${work}/control/triggers" triggers)
    if(triggers MATCHES "(^|\n)activate-noawait ldconfig\n")
      foreach(script IN ITEMS postinst postrm)
        if(EXISTS "${work}/control/${script}")
          file(READ "${work}/control/${script}" text)
          if(text MATCHES "${MOVARO_LDCONFIG_SCRIPT}")
            list(REMOVE_ITEM control_members "./${script}")
            set(changed YES)
          endif()
        endif()
      endforeach()
    endif()
  endif()
  if(NOT new_control STREQUAL control)
    file(WRITE "${work}/control/control" "${new_control}")
    set(changed YES)
  endif()
  if(changed)
    # Owned by root, compressed without a time stamp.
    movaro_run("${MOVARO_TAR}" --format=gnu --owner=0 --group=0 --numeric-owner
               "--use-compress-program=gzip -9n" -cf "${work}/control.tar.gz"
               -C "${work}/control" ${control_members})
    movaro_run("${MOVARO_AR}" rD "${package}" "${work}/control.tar.gz")
  endif()
  file(REMOVE_RECURSE "${work}")
endforeach()
