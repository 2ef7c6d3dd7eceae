# Finds libphonenumber, Google's library for parsing, formatting and geocoding telephone
# numbers. Debian's libphonenumber-dev installs its headers and libraries but no CMake
# package, so this module looks for them by name.
#
#   find_package(PhoneNumber [REQUIRED] [COMPONENTS Geocoding])
#
# Imported targets:
#   PhoneNumber::PhoneNumber  libphonenumber, with its headers and ICU's, which they include
#   PhoneNumber::Geocoding    libgeocoding, the offline geocoder; links PhoneNumber::PhoneNumber
#
# Result variables: PhoneNumber_FOUND, PhoneNumber_Geocoding_FOUND.
# Cache variables, to point the search elsewhere: PhoneNumber_INCLUDE_DIR,
# PhoneNumber_LIBRARY, PhoneNumber_GEOCODING_LIBRARY.

find_path(PhoneNumber_INCLUDE_DIR phonenumbers/phonenumberutil.h)
find_library(PhoneNumber_LIBRARY phonenumber)
find_library(PhoneNumber_GEOCODING_LIBRARY geocoding)
mark_as_advanced(PhoneNumber_INCLUDE_DIR PhoneNumber_LIBRARY PhoneNumber_GEOCODING_LIBRARY)

# The headers take locales and strings from ICU's common library.
if(PhoneNumber_FIND_QUIETLY)
  find_package(ICU QUIET COMPONENTS uc)
else()
  find_package(ICU COMPONENTS uc)
endif()

if(PhoneNumber_GEOCODING_LIBRARY AND PhoneNumber_INCLUDE_DIR)
  set(PhoneNumber_Geocoding_FOUND TRUE)
else()
  set(PhoneNumber_Geocoding_FOUND FALSE)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PhoneNumber
  REQUIRED_VARS PhoneNumber_LIBRARY PhoneNumber_INCLUDE_DIR ICU_UC_FOUND
  HANDLE_COMPONENTS)

if(PhoneNumber_FOUND AND NOT TARGET PhoneNumber::PhoneNumber)
  add_library(PhoneNumber::PhoneNumber UNKNOWN IMPORTED)
  set_target_properties(PhoneNumber::PhoneNumber PROPERTIES
    IMPORTED_LOCATION "${PhoneNumber_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${PhoneNumber_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES ICU::uc)
endif()
if(PhoneNumber_FOUND AND PhoneNumber_Geocoding_FOUND AND NOT TARGET PhoneNumber::Geocoding)
  add_library(PhoneNumber::Geocoding UNKNOWN IMPORTED)
  set_target_properties(PhoneNumber::Geocoding PROPERTIES
    IMPORTED_LOCATION "${PhoneNumber_GEOCODING_LIBRARY}"
    INTERFACE_LINK_LIBRARIES PhoneNumber::PhoneNumber)
endif()
