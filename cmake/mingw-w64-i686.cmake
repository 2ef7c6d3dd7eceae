# Cross build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686).
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake ...  (or the win32 preset)
#
# Programs link the compiler's run time statically, so that a DLL or program of this
# build needs only the DLLs that Windows itself provides. Tests and build steps run the
# programs under wine, through cmake/run_under_wine.sh.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MOVARO_MINGW_TRIPLET i686-w64-mingw32)
# The win32 thread model needs no winpthread library.
set(CMAKE_C_COMPILER ${MOVARO_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${MOVARO_MINGW_TRIPLET}-g++-win32)
set(CMAKE_ASM_COMPILER ${MOVARO_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_RC_COMPILER ${MOVARO_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${MOVARO_MINGW_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${MOVARO_MINGW_TRIPLET}-ranlib CACHE FILEPATH "Archive indexer")
set(CMAKE_OBJDUMP ${MOVARO_MINGW_TRIPLET}-objdump CACHE FILEPATH "Object file dumper")

set(CMAKE_FIND_ROOT_PATH /usr/${MOVARO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(MOVARO_WINE_RUNNER
                       "${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MOVARO_WINE_RUNNER}"
    CACHE FILEPATH "Runs a program of this build on the build machine")
