# Home page, author and contact: build values that whoever packages the
# program sets (see the README). Left empty, nothing pretends to be an
# address: the window says that the packager sets them, the manual pages say
# the same, the AppStream description and the package leave the home page
# out, and the package's Maintainer field says that no contact was set.
#
# Included by the build and, in script mode, by the packaging tests, which
# render the files for other values than the build's.

set(PUNKTOMAT_HOMEPAGE "" CACHE STRING
    "Home page opened by \"strona www\" (an http(s) address: where the README and the issue tracker are published); empty: set by whoever packages the program")
set(PUNKTOMAT_AUTHOR "" CACHE STRING "Author shown in the window; empty: set by whoever packages the program")
set(PUNKTOMAT_CONTACT "" CACHE STRING
    "Contact shown in the window: an e-mail address or the issue tracker's http(s) address; empty: set by whoever packages the program")

# Build folders configured before these became empty by default keep the
# made-up values of then in their cache; they go, like any default would.
foreach(punktomat_old IN ITEMS "PUNKTOMAT_HOMEPAGE=https://punktomat.example.org/"
                               "PUNKTOMAT_AUTHOR=zespół Punktomatu" "PUNKTOMAT_CONTACT=kontakt@punktomat.example.org")
  string(REGEX MATCH "^[^=]*" punktomat_name "${punktomat_old}")
  string(REGEX REPLACE "^[^=]*=" "" punktomat_old "${punktomat_old}")
  if("${${punktomat_name}}" STREQUAL "${punktomat_old}")
    set_property(CACHE ${punktomat_name} PROPERTY VALUE "")
    set(${punktomat_name} "")
  endif()
endforeach()

# A value that is set must have the form its uses need; an empty one is fine.
function(punktomat_check_build_values)
  foreach(name PUNKTOMAT_HOMEPAGE PUNKTOMAT_AUTHOR PUNKTOMAT_CONTACT)
    if("${${name}}" MATCHES "[\n\r\t\"<>\\\\]")
      message(FATAL_ERROR "${name} \"${${name}}\" holds a line break, a tab, a quote, < > or a backslash.")
    endif()
  endforeach()
  if(NOT PUNKTOMAT_HOMEPAGE STREQUAL "" AND NOT PUNKTOMAT_HOMEPAGE MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "PUNKTOMAT_HOMEPAGE \"${PUNKTOMAT_HOMEPAGE}\" is not an http:// or https:// address "
                        "(the page where the README and the issue tracker are published), nor empty.")
  endif()
  if(NOT PUNKTOMAT_CONTACT STREQUAL "" AND NOT PUNKTOMAT_CONTACT MATCHES "^https?://[^ ]+$"
     AND NOT PUNKTOMAT_CONTACT MATCHES "^[^ @]+@[^ @]+$")
    message(FATAL_ERROR "PUNKTOMAT_CONTACT \"${PUNKTOMAT_CONTACT}\" is neither an e-mail address nor an http:// or "
                        "https:// address (the issue tracker), nor empty.")
  endif()
endfunction()

punktomat_check_build_values()

function(punktomat_xml_text out value)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Text for a roff text line: backslashes escaped, and a leading "." or "'"
# kept from being read as a request.
function(punktomat_roff_text out value)
  string(REPLACE "\\" "\\e" value "${value}")
  set(${out} "\\&${value}" PARENT_SCOPE)
endfunction()

