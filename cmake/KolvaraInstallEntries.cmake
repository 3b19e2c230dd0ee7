# Runs at install time (install(CODE) includes it): finishes the desktop entries, whose
# Path= names the folder each quiz is installed in. It holds for the prefix installed to,
# which `cmake --install --prefix` and cpack set only now, not for the configured one.
#
# In: KOLVARA_ENTRIES, pairs of an entry's template in the build folder (everything filled
# in but ${KOLVARA_QUIZ_DIR}) and its quiz's folder; KOLVARA_DATADIR, the data folder
# (relative to the prefix unless absolute); KOLVARA_STAGE, a scratch folder to write into.
if(IS_ABSOLUTE "${KOLVARA_DATADIR}")
    set(_datadir "${KOLVARA_DATADIR}")
else()
    set(_datadir "${CMAKE_INSTALL_PREFIX}/${KOLVARA_DATADIR}")
endif()

file(REMOVE_RECURSE "${KOLVARA_STAGE}")
set(_files "")
while(KOLVARA_ENTRIES)
    list(POP_FRONT KOLVARA_ENTRIES _template _folder)
    set(KOLVARA_QUIZ_DIR "${_datadir}/kolvara/${_folder}")
    get_filename_component(_name "${_template}" NAME)
    string(REGEX REPLACE "\\.in$" "" _name "${_name}")
    configure_file("${_template}" "${KOLVARA_STAGE}/${_name}")
    list(APPEND _files "${KOLVARA_STAGE}/${_name}")
endwhile()
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES ${_files})
# Installing as root leaves nothing of root's in the build folder.
file(REMOVE_RECURSE "${KOLVARA_STAGE}")
