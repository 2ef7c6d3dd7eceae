# Settings that depend on the generator, read by cpack for each one it runs.

# Each Debian package's description begins with its own summary line, which the project's
# summary would otherwise precede.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
