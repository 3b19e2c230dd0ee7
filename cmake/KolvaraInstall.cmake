# Installation: the quiz, the map maker, the shelf of bundled quizzes with a menu entry each,
# the opener with its quiz chooser and file type, and what a desktop needs to list the quiz
# (desktop entries, icons, AppStream metainfo).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/KolvaraShelf.cmake)

set(KOLVARA_APP_ID io.github.kolvara.Kolvara)
# The class Qt gives the window on X11 (WM_CLASS): the program's file name. Every menu entry
# names it in StartupWMClass, so a dock ties the running quiz to its entry.
set(KOLVARA_WM_CLASS kolvara)
set(KOLVARA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS kolvara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kolvara-mapmaker)
    install(TARGETS kolvara-mapmaker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The shelf of bundled quizzes, each with its folder and menu entry; the metainfo below
# lists their titles.
kolvara_read_shelf(${PROJECT_SOURCE_DIR}/data/shelf.tsv ${PROJECT_SOURCE_DIR}/data)
kolvara_install_shelf(${PROJECT_SOURCE_DIR}/data)
install(FILES ${PROJECT_SOURCE_DIR}/data/CREDITS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvara)
# The open data of the map maker (countries, regions, lakes, rivers, places); the engine finds
# it at <prefix>/share/kolvara/geo beside <prefix>/bin.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/geo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvara/geo
        FILES_MATCHING PATTERN "*.kgeo")

# Debian wants a copyright file and a changelog in every package's doc folder, and manual
# pages; compressed, with no time stamp.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 -n -c ${KOLVARA_PACKAGING_DIR}/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOLVARA_PACKAGING_DIR}/changelog)
install(FILES ${KOLVARA_PACKAGING_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvara)
# A manual page, compressed as Debian installs them, made again when the page changes.
function(kolvara_install_manual page)
    get_filename_component(name ${page} NAME)
    execute_process(COMMAND gzip -9 -n -c ${page}
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
kolvara_install_manual(${KOLVARA_PACKAGING_DIR}/kolvara.1)
set(KOLVARA_MAPMAKER_MAN ${PROJECT_SOURCE_DIR}/tools/mapmaker/kolvara-mapmaker.1)
if(TARGET kolvara-mapmaker AND EXISTS ${KOLVARA_MAPMAKER_MAN})
    kolvara_install_manual(${KOLVARA_MAPMAKER_MAN})
endif()

configure_file(${KOLVARA_PACKAGING_DIR}/${KOLVARA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${KOLVARA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
    install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${size}x${size}/${KOLVARA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The opener: the main menu entry "Kolvara" (the quiz chooser) and the program a double click
# on a quiz file (application/x-kolvara-quiz, NAME.kolvara) starts; the file type carries the
# program's icon.
if(TARGET kolvara-otvor)
    install(TARGETS kolvara-otvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    kolvara_install_manual(${KOLVARA_PACKAGING_DIR}/kolvara-otvor.1)
    configure_file(${KOLVARA_PACKAGING_DIR}/${KOLVARA_APP_ID}.desktop.in
                   ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.desktop @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOLVARA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KOLVARA_PACKAGING_DIR}/mime/${KOLVARA_APP_ID}.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    set(mime_icon application-x-kolvara-quiz)
    install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${KOLVARA_APP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
            RENAME ${mime_icon}.svg)
    foreach(size 48 64 128 256)
        install(FILES ${KOLVARA_PACKAGING_DIR}/icons/${size}x${size}/${KOLVARA_APP_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
                RENAME ${mime_icon}.png)
    endforeach()
endif()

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
    kolvara_install_manual(${KOLVARA_EDITOR_PACKAGING}/kolvara-editor.1)
endif()

include(${KOLVARA_PACKAGING_DIR}/KolvaraCPack.cmake)
