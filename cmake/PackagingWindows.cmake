# The Windows program as a ZIP: the executable, a short note in Russian, and the same calculator
# as one page for any browser, for PCs whose policy blocks unknown programs. The page is the
# web preset's (cmake --preset web && cmake --build --preset web); a ZIP made before it was
# built simply goes without it.
install(TARGETS gelitora RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/win32/ПРОЧТИ.txt DESTINATION .)
set(GELITORA_WEB_PAGE "${PROJECT_SOURCE_DIR}/build-web/bin/${GELITORA_DISPLAY_NAME}.html"
    CACHE FILEPATH "The page the ZIP carries beside the program, made by the web preset")
install(FILES ${GELITORA_WEB_PAGE} DESTINATION . OPTIONAL)

set(CPACK_PACKAGE_NAME Gelitora)
set(CPACK_PACKAGE_VENDOR "${GELITORA_AUTHOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
