# Installation, desktop integration, the Windows resources and the Debian package.
include(GNUInstallDirs)

if(WIN32)
    # Icon and version record; the executable carries the program's Russian name.
    target_sources(gelitora PRIVATE ${GELITORA_RC_FILE})
    target_include_directories(gelitora PRIVATE ${GELITORA_RC_INCLUDE_DIRS})
    set_target_properties(gelitora PROPERTIES OUTPUT_NAME "Гелитора")
endif()

install(TARGETS gelitora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(_gelitora_widgets ${PROJECT_SOURCE_DIR}/resources)
    # Metainfo names the maker from GELITORA_AUTHOR, escaped for XML.
    string(REPLACE "&" "&amp;" GELITORA_AUTHOR_XML "${GELITORA_AUTHOR}")
    string(REPLACE "<" "&lt;" GELITORA_AUTHOR_XML "${GELITORA_AUTHOR_XML}")
    string(REPLACE ">" "&gt;" GELITORA_AUTHOR_XML "${GELITORA_AUTHOR_XML}")
    configure_file(${_gelitora_widgets}/desktop/${GELITORA_APP_ID}.metainfo.xml.in
                   ${PROJECT_BINARY_DIR}/desktop/${GELITORA_APP_ID}.metainfo.xml @ONLY)

    install(FILES ${_gelitora_widgets}/desktop/${GELITORA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_gelitora_widgets}/icon/gelitora.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
            RENAME ${GELITORA_APP_ID}.png)
    install(FILES ${PROJECT_BINARY_DIR}/desktop/${GELITORA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Debian package: cpack -G DEB in the build directory.
# A Debian maintainer is "Name <address>": GELITORA_AUTHOR may carry its own address;
# otherwise the package names a placeholder that cannot be mistaken for a real address.
if(GELITORA_AUTHOR MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
    set(_gelitora_maintainer "${GELITORA_AUTHOR}")
else()
    string(REGEX REPLACE "[<>]" "" _gelitora_name "${GELITORA_AUTHOR}")
    string(STRIP "${_gelitora_name}" _gelitora_name)
    set(_gelitora_maintainer "${_gelitora_name} <noreply@gelitora.invalid>")
endif()

# Quotes or semicolons in GELITORA_AUTHOR reach the package as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME gelitora)
set(CPACK_PACKAGE_VENDOR "${GELITORA_AUTHOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Infusion dose-rate calculator (Russian interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Works out the dose rate of a drug in micrograms per kilogram per minute from the amount\n"
    "in the bottle, the volume, the infusion rate and the patient's mass, and turns a drip\n"
    "rate in drops per minute into mL/h.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${_gelitora_maintainer}")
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
