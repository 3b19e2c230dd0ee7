# Installation: the quiz, the map maker, the bundled map of Slovakia, and what a desktop
# needs to list the quiz in its menu (desktop entry, icons, AppStream metainfo).
include(GNUInstallDirs)

set(KOLVARA_APP_ID io.github.kolvara.Kolvara)
set(KOLVARA_MAPDIR ${CMAKE_INSTALL_DATADIR}/kolvara/slovensko)
# The quiz reads its map from its working directory, so the desktop entry starts it in the
# installed map folder; that needs the full path, fixed when configuring.
set(KOLVARA_FULL_MAPDIR ${CMAKE_INSTALL_FULL_DATADIR}/kolvara/slovensko)
set(KOLVARA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS kolvara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kolvara-mapmaker)
    install(TARGETS kolvara-mapmaker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Only the three files the quiz reads; whatever else lies in the folder stays in the source.
set(KOLVARA_MAP_FILES body.txt slepamapa.bmp cela.bmp)
if(EXISTS ${PROJECT_SOURCE_DIR}/data/slovensko/body.txt)
    foreach(name IN LISTS KOLVARA_MAP_FILES)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/data/slovensko/${name})
            message(FATAL_ERROR "data/slovensko/ has body.txt but no ${name}")
        endif()
        install(FILES ${PROJECT_SOURCE_DIR}/data/slovensko/${name} DESTINATION ${KOLVARA_MAPDIR})
    endforeach()
else()
    message(STATUS "No data/slovensko/ yet: the bundled map is not installed")
endif()
# The open data of the map maker (countries, regions, lakes, rivers, places); the engine finds
# it at <prefix>/share/kolvara/geo beside <prefix>/bin.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/geo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvara/geo
        FILES_MATCHING PATTERN "*.kgeo")
if(EXISTS ${PROJECT_SOURCE_DIR}/data/CREDITS.md)
    install(FILES ${PROJECT_SOURCE_DIR}/data/CREDITS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvara)
endif()

# Debian wants a copyright file and a changelog in every package's doc folder, and manual
# pages; compressed, with no time stamp.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 -n -c ${KOLVARA_PACKAGING_DIR}/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9 -n -c ${KOLVARA_PACKAGING_DIR}/kolvara.1
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/kolvara.1.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${KOLVARA_PACKAGING_DIR}/changelog ${KOLVARA_PACKAGING_DIR}/kolvara.1)
install(FILES ${KOLVARA_PACKAGING_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvara)
install(FILES ${PROJECT_BINARY_DIR}/packaging/kolvara.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(KOLVARA_MAPMAKER_MAN ${PROJECT_SOURCE_DIR}/tools/mapmaker/kolvara-mapmaker.1)
if(TARGET kolvara-mapmaker AND EXISTS ${KOLVARA_MAPMAKER_MAN})
    execute_process(COMMAND gzip -9 -n -c ${KOLVARA_MAPMAKER_MAN}
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/kolvara-mapmaker.1.gz
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOLVARA_MAPMAKER_MAN})
    install(FILES ${PROJECT_BINARY_DIR}/packaging/kolvara-mapmaker.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

configure_file(${KOLVARA_PACKAGING_DIR}/${KOLVARA_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.desktop @ONLY)
configure_file(${KOLVARA_PACKAGING_DIR}/${KOLVARA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${KOLVARA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
    install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${size}x${size}/${KOLVARA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

include(${KOLVARA_PACKAGING_DIR}/KolvaraCPack.cmake)
