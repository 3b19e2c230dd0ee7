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
list(TRANSFORM KOLVARA_MAP_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/slovensko/ OUTPUT_VARIABLE files)
install(FILES ${files} DESTINATION ${KOLVARA_MAPDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/CREDITS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvara)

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

# The quiz editor: program, menu entry, icons and manual page.
if(TARGET kolvara-editor)
    set(KOLVARA_EDITOR_PACKAGING ${KOLVARA_PACKAGING_DIR}/editor)
    install(TARGETS kolvara-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${KOLVARA_EDITOR_PACKAGING}/io.github.kolvara.Editor.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KOLVARA_EDITOR_PACKAGING}/icons/io.github.kolvara.Editor.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 48 64 128 256)
        install(FILES ${KOLVARA_EDITOR_PACKAGING}/icons/${size}x${size}/io.github.kolvara.Editor.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    execute_process(COMMAND gzip -9 -n -c ${KOLVARA_EDITOR_PACKAGING}/kolvara-editor.1
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/kolvara-editor.1.gz
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${KOLVARA_EDITOR_PACKAGING}/kolvara-editor.1)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/kolvara-editor.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

include(${KOLVARA_PACKAGING_DIR}/KolvaraCPack.cmake)
