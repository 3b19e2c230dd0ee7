# The shelf of bundled quizzes (data/shelf.tsv): one quiz a line, its folder, its title and
# its menu entry's comment, separated by tabs; `#` starts a comment line. The main menu
# entry opens the quiz chooser, which lists them in this order.

# kolvara_read_shelf(FILE DATA_DIR): reads and checks FILE, whose folders lie in DATA_DIR.
# Sets KOLVARA_SHELF_FILE to FILE, KOLVARA_SHELF to the folders in their order and, for
# each folder, KOLVARA_SHELF_TITLE_<folder> and KOLVARA_SHELF_COMMENT_<folder>.
function(kolvara_read_shelf file data_dir)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    if(text MATCHES ";")
        # A CMake list cannot hold it, and no title needs one.
        message(FATAL_ERROR "${file}: a semicolon is not allowed in the shelf")
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(shelf "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        set(where "${file}:${number}")
        string(REPLACE "\t" ";" fields "${line}")
        list(LENGTH fields count)
        if(NOT count EQUAL 3)
            message(FATAL_ERROR "${where}: three columns separated by tabs expected "
                                "(folder, title, comment), found ${count}")
        endif()
        list(GET fields 0 folder)
        list(GET fields 1 title)
        list(GET fields 2 comment)
        # The folder names a desktop entry too, so it keeps to what a desktop file ID allows.
        if(NOT folder MATCHES "^[a-z][a-z0-9_-]*$")
            message(FATAL_ERROR "${where}: the folder '${folder}' must be lower-case letters, "
                                "digits, '-' or '_', starting with a letter")
        endif()
        if(folder IN_LIST shelf)
            message(FATAL_ERROR "${where}: the folder '${folder}' is on the shelf already")
        endif()
        if(title STREQUAL "" OR comment STREQUAL "")
            message(FATAL_ERROR "${where}: the title and the comment must not be empty")
        endif()
        foreach(name body.txt slepamapa.bmp cela.bmp)
            if(NOT EXISTS ${data_dir}/${folder}/${name})
                message(FATAL_ERROR "${where}: ${data_dir}/${folder}/${name} does not exist")
            endif()
        endforeach()
        list(APPEND shelf ${folder})
        set(KOLVARA_SHELF_TITLE_${folder} "${title}" PARENT_SCOPE)
        set(KOLVARA_SHELF_COMMENT_${folder} "${comment}" PARENT_SCOPE)
    endforeach()
    if(NOT shelf)
        message(FATAL_ERROR "${file} lists no quiz")
    endif()
    set(KOLVARA_SHELF ${shelf} PARENT_SCOPE)
    set(KOLVARA_SHELF_FILE ${file} PARENT_SCOPE)
endfunction()

# kolvara_install_shelf(DATA_DIR): installs each quiz of the shelf under share/kolvara/FOLDER
# (only the three files the quiz reads) with its menu entry KOLVARA_APP_ID.FOLDER.desktop
# (with '_' for '-') from the template in KOLVARA_PACKAGING_DIR, and the shelf's list as
# share/kolvara/shelf.tsv for the quiz chooser. Sets KOLVARA_SHELF_ITEMS to the list of
# titles for the AppStream description.
function(kolvara_install_shelf data_dir)
    set(entries "")
    set(items "")
    foreach(folder IN LISTS KOLVARA_SHELF)
        set(files body.txt slepamapa.bmp cela.bmp)
        list(TRANSFORM files PREPEND ${data_dir}/${folder}/)
        install(FILES ${files} DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvara/${folder})

        set(KOLVARA_QUIZ_TITLE "${KOLVARA_SHELF_TITLE_${folder}}")
        set(KOLVARA_QUIZ_COMMENT "${KOLVARA_SHELF_COMMENT_${folder}}")
        # The main entry KOLVARA_APP_ID.desktop is the quiz chooser's (KolvaraInstall.cmake).
        set(template ${KOLVARA_PACKAGING_DIR}/quiz.desktop.in)
        string(REPLACE "-" "_" entry ${KOLVARA_APP_ID}.${folder})
        # Path= stays ${KOLVARA_QUIZ_DIR} here: it is filled in when installing.
        set(out ${PROJECT_BINARY_DIR}/packaging/entries/${entry}.desktop.in)
        configure_file(${template} ${out} @ONLY)
        list(APPEND entries ${out} ${folder})

        string(REPLACE "&" "&amp;" item "${KOLVARA_QUIZ_TITLE}")
        string(REPLACE "<" "&lt;" item "${item}")
        # Appended as text: the entities' semicolons would split a list.
        string(APPEND items "      <li>${item}</li>\n      <li xml:lang=\"sk\">${item}</li>\n")
    endforeach()
    install(FILES ${KOLVARA_SHELF_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvara RENAME shelf.tsv)
    install(CODE "set(KOLVARA_ENTRIES \"${entries}\")
set(KOLVARA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
set(KOLVARA_STAGE \"${PROJECT_BINARY_DIR}/packaging/entries-installing\")
include(\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KolvaraInstallEntries.cmake\")")
    string(REGEX REPLACE "\n$" "" items "${items}")
    set(KOLVARA_SHELF_ITEMS "${items}" PARENT_SCOPE)
endfunction()
