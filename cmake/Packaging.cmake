# Release packages, made by CPack in the build tree:
#
#   Linux build:          cpack -G DEB    the Debian packages libmovaro1 and
#                                          libmovaro1-all-blocks, libmovaro-utf8-1,
#                                          libmovaro-dev, movaro, telvane, python3-movaro
#                                          and postgresql-15-movaro
#   32-bit Windows build: cpack -G ZIP    Telvane-<version>-win32.zip
#                         cpack -G NSIS   Telvane-<version>-win32.exe, a setup program
#     and the all-blocks edition's:
#                         cpack -G ZIP --config CPackConfig-all-blocks.cmake
#                         cpack -G NSIS --config CPackConfig-all-blocks.cmake
#                                         Telvane-<version>-all-blocks-win32.zip and .exe
#
# Both editions come from one build tree (MOVARO_BUILD_ALL_BLOCKS). Only their libraries
# differ: the Debian package libmovaro1-all-blocks provides, replaces and conflicts with
# libmovaro1, so that one edition's library is installed at a time and the packages that load
# it take either; the Windows packages of the all-blocks edition install into the same folder
# as the default edition's and so replace it. A build whose main table is all-blocks
# (MOVARO_TABLE=all-blocks) packages that edition alone, under the same names.
#
# A package holds what the rules below install into its components. They are left out of a
# plain `cmake --install` (EXCLUDE_FROM_ALL), whose layout follows this build's prefix: a
# package has its own, the Debian one under /usr with the library in the multiarch
# directory, the Windows one a single folder. The programs are taken by target name, so a
# build without one of them makes the packages of the others.

set(CPACK_PACKAGE_NAME "telvane")
set(CPACK_PACKAGE_VENDOR "Telvane")
# The project has no web site or mail domain of its own: the packages name the address that
# its developers commit under.
set(CPACK_PACKAGE_CONTACT
    "Telvane developers <maintainers@users.noreply.c-seed-58ebe444.example>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/CPackOptions.cmake")

set(MOVARO_PACKAGING_DIR "${PROJECT_BINARY_DIR}/packaging")
# movaro_edition_suffix(<edition> <variable>): what the names of an edition's packages add.
function(movaro_edition_suffix edition variable)
  if(edition STREQUAL "all-blocks")
    set(${variable} "-all-blocks" PARENT_SCOPE)
  else()
    set(${variable} "" PARENT_SCOPE)
  endif()
endfunction()
set(MOVARO_NOTICE "${PROJECT_SOURCE_DIR}/lookup/data/NOTICE")

