# Settings that depend on the generator, read by cpack for each one it runs.

if(CPACK_GENERATOR STREQUAL "DEB")
  # Each Debian package's description begins with its own summary line, which the project's
  # summary would otherwise precede.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
  # Installed-Size, and the maintainer scripts around ldconfig: see control_member.cmake.
  set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian/control_member.cmake")
endif()