# What the package, the AppStream description and the manual pages make of
# the three values; the variables are set in the caller's scope.
macro(punktomat_derive_build_values)
  set(punktomat_contact_mail "")
  set(punktomat_contact_url "")
  if(PUNKTOMAT_CONTACT MATCHES "^https?://")
    set(punktomat_contact_url "${PUNKTOMAT_CONTACT}")
  elseif(NOT PUNKTOMAT_CONTACT STREQUAL "")
    set(punktomat_contact_mail "${PUNKTOMAT_CONTACT}")
  endif()

  # Debian: "Name <e-mail>". Without an e-mail address dpkg still takes the
  # field; it then says in words that no address was set, not a made-up one.
  if(PUNKTOMAT_AUTHOR STREQUAL "")
    set(punktomat_name "Punktomat")
  else()
    set(punktomat_name "${PUNKTOMAT_AUTHOR}")
  endif()
  if(NOT punktomat_contact_mail STREQUAL "")
    set(PUNKTOMAT_DEB_MAINTAINER "${punktomat_name} <${punktomat_contact_mail}>")
  elseif(NOT punktomat_contact_url STREQUAL "")
    set(PUNKTOMAT_DEB_MAINTAINER "${punktomat_name} (no e-mail address set; contact: ${punktomat_contact_url})")
  else()
    set(PUNKTOMAT_DEB_MAINTAINER "${punktomat_name} (no contact set: whoever packages the program sets PUNKTOMAT_CONTACT)")
  endif()

  # AppStream: the values as XML text; the element of an empty one is left
  # out when the file is written.
  punktomat_xml_text(PUNKTOMAT_APPSTREAM_HOMEPAGE "${PUNKTOMAT_HOMEPAGE}")
  punktomat_xml_text(PUNKTOMAT_APPSTREAM_BUGTRACKER "${punktomat_contact_url}")
  punktomat_xml_text(PUNKTOMAT_APPSTREAM_AUTHOR "${PUNKTOMAT_AUTHOR}")
  punktomat_xml_text(PUNKTOMAT_APPSTREAM_CONTACT "${punktomat_contact_mail}")
  # The files of docs/screenshots, as the home page serves them.
  set(PUNKTOMAT_APPSTREAM_SCREENSHOTS "${PUNKTOMAT_APPSTREAM_HOMEPAGE}")
  if(NOT PUNKTOMAT_APPSTREAM_SCREENSHOTS MATCHES "/$")
    string(APPEND PUNKTOMAT_APPSTREAM_SCREENSHOTS "/")
  endif()
  string(APPEND PUNKTOMAT_APPSTREAM_SCREENSHOTS "screenshots/")

  # Manual pages: the sentence on the home page and the section on the
  # author, in Polish and in English.
  if(PUNKTOMAT_HOMEPAGE STREQUAL "")
    set(PUNKTOMAT_MAN_SEE_ALSO_PL "Podręcznik użytkownika\n.BR podrecznik.html .")
    set(PUNKTOMAT_MAN_SEE_ALSO_EN "The user manual\n.BR podrecznik.html .")
  else()
    set(PUNKTOMAT_MAN_SEE_ALSO_PL "Podręcznik użytkownika\n.B podrecznik.html\ni strona programu\n.UR ${PUNKTOMAT_HOMEPAGE}\n.UE .")
    set(PUNKTOMAT_MAN_SEE_ALSO_EN
        "The user manual\n.B podrecznik.html\nand the program's home page\n.UR ${PUNKTOMAT_HOMEPAGE}\n.UE .")
  endif()
  if(NOT punktomat_contact_mail STREQUAL "")
    set(punktomat_man_contact "\n.MT ${punktomat_contact_mail}\n.ME .")
  elseif(NOT punktomat_contact_url STREQUAL "")
    set(punktomat_man_contact "\n.UR ${punktomat_contact_url}\n.UE .")
  else()
    set(punktomat_man_contact "")
  endif()
  if(PUNKTOMAT_AUTHOR STREQUAL "" AND punktomat_man_contact STREQUAL "")
    set(PUNKTOMAT_MAN_AUTHOR_PL "Autora i kontakt ustala wydawca pakietu z programem; w tej wersji ich nie podano.")
    set(PUNKTOMAT_MAN_AUTHOR_EN "The author and the contact are set by whoever packages the program; this build has none.")
  elseif(PUNKTOMAT_AUTHOR STREQUAL "")
    set(PUNKTOMAT_MAN_AUTHOR_PL "Kontakt:${punktomat_man_contact}")
    set(PUNKTOMAT_MAN_AUTHOR_EN "Contact:${punktomat_man_contact}")
  else()
    punktomat_roff_text(punktomat_x "${PUNKTOMAT_AUTHOR}")
    set(PUNKTOMAT_MAN_AUTHOR_PL "${punktomat_x}${punktomat_man_contact}")
    set(PUNKTOMAT_MAN_AUTHOR_EN "${punktomat_x}${punktomat_man_contact}")
  endif()
endmacro()

# The manual pages and the AppStream metainfo for the current values, from
# the templates in `source` into `binary` (man/…, data/…).
set(PUNKTOMAT_APPSTREAM_ID org.example.punktomat)
set(PUNKTOMAT_METAINFO_NAME ${PUNKTOMAT_APPSTREAM_ID}.metainfo.xml)
set(punktomat_man_pages punktomat.1 en/punktomat.1)
function(punktomat_configure_metadata source binary)
  punktomat_derive_build_values()
  # The presets folder as the manual pages name it: the build completes the
  # pages from a token, the install step with the prefix it installs to.
  if(NOT DEFINED PUNKTOMAT_MAN_PRESETS_DIR)
    set(PUNKTOMAT_MAN_PRESETS_DIR "${CMAKE_INSTALL_PREFIX}/${PUNKTOMAT_PRESETS_DIR}")
  endif()
  foreach(page IN LISTS punktomat_man_pages)
    configure_file(${source}/man/${page}.in ${binary}/man/${page} @ONLY)
  endforeach()
  set(template ${source}/data/punktomat.metainfo.xml.in)
  file(READ ${template} xml)
  if(PUNKTOMAT_HOMEPAGE STREQUAL "")
    # The screenshots' addresses are under the home page: none without one.
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" xml "${xml}")
  endif()
  # The line of each element whose value is empty.
  foreach(value HOMEPAGE BUGTRACKER AUTHOR CONTACT)
    if(PUNKTOMAT_APPSTREAM_${value} STREQUAL "")
      string(REGEX REPLACE "\n[^\n]*@PUNKTOMAT_APPSTREAM_${value}@[^\n]*" "" xml "${xml}")
    endif()
  endforeach()
  # Written only when it changes, and read again when the template does.
  file(CONFIGURE OUTPUT ${binary}/data/${PUNKTOMAT_METAINFO_NAME} CONTENT "${xml}" @ONLY)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  endif()
endfunction()
