# Manual pages, desktop metadata and the Debian package
# (cmake --build build --target package).

# Manual pages: Polish as the program's own, English for English locales
# (man-db looks in man/en/ first under en_* and falls back to man/).
find_program(PUNKTOMAT_GZIP gzip REQUIRED)
# They and the AppStream metainfo carry the home page, author and contact.
punktomat_derive_build_values()
set(PUNKTOMAT_MAN_PRESETS_DIR PUNKTOMAT_PRESETS_TOKEN)
punktomat_configure_metadata(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
# Each page twice: with the keys and the token (for the install step), and
# complete for this build's prefix (man/full/, for reading and the checks).
set(punktomat_man_outputs "")
foreach(page IN LISTS punktomat_man_pages)
  set(configured ${PROJECT_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${configured}.keys ${PROJECT_BINARY_DIR}/man/full/${page}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${configured} -DOUT=${configured}.keys -DPROGRAM=$<TARGET_FILE:punktomat>
      -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${configured}.keys -DOUT=${PROJECT_BINARY_DIR}/man/full/${page}
      -DPRESETS=${CMAKE_INSTALL_PREFIX}/${PUNKTOMAT_PRESETS_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${configured} punktomat ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake VERBATIM)
  list(APPEND punktomat_man_outputs ${configured}.keys)
  # The prefix is known only when installing (a package installs to /usr
  # whatever the build's prefix): the page is completed and compressed then.
  # -n keeps the name and time out of the header, so the package is reproducible.
  get_filename_component(subdir ${page} DIRECTORY)
  if(subdir STREQUAL "")
    set(man_dir "${CMAKE_INSTALL_MANDIR}/man1")
  else()
    set(man_dir "${CMAKE_INSTALL_MANDIR}/${subdir}/man1")
  endif()
  set(staged ${PROJECT_BINARY_DIR}/man/install/${page})
  install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DTEMPLATE=${configured}.keys -DOUT=${staged}
      \"-DPRESETS=\${CMAKE_INSTALL_PREFIX}/${PUNKTOMAT_PRESETS_DIR}\" -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
      COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${PUNKTOMAT_GZIP} -9 -n -k -f ${staged} COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL ${staged}.gz DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${man_dir}\")")
endforeach()
add_custom_target(punktomat_man ALL DEPENDS ${punktomat_man_outputs})

# AppStream metainfo; its name must be the component id.
set(PUNKTOMAT_METAINFO ${PROJECT_BINARY_DIR}/data/${PUNKTOMAT_METAINFO_NAME})
# It describes the window's menu entry, which only a build with the window installs.
if(PUNKTOMAT_WINDOW)
  install(FILES ${PUNKTOMAT_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME punktomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PUNKTOMAT_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${PUNKTOMAT_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "football league standings from a cross table of results")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PUNKTOMAT_DEB_MAINTAINER}")
if(punktomat_contact_mail STREQUAL "")
  # Said when a package is built, not at every configure: the checks build
  # one with the values unset, and that must work.
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/punktomat_cpack.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [=[
message(WARNING "No e-mail address in the package's field Maintainer: @PUNKTOMAT_DEB_MAINTAINER@. "
                "Whoever packages the program sets PUNKTOMAT_CONTACT, PUNKTOMAT_AUTHOR and PUNKTOMAT_HOMEPAGE "
                "(see the README).")
]=] @ONLY)
endif()
# Empty: no Homepage field.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PUNKTOMAT_HOMEPAGE}")
# Depends comes from the libraries the executables link (dpkg-shlibdeps),
# after ICU's: the program loads it only when a run needs it (src/text/icu.h),
# so no executable links it.
string(REGEX MATCH "^[0-9]+" punktomat_icu_major "${ICU_icu-uc_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libicu${punktomat_icu_major}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PUNKTOMAT_WINDOW)
  # Loaded at run time, so shlibdeps cannot see them: Qt's Polish translation
  # words its own dialogs, the SVG icon engine draws the window's icon,
  # xdg-open opens the manual and the home page.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6svg6, xdg-utils")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Punktomat turns a football league's cross table of results, saved from a
spreadsheet as a CSV file, into the official standings: under the league's
scoring system (3-1-0, 2-1-0 or one of eight national variants), with its
tie-break rules (head-to-head mini-tables, goal difference, goals scored,
wins, a ranking, a draw of lots) and with teams moved to the last places.
It shows four kinds of tables in its window and writes them to .txt and
.csv files; the command line makes the same tables without the window.
The program speaks Polish.

Punktomat tworzy tabelę ligową z tabeli krzyżowej wyników zapisanej
w arkuszu kalkulacyjnym jako plik CSV: według systemu punktacji ligi,
jej kryteriów rozstrzygania remisów i z drużynami przesuniętymi na ostatnie
miejsca. Pokazuje cztery rodzaje tabel w oknie i zapisuje je w plikach .txt
i .csv; z wiersza poleceń tworzy te same tabele bez okna.")
# package_source packs the sources only, never a build tree or the history.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/")
include(CPack)
