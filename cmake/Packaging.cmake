# Installation, desktop integration, the Windows resources and the Debian package.
# Every file installed here that names the version, the application id, the program's name or
# its maker is made by configure_file from project(), GELITORA_APP_ID, GELITORA_DISPLAY_NAME
# and GELITORA_AUTHOR.
include(GNUInstallDirs)

if(WIN32)
    # Icon and version record; the executable carries the program's Russian name.
    target_sources(gelitora PRIVATE ${GELITORA_RC_FILE})
    target_include_directories(gelitora PRIVATE ${GELITORA_RC_INCLUDE_DIRS})
    set_target_properties(gelitora PROPERTIES OUTPUT_NAME "${GELITORA_DISPLAY_NAME}")
endif()

install(TARGETS gelitora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_STRIP)
    # A stripped install (the package, cmake --install --strip) also drops the sections that
    # only name the compiler, as Debian's dh_strip does.
    set(_gelitora_installed_program
        "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:gelitora>")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(
                COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"${_gelitora_installed_program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()

# GELITORA_AUTHOR may carry an address ("Name <address>"). Software centres show the name alone
# (GELITORA_AUTHOR_NAME); a Debian maintainer is "Name <address>", so the package keeps the
# author's own address, or names a placeholder that cannot be mistaken for a real one.
string(REGEX REPLACE "<[^<>]*>" "" GELITORA_AUTHOR_NAME "${GELITORA_AUTHOR}")
string(REGEX REPLACE "[<>]" "" GELITORA_AUTHOR_NAME "${GELITORA_AUTHOR_NAME}")
string(REGEX REPLACE "  +" " " GELITORA_AUTHOR_NAME "${GELITORA_AUTHOR_NAME}")
string(STRIP "${GELITORA_AUTHOR_NAME}" GELITORA_AUTHOR_NAME)
if(GELITORA_AUTHOR_NAME STREQUAL "")
    message(FATAL_ERROR "GELITORA_AUTHOR names no one: '${GELITORA_AUTHOR}'")
endif()
if(GELITORA_AUTHOR MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
    set(GELITORA_MAINTAINER "${GELITORA_AUTHOR}")
else()
    set(GELITORA_MAINTAINER "${GELITORA_AUTHOR_NAME} <noreply@gelitora.invalid>")
endif()

# The release date (GELITORA_RELEASE_DATE, YYYY-MM-DD) as the copyright year and as the
# changelog's RFC 5322 date; the weekday by Sakamoto's method.
if(NOT GELITORA_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])$")
    message(FATAL_ERROR "GELITORA_RELEASE_DATE is not YYYY-MM-DD: ${GELITORA_RELEASE_DATE}")
endif()
set(GELITORA_RELEASE_YEAR ${CMAKE_MATCH_1})
set(_day_text ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" _month "${CMAKE_MATCH_2}")
string(REGEX REPLACE "^0" "" _day "${_day_text}")
set(_year ${GELITORA_RELEASE_YEAR})
if(_month LESS 3)
    math(EXPR _year "${_year} - 1")
endif()
math(EXPR _month_index "${_month} - 1")
set(_month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _month_offsets ${_month_index} _month_offset)
math(EXPR _weekday
     "(${_year} + ${_year} / 4 - ${_year} / 100 + ${_year} / 400 + ${_month_offset} + ${_day}) % 7")
list(GET _weekdays ${_weekday} _weekday)
list(GET _months ${_month_index} _month_name)
set(GELITORA_RELEASE_DATE_RFC2822
    "${_weekday}, ${_day_text} ${_month_name} ${GELITORA_RELEASE_YEAR} 00:00:00 +0000")

# Compressed as Debian wants its documentation: the most, and without a name or a time stamp
# in the header, so that the same sources give the same bytes.
find_program(GELITORA_GZIP gzip REQUIRED)
function(gelitora_gzip input output)
    get_filename_component(directory ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${directory})
    execute_process(COMMAND ${GELITORA_GZIP} -9n -c ${input} OUTPUT_FILE ${output}
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(UNIX AND NOT APPLE)
    set(_gelitora_resources ${PROJECT_SOURCE_DIR}/resources)
    set(_gelitora_generated ${PROJECT_BINARY_DIR}/installed)

    # The desktop entry and the AppStream file; the metainfo escapes for XML.
    function(gelitora_xml_text variable text)
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        set(${variable} "${text}" PARENT_SCOPE)
    endfunction()
    gelitora_xml_text(GELITORA_AUTHOR_NAME_XML "${GELITORA_AUTHOR_NAME}")
    gelitora_xml_text(GELITORA_DISPLAY_NAME_XML "${GELITORA_DISPLAY_NAME}")
    configure_file(${_gelitora_resources}/desktop/gelitora.desktop.in
                   ${_gelitora_generated}/${GELITORA_APP_ID}.desktop @ONLY)
    configure_file(${_gelitora_resources}/desktop/gelitora.metainfo.xml.in
                   ${_gelitora_generated}/${GELITORA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${_gelitora_generated}/${GELITORA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_gelitora_generated}/${GELITORA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The icon at every size of the hicolor theme (drawn by resources/icon/make_icon.cpp).
    foreach(size IN LISTS GELITORA_ICON_SIZES)
        install(FILES ${_gelitora_resources}/icon/hicolor/${size}x${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${GELITORA_APP_ID}.png)
    endforeach()

    # The licence in Debian's machine-readable form: the holder from GELITORA_AUTHOR, the text
    # from LICENSE (after its copyright line), each line indented and blank lines as " .".
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE _license)
    if(NOT _license MATCHES "^MIT License\n\nCopyright \\(c\\) [^\n]+\n\n(.+)$")
        message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" _license)
    string(REPLACE "\n\n" "\n.\n" _license "${_license}")
    string(REPLACE "\n" "\n " GELITORA_LICENSE_DEP5 " ${_license}")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/LICENSE)
    set(_gelitora_doc ${CMAKE_INSTALL_DATADIR}/doc/gelitora)
    configure_file(${_gelitora_resources}/debian/copyright.in ${_gelitora_generated}/copyright
                   @ONLY)
    install(FILES ${_gelitora_generated}/copyright DESTINATION ${_gelitora_doc})

    # The release history, in Debian's changelog format.
    configure_file(${_gelitora_resources}/debian/changelog.in ${_gelitora_generated}/changelog
                   @ONLY)
    gelitora_gzip(${_gelitora_generated}/changelog ${_gelitora_generated}/changelog.gz)
    install(FILES ${_gelitora_generated}/changelog.gz DESTINATION ${_gelitora_doc})

    # The manual pages: English where no language is asked for (man1/), Russian for Russian
    # locales (ru/man1/), as Debian places translations. Where the terminal cannot show
    # Cyrillic (LANG=C), groff shows each Cyrillic letter as its Latin transliteration (ICAO, as
    # in Russian passports) instead of a blank and a warning: .fchar applies only where the
    # output device lacks the glyph.
    set(_lower a b v g d e zh z i i k l m n o p r s t u f kh ts ch sh shch ie y "" e iu ia)
    set(GELITORA_MAN_ASCII_FALLBACKS ".fchar \\[u0401] E\n.fchar \\[u0451] e")
    foreach(index RANGE 31)
        list(GET _lower ${index} latin)
        set(capital "${latin}")
        if(NOT latin STREQUAL "")
            string(SUBSTRING "${latin}" 0 1 first)
            string(SUBSTRING "${latin}" 1 -1 rest)
            string(TOUPPER "${first}" first)
            set(capital "${first}${rest}")
        endif()
        math(EXPR upper "0x410 + ${index}" OUTPUT_FORMAT HEXADECIMAL)
        math(EXPR lower "0x430 + ${index}" OUTPUT_FORMAT HEXADECIMAL)
        string(TOUPPER "${upper}" upper) # 0X410
        string(TOUPPER "${lower}" lower)
        string(SUBSTRING "${upper}" 2 -1 upper)
        string(SUBSTRING "${lower}" 2 -1 lower)
        string(APPEND GELITORA_MAN_ASCII_FALLBACKS
               "\n.fchar \\[u0${upper}] ${capital}\n.fchar \\[u0${lower}] ${latin}")
    endforeach()
    # The author goes into roff as text: backslashes escaped, no leading control character.
    string(REPLACE "\\" "\\e" GELITORA_AUTHOR_ROFF "${GELITORA_AUTHOR}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" GELITORA_AUTHOR_ROFF "${GELITORA_AUTHOR_ROFF}")
    foreach(folder IN ITEMS "" ru/) # resources/man/gelitora.1.in to man1/, ru/… to ru/man1/
        set(page ${_gelitora_generated}/man/${folder}gelitora.1)
        configure_file(${_gelitora_resources}/man/${folder}gelitora.1.in ${page} @ONLY)
        gelitora_gzip(${page} ${page}.gz)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder}man1)
    endforeach()
endif()

# The Debian package: cpack -G DEB in the build directory.
# Quotes or semicolons in GELITORA_AUTHOR reach the package as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME gelitora)
set(CPACK_PACKAGE_VENDOR "${GELITORA_AUTHOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Infusion dose-rate calculator (Russian interface)")
# Lines of at most 80 characters, as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Works out the dose rate of a drug in micrograms per kilogram per minute from\n"
    "the amount in the bottle, the volume of solution, the infusion rate and the\n"
    "patient's mass, and turns a drip rate in drops per minute into mL/h. The\n"
    "interface is in Russian. Only one copy runs at a time.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GELITORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 runtime (libqt6core6, libqt6gui6 with its X11 platform plugin, libqt6widgets6) and
# the C++ runtime come from the executable's own links; the fonts (GELITORA_FONT_PACKAGES, set
# beside the fonts in resources/) and Qt's Russian texts for the fields' menus are added by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(_gelitora_runtime_packages ${GELITORA_FONT_PACKAGES} qt6-translations-l10n)
list(JOIN _gelitora_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
