# Гелитора.msi for IT: per machine, the exe and the Russian note in Program Files, a Start-menu
# shortcut, an uninstall entry with the icon; a newer version replaces an older one. Signed when
# the exe is (GELITORA_SIGN_CERT, GELITORA_SIGN_KEY).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(_msi_arch x64)
else()
    set(_msi_arch x86)
endif()
set(_msi_sources ${PROJECT_SOURCE_DIR}/win32/ПРОЧТИ.txt ${PROJECT_SOURCE_DIR}/resources/icon/gelitora.ico
    ${PROJECT_SOURCE_DIR}/resources/msi/gelitora.wxs ${PROJECT_SOURCE_DIR}/cmake/MakeMsi.cmake)
add_custom_command(OUTPUT ${GELITORA_MSI}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gelitora> -DNOTE=${PROJECT_SOURCE_DIR}/win32/ПРОЧТИ.txt
            -DICON=${PROJECT_SOURCE_DIR}/resources/icon/gelitora.ico
            -DWXS=${PROJECT_SOURCE_DIR}/resources/msi/gelitora.wxs -DVERSION=${PROJECT_VERSION}
            -DAUTHOR=${GELITORA_AUTHOR} -DARCH=${_msi_arch} -DOUT=${GELITORA_MSI}
            -DSIGN_CERT=${GELITORA_SIGN_CERT} -DSIGN_KEY=${GELITORA_SIGN_KEY}
            -P ${PROJECT_SOURCE_DIR}/cmake/MakeMsi.cmake
    DEPENDS gelitora ${_msi_sources}
    COMMENT "Making Гелитора.msi" VERBATIM)
add_custom_target(gelitora_msi ALL DEPENDS ${GELITORA_MSI})

# The Windows program as a ZIP: the executable, a short note in Russian, and the same calculator
# as one page for any browser, for PCs whose policy blocks unknown programs. The page is the
# web preset's (cmake --preset web && cmake --build --preset web); a ZIP made before it was
# built simply goes without it.
install(TARGETS gelitora RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/win32/ПРОЧТИ.txt DESTINATION .)
install(FILES ${GELITORA_WEB_PAGE} DESTINATION . OPTIONAL)

set(CPACK_PACKAGE_NAME Gelitora)
set(CPACK_PACKAGE_VENDOR "${GELITORA_AUTHOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
else()
    set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
