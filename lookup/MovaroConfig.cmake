# The CMake package of the Movaro library. find_package(Movaro 1.0 CONFIG REQUIRED) defines the
# imported target Movaro::Movaro: the shared library (libMovaro.so.1, or Movaro.dll with its
# import library) and the directory of movaro.h, found from wherever the installed tree lies;
# and Movaro::UTF8, the UTF-8 interface (libmovaro-utf8.so.1, or MovaroUtf8.dll) with the
# directory of movaro_utf8.h.
include("${CMAKE_CURRENT_LIST_DIR}/MovaroTargets.cmake")