if(NOT WIN32)
  # Debian's file layout, whatever prefix this build was configured with.
  set(MOVARO_DEB_LIBDIR "lib")
  if(CMAKE_LIBRARY_ARCHITECTURE)
    set(MOVARO_DEB_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
  endif()
  set(MOVARO_DEB_RELEASE 1)
  set(MOVARO_DEB_VERSION "${PROJECT_VERSION}-${MOVARO_DEB_RELEASE}")
  # The library package of each edition; the packages that load the library depend on
  # libmovaro1, which the all-blocks library provides.
  set(MOVARO_DEB_LIBRARIES)
  foreach(edition IN LISTS MOVARO_EDITIONS)
    movaro_edition_suffix(${edition} suffix)
    list(APPEND MOVARO_DEB_LIBRARIES "libmovaro1${suffix}")
  endforeach()
  set(MOVARO_DEB_PACKAGES ${MOVARO_DEB_LIBRARIES} libmovaro-dev)
  if(TARGET movaro)
    list(APPEND MOVARO_DEB_PACKAGES movaro)
  endif()
  if(TARGET movaro-server)
    list(APPEND MOVARO_DEB_PACKAGES movaro-server)
  endif()
  if(TARGET Telvane)
    list(APPEND MOVARO_DEB_PACKAGES telvane)
  endif()
  if(TARGET MovaroUtf8)
    list(APPEND MOVARO_DEB_PACKAGES libmovaro-utf8-1)
  endif()
  # The PostgreSQL extension, named as Debian names those of one server version.
  if(TARGET movaro_postgresql)
    set(MOVARO_DEB_POSTGRESQL "postgresql-${MOVARO_PG_MAJOR}-movaro")
    list(APPEND MOVARO_DEB_PACKAGES ${MOVARO_DEB_POSTGRESQL})
  endif()

  # ---- The CMake package in libmovaro-dev, and python3-movaro ----------------------------
  # libmovaro-dev holds MovaroConfig.cmake beside the pkg-config file, for the export set of
  # the libmovaro1 rule below. python3-movaro is the Python package of python/ as the build
  # makes it: its modules, its extension for this build's Python 3 and its dist-info, which
  # importlib.metadata reads; the package loads libMovaro.so.1 by its SONAME. Debian compiles
  # its modules when it is installed and removes what that made when it is removed.
  movaro_install_cmake_package(MovaroDebianTargets "${MOVARO_DEB_LIBDIR}/cmake/Movaro"
                               libmovaro-dev EXCLUDE_FROM_ALL)

  if(TARGET movaro_python_native)
    list(APPEND MOVARO_DEB_PACKAGES python3-movaro)
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/python/movaro" DESTINATION lib/python3/dist-packages
            COMPONENT python3-movaro EXCLUDE_FROM_ALL
            FILES_MATCHING PATTERN "*.py" PATTERN py.typed PATTERN __pycache__ EXCLUDE)
    install(TARGETS movaro_python_native LIBRARY DESTINATION lib/python3/dist-packages/movaro
            COMPONENT python3-movaro EXCLUDE_FROM_ALL)
    install(DIRECTORY "${MOVARO_PYTHON_DIST_INFO}" DESTINATION lib/python3/dist-packages
            COMPONENT python3-movaro EXCLUDE_FROM_ALL)
    set(CPACK_DEBIAN_PYTHON3-MOVARO_PACKAGE_NAME python3-movaro)
    set(CPACK_DEBIAN_PYTHON3-MOVARO_PACKAGE_SECTION python)
    # The extension is built for one Python 3 version, whose ABI its file name carries.
    set(python "${MOVARO_PYTHON_VERSION_MAJOR}.${MOVARO_PYTHON_VERSION_MINOR}")
    math(EXPR next_minor "${MOVARO_PYTHON_VERSION_MINOR} + 1")
    set(next_python "${MOVARO_PYTHON_VERSION_MAJOR}.${next_minor}")
    set(CPACK_DEBIAN_PYTHON3-MOVARO_PACKAGE_DEPENDS
        "python3 (>= ${python}~), python3 (<< ${next_python}), libmovaro1 (= ${MOVARO_DEB_VERSION})")
    set(CPACK_DEBIAN_PYTHON3-MOVARO_PACKAGE_CONTROL_EXTRA
        "${PROJECT_SOURCE_DIR}/packaging/debian/python3-movaro/postinst"
        "${PROJECT_SOURCE_DIR}/packaging/debian/python3-movaro/prerm")
    set(CPACK_DEBIAN_PYTHON3-MOVARO_DESCRIPTION
        "where a mainland-China mobile number was issued (Python 3)
Movaro answers, for the seven-digit prefix of a mainland-China mobile number,
the long-distance area code, the province, the city and the carrier's card
type.
.
This package holds the Python module movaro: movaro.lookup and
movaro.lookup_many answer numbers written in the usual ways, and
movaro.annotate adds the answers to a pandas DataFrame. Its extension module
calls the library libMovaro.so.1, which it loads through ctypes.")
  endif()
  # ---- end of the CMake package and python3-movaro ---------------------------------------

  # Debian wants manual pages and changelogs compressed with gzip -9n, which keeps no
  # time stamp, so that the same sources give the same package.
  find_program(MOVARO_GZIP gzip REQUIRED)
  set(MOVARO_DEB_GENERATED)
  function(movaro_deb_gzip source output)
    get_filename_component(name "${output}" NAME_WLE)
    set(copy "${MOVARO_PACKAGING_DIR}/${name}")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
      COMMAND "${MOVARO_GZIP}" -9nf "${copy}"
      DEPENDS "${source}"
      VERBATIM)
    set(MOVARO_DEB_GENERATED ${MOVARO_DEB_GENERATED} "${output}" PARENT_SCOPE)
  endfunction()

  configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in"
                 "${MOVARO_PACKAGING_DIR}/changelog.Debian.in" @ONLY)
  movaro_deb_gzip("${MOVARO_PACKAGING_DIR}/changelog.Debian.in"
                  "${MOVARO_PACKAGING_DIR}/changelog.Debian.gz")

  foreach(package IN LISTS MOVARO_DEB_PACKAGES)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright"
                  "${MOVARO_PACKAGING_DIR}/changelog.Debian.gz"
            DESTINATION "share/doc/${package}" COMPONENT ${package} EXCLUDE_FROM_ALL)
    if(EXISTS "${PROJECT_SOURCE_DIR}/packaging/lintian/${package}")
      install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian/${package}"
              DESTINATION share/lintian/overrides COMPONENT ${package} EXCLUDE_FROM_ALL)
    endif()
  endforeach()

  # libmovaro1: the library under its SONAME; libmovaro-dev: what builds against it, the
  # main library's link, which either edition's library answers at run time.
  list(GET MOVARO_DEB_LIBRARIES 0 main_library)
  install(TARGETS Movaro EXPORT MovaroDebianTargets LIBRARY DESTINATION "${MOVARO_DEB_LIBDIR}"
          COMPONENT ${main_library} NAMELINK_COMPONENT libmovaro-dev EXCLUDE_FROM_ALL
          INCLUDES DESTINATION include)
  if(TARGET Movaro_all_blocks)
    install(TARGETS Movaro_all_blocks LIBRARY DESTINATION "${MOVARO_DEB_LIBDIR}"
            COMPONENT libmovaro1-all-blocks NAMELINK_SKIP EXCLUDE_FROM_ALL)
  endif()
  foreach(library IN LISTS MOVARO_DEB_LIBRARIES)
    install(FILES "${MOVARO_NOTICE}" DESTINATION share/doc/${library}
            COMPONENT ${library} EXCLUDE_FROM_ALL)
  endforeach()
  # A package is never moved: its movaro.pc names /usr as it is, not from the file's own
  # place, since pkg-config leaves the system's directories out of --cflags and --libs only
  # when they are written so.
  movaro_configure_pc("${MOVARO_PACKAGING_DIR}/movaro.pc" "${MOVARO_DEB_LIBDIR}" /usr)
  install(FILES "${MOVARO_PACKAGING_DIR}/movaro.pc" DESTINATION "${MOVARO_DEB_LIBDIR}/pkgconfig"
          COMPONENT libmovaro-dev EXCLUDE_FROM_ALL)
  install(FILES "${PROJECT_SOURCE_DIR}/lookup/include/movaro.h" DESTINATION include
          COMPONENT libmovaro-dev EXCLUDE_FROM_ALL)

  # ---- The UTF-8 interface: libmovaro-utf8-1, and its files in libmovaro-dev -------------
  # A package of its own rather than a part of libmovaro1, since either edition's library
  # serves it: it needs libMovaro.so.1, of libmovaro1, which libmovaro1-all-blocks provides.
  if(TARGET MovaroUtf8)
    install(TARGETS MovaroUtf8 EXPORT MovaroDebianTargets LIBRARY DESTINATION "${MOVARO_DEB_LIBDIR}"
            COMPONENT libmovaro-utf8-1 NAMELINK_COMPONENT libmovaro-dev EXCLUDE_FROM_ALL
            INCLUDES DESTINATION include)
    movaro_configure_utf8_pc("${MOVARO_PACKAGING_DIR}/movaro-utf8.pc" "${MOVARO_DEB_LIBDIR}" /usr)
    install(FILES "${MOVARO_PACKAGING_DIR}/movaro-utf8.pc"
            DESTINATION "${MOVARO_DEB_LIBDIR}/pkgconfig" COMPONENT libmovaro-dev EXCLUDE_FROM_ALL)
    install(FILES "${PROJECT_SOURCE_DIR}/utf8/include/movaro_utf8.h" DESTINATION include
            COMPONENT libmovaro-dev EXCLUDE_FROM_ALL)
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_PACKAGE_NAME libmovaro-utf8-1)
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_PACKAGE_MULTIARCH same)
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_PACKAGE_CONTROL_EXTRA
        "${PROJECT_SOURCE_DIR}/packaging/debian/triggers")
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_PACKAGE_DEPENDS "libmovaro1 (= ${MOVARO_DEB_VERSION})")
    set(CPACK_DEBIAN_LIBMOVARO-UTF8-1_DESCRIPTION
        "where a mainland-China mobile number was issued (UTF-8 interface)
Movaro answers, for the seven-digit prefix of a mainland-China mobile number,
the long-distance area code, the province, the city and the carrier's card
type.
.
This package holds the shared library libmovaro-utf8.so.1, the interface for
bindings in other languages: movaro_find reads a number written in the usual
ways (+86, spaces, hyphens, full-width digits) and fills a struct of UTF-8
fields, the carrier among them; it calls zhm of libMovaro.so.1.")
  endif()
  # ---- end of the UTF-8 interface ---------------------------------------------------------

  if(TARGET movaro)
    install(TARGETS movaro RUNTIME DESTINATION bin COMPONENT movaro EXCLUDE_FROM_ALL)
    set(MOVARO_MAN_PAGE "${PROJECT_SOURCE_DIR}/programs/movaro/movaro.1")
    if(EXISTS "${MOVARO_MAN_PAGE}")
      movaro_deb_gzip("${MOVARO_MAN_PAGE}" "${MOVARO_PACKAGING_DIR}/movaro.1.gz")
      install(FILES "${MOVARO_PACKAGING_DIR}/movaro.1.gz" DESTINATION share/man/man1
              COMPONENT movaro EXCLUDE_FROM_ALL)
    else()
      message(WARNING "${MOVARO_MAN_PAGE} is missing: the movaro package has no manual page")
    endif()
  endif()

  # tablegen, where the build has it, with the data that its import reads and that its
  # --version names (without the division codes' LICENSE, which packaging/copyright holds).
  if(TARGET tablegen AND TARGET movaro)
    install(TARGETS tablegen RUNTIME DESTINATION bin COMPONENT movaro EXCLUDE_FROM_ALL)
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/tools/tablegen/data/"
            DESTINATION share/movaro/tablegen/data COMPONENT movaro EXCLUDE_FROM_ALL
            PATTERN LICENSE EXCLUDE)
    install(FILES "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt"
            DESTINATION share/movaro/tablegen COMPONENT movaro EXCLUDE_FROM_ALL)
    movaro_deb_gzip("${PROJECT_SOURCE_DIR}/tools/tablegen/tablegen.1"
                    "${MOVARO_PACKAGING_DIR}/tablegen.1.gz")
    install(FILES "${MOVARO_PACKAGING_DIR}/tablegen.1.gz" DESTINATION share/man/man1
            COMPONENT movaro EXCLUDE_FROM_ALL)
    if(BUILD_TESTING)
      add_test(NAME tablegen_installed
        COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/tests/tablegen_installed
                -P "${PROJECT_SOURCE_DIR}/tools/tablegen/CheckInstalledTablegen.cmake")
    endif()
  endif()

  # SQLite's loadable extension beside the tool, in a folder of the package's own: a module
  # without a SONAME has no place in the library directory itself.
  if(TARGET movaro AND TARGET movaro_sqlite)
    install(TARGETS movaro_sqlite LIBRARY DESTINATION "${MOVARO_DEB_LIBDIR}/movaro"
            COMPONENT movaro EXCLUDE_FROM_ALL)
  endif()

  # The module where the server loads it, the control file and the script where CREATE
  # EXTENSION finds them: the server's own directories, as pg_config names them.
  if(TARGET movaro_postgresql)
    string(REGEX REPLACE "^/usr/" "" pg_library_dir "${MOVARO_PG_PKGLIBDIR}")
    string(REGEX REPLACE "^/usr/" "" pg_share_dir "${MOVARO_PG_SHAREDIR}")
    install(TARGETS movaro_postgresql LIBRARY DESTINATION "${pg_library_dir}"
            COMPONENT ${MOVARO_DEB_POSTGRESQL} EXCLUDE_FROM_ALL)
    install(FILES "${PROJECT_SOURCE_DIR}/programs/sql/movaro.control"
                  "${PROJECT_SOURCE_DIR}/programs/sql/movaro--1.0.sql"
            DESTINATION "${pg_share_dir}/extension" COMPONENT ${MOVARO_DEB_POSTGRESQL}
            EXCLUDE_FROM_ALL)
  endif()

  # movaro-server: the program, its manual page, a systemd unit that the package does not
  # enable, and the unit's options in /etc/default.
  if(TARGET movaro-server)
    set(server_files "${PROJECT_SOURCE_DIR}/packaging/debian/movaro-server")
    install(TARGETS movaro-server RUNTIME DESTINATION bin COMPONENT movaro-server EXCLUDE_FROM_ALL)
    movaro_deb_gzip("${PROJECT_SOURCE_DIR}/programs/movaro-server/movaro-server.1"
                    "${MOVARO_PACKAGING_DIR}/movaro-server.1.gz")
    install(FILES "${MOVARO_PACKAGING_DIR}/movaro-server.1.gz" DESTINATION share/man/man1
            COMPONENT movaro-server EXCLUDE_FROM_ALL)
    install(FILES "${server_files}/movaro-server.service" DESTINATION /lib/systemd/system
            COMPONENT movaro-server EXCLUDE_FROM_ALL)
    install(FILES "${server_files}/default" DESTINATION /etc/default RENAME movaro-server
            COMPONENT movaro-server EXCLUDE_FROM_ALL)
  endif()

  if(TARGET Telvane)
    install(TARGETS Telvane RUNTIME DESTINATION bin COMPONENT telvane EXCLUDE_FROM_ALL)
    install(FILES "${PROJECT_SOURCE_DIR}/frontend/qt/telvane.desktop" DESTINATION share/applications
            COMPONENT telvane EXCLUDE_FROM_ALL)
    install(FILES "${PROJECT_SOURCE_DIR}/frontend/images/telvane.png"
            DESTINATION share/icons/hicolor/128x128/apps COMPONENT telvane EXCLUDE_FROM_ALL)
  endif()

  add_custom_target(movaro_deb_files ALL DEPENDS ${MOVARO_DEB_GENERATED})

  set(CPACK_GENERATOR DEB)
  # Debian ships binaries stripped. The Windows packages hold the build's files unchanged:
  # strip would stamp the time into them, so that the zip and the installer would differ.
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL ${MOVARO_DEB_PACKAGES})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${MOVARO_DEB_RELEASE})
  set(CPACK_DEBIAN_PACKAGE_SOURCE movaro)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # dpkg-shlibdeps reads libMovaro.so.1 from the build tree; the packages that load it name
  # libmovaro1 themselves.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

  set(MOVARO_DEB_LIBRARY_DESCRIPTION
      "Movaro answers, for the seven-digit prefix of a mainland-China mobile number,
the long-distance area code, the province, the city and the carrier's card
type. The whole prefix table is embedded in the library, which opens no file.
Its C interface is two functions, zhm and VFzhm, on GBK byte strings.
.")
  foreach(library IN LISTS MOVARO_DEB_LIBRARIES)
    string(TOUPPER "${library}" component)
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${library})
    set(CPACK_DEBIAN_${component}_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_${component}_PACKAGE_MULTIARCH same)
    set(CPACK_DEBIAN_${component}_PACKAGE_CONTROL_EXTRA
        "${PROJECT_SOURCE_DIR}/packaging/debian/triggers")
    if(library STREQUAL "libmovaro1-all-blocks")
      set(CPACK_DEBIAN_${component}_PACKAGE_PROVIDES "libmovaro1 (= ${MOVARO_DEB_VERSION})")
      set(CPACK_DEBIAN_${component}_PACKAGE_CONFLICTS libmovaro1)
      set(CPACK_DEBIAN_${component}_PACKAGE_REPLACES libmovaro1)
      set(CPACK_DEBIAN_${component}_DESCRIPTION
          "where a mainland-China mobile number was issued (library, all blocks)
${MOVARO_DEB_LIBRARY_DESCRIPTION}
This package holds the shared library libMovaro.so.1 with the table of every
number block that its data locates numbers in: the 22 blocks of libmovaro1
and 145, 147, 170, 176-178, 180-185 and 187. Install one of the two.")
    else()
      set(CPACK_DEBIAN_${component}_PACKAGE_CONFLICTS libmovaro1-all-blocks)
      set(CPACK_DEBIAN_${component}_PACKAGE_REPLACES libmovaro1-all-blocks)
      set(CPACK_DEBIAN_${component}_DESCRIPTION
          "where a mainland-China mobile number was issued (library)
${MOVARO_DEB_LIBRARY_DESCRIPTION}
This package holds the shared library libMovaro.so.1.")
    endif()
  endforeach()

  set(CPACK_DEBIAN_LIBMOVARO-DEV_PACKAGE_NAME libmovaro-dev)
  set(CPACK_DEBIAN_LIBMOVARO-DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_LIBMOVARO-DEV_PACKAGE_MULTIARCH same)
  set(CPACK_DEBIAN_LIBMOVARO-DEV_PACKAGE_DEPENDS "libmovaro1 (= ${MOVARO_DEB_VERSION})")
  if(TARGET MovaroUtf8)
    string(APPEND CPACK_DEBIAN_LIBMOVARO-DEV_PACKAGE_DEPENDS
           ", libmovaro-utf8-1 (= ${MOVARO_DEB_VERSION})")
  endif()
  set(CPACK_DEBIAN_LIBMOVARO-DEV_DESCRIPTION
      "where a mainland-China mobile number was issued (development files)
Movaro answers, for the seven-digit prefix of a mainland-China mobile number,
the long-distance area code, the province, the city and the carrier's card
type.
.
This package holds the header movaro.h, the link libMovaro.so, the
pkg-config file movaro.pc and the CMake package Movaro (the imported target
Movaro::Movaro) for building programs that call zhm and VFzhm, and those of
the UTF-8 interface: movaro_utf8.h, libmovaro-utf8.so, movaro-utf8.pc and
Movaro::UTF8.")

  set(CPACK_DEBIAN_MOVARO_PACKAGE_NAME movaro)
  set(CPACK_DEBIAN_MOVARO_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_MOVARO_PACKAGE_DEPENDS "libmovaro1 (= ${MOVARO_DEB_VERSION})")
  set(CPACK_DEBIAN_MOVARO_DESCRIPTION
      "look up where mainland-China mobile numbers were issued
movaro looks numbers given as arguments or read from standard input, one a
line, up in the Movaro library and prints the area code, province, city and
card type of each, as text, TSV, CSV or JSON lines, in UTF-8 or GBK.
tablegen, beside it, converts a table of one's own (CSV, TSV, phone.dat) into
the library's table format and reports what changed between two tables and
which number blocks a table covers.
.
The package also holds movaro_sqlite, a loadable extension of SQLite that
adds the functions movaro_area_code, movaro_province, movaro_city,
movaro_card_type and movaro_carrier.")

  if(TARGET movaro_postgresql)
    string(TOUPPER "${MOVARO_DEB_POSTGRESQL}" component)
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${MOVARO_DEB_POSTGRESQL})
    set(CPACK_DEBIAN_${component}_PACKAGE_SECTION database)
    set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS
        "libmovaro1 (= ${MOVARO_DEB_VERSION}), postgresql-${MOVARO_PG_MAJOR}")
    set(CPACK_DEBIAN_${component}_DESCRIPTION
        "where a mainland-China mobile number was issued (PostgreSQL ${MOVARO_PG_MAJOR})
Movaro answers, for the seven-digit prefix of a mainland-China mobile number,
the long-distance area code, the province, the city and the carrier's card
type.
.
This package holds the PostgreSQL extension movaro: CREATE EXTENSION movaro
adds the functions movaro_area_code, movaro_province, movaro_city,
movaro_card_type and movaro_carrier, and movaro_lookup, which returns the whole
record as one row. They are immutable and parallel safe.")
  endif()

  set(CPACK_DEBIAN_MOVARO-SERVER_PACKAGE_NAME movaro-server)
  set(CPACK_DEBIAN_MOVARO-SERVER_PACKAGE_SECTION net)
  set(CPACK_DEBIAN_MOVARO-SERVER_PACKAGE_DEPENDS "libmovaro1 (= ${MOVARO_DEB_VERSION})")
  set(CPACK_DEBIAN_MOVARO-SERVER_PACKAGE_CONTROL_EXTRA
      "${PROJECT_SOURCE_DIR}/packaging/debian/movaro-server/conffiles")
  set(CPACK_DEBIAN_MOVARO-SERVER_DESCRIPTION
      "HTTP service that tells where mainland-China mobile numbers were issued
movaro-server answers HTTP/1.1 requests for the area code, province, city,
card type and carrier of mainland-China mobile numbers, one a GET or up to
10,000 a POST, as JSON, JSON lines, CSV or TSV, with the normalisation and
the columns of the movaro tool, from the Movaro library. It also serves a
small page for looking numbers up in a browser, and Prometheus metrics.
.
The package holds a systemd unit, movaro-server.service, which it does not
enable; its options are in /etc/default/movaro-server.")

  set(CPACK_DEBIAN_TELVANE_PACKAGE_NAME telvane)
  set(CPACK_DEBIAN_TELVANE_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_TELVANE_PACKAGE_DEPENDS "libmovaro1 (= ${MOVARO_DEB_VERSION})")
  set(CPACK_DEBIAN_TELVANE_DESCRIPTION
      "desktop program that tells where a mobile number was issued
Telvane shows, for a mainland-China mobile number typed into its window, the
long-distance area code, the province, the city and the carrier's card type
of its seven-digit prefix, as the Movaro library answers them. Its advanced
query window takes numbers written in any common way. The program speaks
Simplified Chinese.")
else()
  # One folder: the programs beside Movaro.dll, which they load from their own directory,
  # with the texts that a Windows user opens in Notepad (CR LF, UTF-8 with a byte order
  # mark where they are not ASCII).
  set(MOVARO_BUNDLE_FILES)
  function(movaro_windows_text source output)
    file(READ "${source}" text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\n" "\r\n" text "${text}")
    if(text MATCHES "[^\t\r\n -~]")
      string(ASCII 239 187 191 byte_order_mark)
      string(PREPEND text "${byte_order_mark}")
    endif()
    file(WRITE "${output}" "${text}")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${source}")
    set(MOVARO_BUNDLE_FILES ${MOVARO_BUNDLE_FILES} "${output}" PARENT_SCOPE)
  endfunction()
  # movaro_windows_manual(<page> <output>): the manual page <page> as plain text with CR LF,
  # rendered by man when the build is configured.
  function(movaro_windows_manual page output)
    find_program(MOVARO_MAN man REQUIRED)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 MAN_KEEP_FORMATTING=
              "${MOVARO_MAN}" -l -P cat -E UTF-8 "${page}"
      OUTPUT_VARIABLE text RESULT_VARIABLE status ENCODING UTF-8)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "man could not render ${page}")
    endif()
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${output}" "${text}")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${page}")
  endfunction()
  movaro_windows_text("${PROJECT_SOURCE_DIR}/packaging/README.txt"
                      "${MOVARO_PACKAGING_DIR}/README.txt")
  movaro_windows_text("${PROJECT_SOURCE_DIR}/LICENSE" "${MOVARO_PACKAGING_DIR}/LICENSE.txt")
  movaro_windows_text("${MOVARO_NOTICE}" "${MOVARO_PACKAGING_DIR}/NOTICE.txt")

  # Each edition's Movaro.dll in a component of its own, which that edition's packages add
  # to the bundle.
  foreach(edition IN LISTS MOVARO_EDITIONS)
    movaro_edition(${edition} edition)
    install(TARGETS ${edition_LIBRARY} RUNTIME DESTINATION . COMPONENT bundle-library-${edition}
            EXCLUDE_FROM_ALL)
  endforeach()
  foreach(program IN ITEMS Telvane movaro)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
    else()
      message(STATUS "The Windows packages are made without ${program}.exe: no such target")
    endif()
  endforeach()
  # The UTF-8 interface, which loads the Movaro.dll beside it, whichever edition's.
  if(TARGET MovaroUtf8)
    install(TARGETS MovaroUtf8 RUNTIME DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
  endif()
  install(FILES ${MOVARO_BUNDLE_FILES} DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
  # tablegen.exe beside movaro.exe, with the data that it reads in tablegen\ and its manual
  # page as text.
  if(TARGET tablegen AND TARGET movaro)
    install(TARGETS tablegen RUNTIME DESTINATION . COMPONENT bundle EXCLUDE_FROM_ALL)
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/tools/tablegen/data/" DESTINATION tablegen/data
            COMPONENT bundle EXCLUDE_FROM_ALL PATTERN LICENSE EXCLUDE)
    install(FILES "${PROJECT_SOURCE_DIR}/lookup/data/prefixes.txt" DESTINATION tablegen
            COMPONENT bundle EXCLUDE_FROM_ALL)
    movaro_windows_manual("${PROJECT_SOURCE_DIR}/tools/tablegen/tablegen.1"
                          "${MOVARO_PACKAGING_DIR}/tablegen.txt")
    install(FILES "${MOVARO_PACKAGING_DIR}/tablegen.txt" DESTINATION . COMPONENT bundle
            EXCLUDE_FROM_ALL)
  endif()

  # movaro_windows_edition(<edition> <variable>...): the names and the contents of the
  # packages of <edition>, one package without a choice of components each: the bundle and
  # that edition's library.
  function(movaro_windows_edition edition)
    movaro_edition_suffix(${edition} suffix)
    set(CPACK_PACKAGE_FILE_NAME "Telvane-${PROJECT_VERSION}${suffix}-win32" PARENT_SCOPE)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};bundle;/"
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};bundle-library-${edition};/" PARENT_SCOPE)
    set(name "Telvane ${PROJECT_VERSION}")
    if(edition STREQUAL "all-blocks")
      string(APPEND name " (all blocks)")
    endif()
    set(CPACK_NSIS_PACKAGE_NAME "${name}" PARENT_SCOPE)
    set(CPACK_NSIS_DISPLAY_NAME "${name}" PARENT_SCOPE)
    # The setup program's version record names the edition and its data; the uninstaller,
    # which the setup program writes from itself, carries the same record.
    if(edition STREQUAL "all-blocks")
      set(data "the prefix table of every block from 13x to 19x")
    else()
      set(data "the prefix table of the 22 blocks of 13x, 15x and 18x")
    endif()
    set(CPACK_NSIS_DEFINES
        "!include \"${PROJECT_SOURCE_DIR}/packaging/nsis/uninstall.nsh\"
!include \"${PROJECT_SOURCE_DIR}/packaging/nsis/install.nsh\"
VIProductVersion \"${PROJECT_VERSION}.0\"
VIAddVersionKey /LANG=1033 \"ProductName\" \"Telvane\"
VIAddVersionKey /LANG=1033 \"CompanyName\" \"Telvane\"
VIAddVersionKey /LANG=1033 \"FileDescription\" \"${name} Setup\"
VIAddVersionKey /LANG=1033 \"Comments\" \"${edition} edition: Movaro.dll with ${data}\"
VIAddVersionKey /LANG=1033 \"FileVersion\" \"${PROJECT_VERSION}\"
VIAddVersionKey /LANG=1033 \"ProductVersion\" \"${PROJECT_VERSION}\"
VIAddVersionKey /LANG=1033 \"LegalCopyright\" \"Apache License 2.0\"
VIAddVersionKey /LANG=1033 \"OriginalFilename\" \"Telvane-${PROJECT_VERSION}${suffix}-win32.exe\""
        PARENT_SCOPE)
  endfunction()

  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "Telvane")
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Telvane")
  # The further editions' packages: a configuration of their own that reads the main one and
  # names their package and library instead.
  foreach(edition IN LISTS MOVARO_EDITIONS)
    if(NOT edition STREQUAL MOVARO_TABLE_EDITION)
      movaro_windows_edition(${edition})
      file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CPackConfig-${edition}.cmake" CONTENT [[
# The packages of the @edition@ edition: the main configuration with their names and library.
include("@PROJECT_BINARY_DIR@/CPackConfig.cmake")
set(CPACK_PACKAGE_FILE_NAME [==[@CPACK_PACKAGE_FILE_NAME@]==])
set(CPACK_INSTALL_CMAKE_PROJECTS [==[@CPACK_INSTALL_CMAKE_PROJECTS@]==])
set(CPACK_NSIS_PACKAGE_NAME [==[@CPACK_NSIS_PACKAGE_NAME@]==])
set(CPACK_NSIS_DISPLAY_NAME [==[@CPACK_NSIS_DISPLAY_NAME@]==])
set(CPACK_NSIS_DEFINES [==[@CPACK_NSIS_DEFINES@]==])
]] @ONLY)
    endif()
  endforeach()
  movaro_windows_edition(${MOVARO_TABLE_EDITION})
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/frontend/images/telvane.ico")
  set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/frontend/images/telvane.ico")
  set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
  # Before the first file: a folder that cannot be used ends the setup program, and the other
  # edition's Start-menu folder goes.
  set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
      "!insertmacro TelvaneRequireChosenFolder
  !insertmacro TelvaneReplacePreviousShortcuts \"${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"")
  # The end of the installation, after the template has written the uninstall entry.
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
      "!insertmacro TelvaneUninstallEntryFlags \"${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"")
  if(TARGET Telvane)
    set(CPACK_NSIS_INSTALLED_ICON_NAME "Telvane.exe")
    set(CPACK_NSIS_MENU_LINKS "Telvane.exe" "Telvane")
    # The uninstaller removes the program's shortcut from the folder that the uninstall entry
    # names as well as from the folder of its own name: CPack's template removes only
    # Uninstall.lnk from the first.
    set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete \"$SMPROGRAMS\\$MUI_TEMP\\Telvane.lnk\"")
  endif()
endif()

include(CPack)
